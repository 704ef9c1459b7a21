// "Compare with file…" against the simulated camera: the differences a settings file has from
// the camera, the file's values applied to the rows chosen, the list saved, and "Cancel" while
// the camera is read.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <memory>

#include "ToolHarness.h"
#include "app/qt/CCtrlToolDlg.h"
#include "engine/CameraEngine.h"
#include "engine/PtyServer.h"
#include "files/qt/CSettingsCompareDialog.h"
#include "model/UserAControls.h"
#include "resources/MenuIds.h"
#include "settings/qt/QtSettingsStore.h"
#include "support/TempDir.h"
#include "ui/qt/CProgressBarDialog.h"
#include "ui/qt/ToolServices.h"

namespace {

using tx::CSettingsCompareDialog;
using txtest::ToolHarness;
using Lines = std::vector<std::string>;

constexpr int kAnalogAll = tx::userA::kAnalogGain;

// Runs `act` on the comparison dialog once it is up, then closes it; `shown` tells whether it
// came up at all. The watch ends with the timer returned.
std::unique_ptr<QTimer> WhenTheDialogIsUp(const std::function<void(CSettingsCompareDialog&)>& act,
                                          bool& shown) {
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(5);
    QTimer* watch = timer.get();
    QObject::connect(watch, &QTimer::timeout, [watch, act, &shown] {
        auto* dialog = qobject_cast<CSettingsCompareDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            return;
        }
        shown = true;
        watch->stop();
        act(*dialog);
        dialog->accept();
    });
    timer->start();
    return timer;
}

std::vector<QString> RowTexts(const QTableWidget& table, int row) {
    std::vector<QString> texts;
    for (int c = 0; c < table.columnCount(); ++c) {
        texts.push_back(table.item(row, c)->text());
    }
    return texts;
}

TEST(CompareWithFile, OneDifferenceIsShownAppliedWithReadBackAndSaved) {
    ToolHarness harness;  // a colour camera, user mode
    harness.Camera().Port().WithEngine([](txsim::CameraEngine& e) { e.SetValue("BL", 21); });
    tx::CCtrlToolDlg& dialog = harness.Start();
    txtest::TempDir dir;
    // BL as the camera holds it, FGA not, and HB, which a colour camera is never given.
    const std::string file = dir.Write("golden.cam", "BL=21\nFGA=400\nHB=2\n");
    harness.prompter.files = {file, dir.File("differences.txt")};

    bool shown = false;
    std::vector<QString> before;
    int rowsAfter = -1;
    QString summary;
    const auto watch = WhenTheDialogIsUp(
        [&](CSettingsCompareDialog& compare) {
            QTableWidget& table = *compare.Table();
            ASSERT_EQ(table.rowCount(), 1);
            before = RowTexts(table, 0);
            summary = compare.Summary()->text();
            EXPECT_FALSE(compare.ApplyButton()->isEnabled());  // nothing chosen yet
            compare.SaveButton()->click();
            harness.Mark();
            table.selectRow(0);
            ASSERT_TRUE(compare.ApplyButton()->isEnabled());
            compare.ApplyButton()->click();
            rowsAfter = table.rowCount();
        },
        shown);
    harness.Mark();
    dialog.MenuCommand(tx::menu::kCompareWithFile)->trigger();

    ASSERT_TRUE(shown);
    EXPECT_EQ(before, (std::vector<QString>{"FGA", "Analog All", "User A", "400", "100"}));
    EXPECT_NE(summary.indexOf("1 of 2 values differ"), -1) << summary.toStdString();
    EXPECT_NE(summary.indexOf("1 lines of the file were not compared"), -1);
    EXPECT_EQ(rowsAfter, 0);  // the camera took the file's value
    // The file's line through the settings-file exchange, then read back.
    EXPECT_EQ(harness.ReceivedSinceMark(), (Lines{"FGA=400", "FGA?"}));
    EXPECT_EQ(harness.CameraValue("FGA"), 400);
    EXPECT_EQ(harness.Control<QLineEdit>(kAnalogAll)->text(), QStringLiteral("400"));
    EXPECT_EQ(txtest::ReadWhole(dir.File("differences.txt")),
              "FGA: file 400, camera 100  (Analog All, User A)\n");
    EXPECT_TRUE(harness.prompter.boxes.empty());
    // The file dialog starts in the folder of settings files, and remembers this one.
    ASSERT_EQ(harness.prompter.fileRequests.size(), 2u);
    EXPECT_EQ(harness.prompter.fileRequests[0].filter, "Camera setting data (*.cam)");
    EXPECT_EQ(harness.Store().Read("Camera File Path").value_or(""), dir.Path());
}

TEST(CompareWithFile, CancelWhileTheCameraIsReadShowsNothing) {
    ToolHarness harness;
    tx::CCtrlToolDlg& dialog = harness.Start();
    txtest::TempDir dir;
    harness.prompter.files = {dir.Write("golden.cam", "FGA=400\n")};
    tx::CProgressBarDialog& progress = harness.Services().platform.Progress();
    int rows = 0;
    QObject::connect(&progress, &tx::CProgressBarDialog::positionSet, [&](int position) {
        if (position < 100 && ++rows == 10) {
            progress.CancelButton()->click();
        }
    });
    bool shown = false;
    const auto watch = WhenTheDialogIsUp([](CSettingsCompareDialog&) {}, shown);
    harness.Mark();
    dialog.MenuCommand(tx::menu::kCompareWithFile)->trigger();

    EXPECT_FALSE(shown);
    const Lines fullRead = txtest::ExpectedFullRead("TX-7340C-NRLX", false);
    EXPECT_EQ(harness.ReceivedSinceMark(), Lines(fullRead.begin(), fullRead.begin() + 10));
    EXPECT_TRUE(harness.prompter.boxes.empty());
    EXPECT_TRUE(dialog.isEnabled());
}

}  // namespace
