// The camera-wide actions: storing into the flash areas, Camera Reset, and quitting.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "ToolHarness.h"
#include "app/qt/CCtrlToolDlg.h"
#include "app/qt/ControlModes.h"
#include "app/qt/QuitGuard.h"
#include "dialogs/CParameterAreaSelectDialog.h"
#include "engine/CameraEngine.h"
#include "engine/PtyServer.h"
#include "model/FactoryAControls.h"
#include "model/UserBControls.h"
#include "resources/DialogTemplate.h"
#include "resources/MenuIds.h"
#include "resources/qt/TemplateBuilder.h"
#include "settings/qt/QtSettingsStore.h"
#include "ui/qt/ToolServices.h"

namespace {

using tx::CCtrlToolDlg;
using tx::MsgAnswer;
using tx::MsgIcon;
using txtest::HarnessOptions;
using txtest::ToolHarness;
using Lines = std::vector<std::string>;

// Answers the flash area dialog, once it is up, with the entry `area` and OK (or Cancel).
// Records the entries it offered.
void AnswerAreaDialog(const QString& area, bool ok, QStringList* offered) {
    // The flash area dialog is modal, and its exec blocks the trigger call. This timer fires
    // inside that dialog's event loop and polls every 5 ms until the dialog is up.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, area, ok, offered] {
        auto* dialog =
            qobject_cast<tx::CParameterAreaSelectDialog*>(QApplication::activeModalWidget());
        // Ticks before the dialog appears, or while another modal widget is active, do nothing and
        // wait for the next tick.
        if (dialog == nullptr || dialog->AreaList() == nullptr) {
            return;
        }
        timer->stop();
        // deleteLater is used rather than delete because the timer's own timeout handler is still
        // running.
        timer->deleteLater();
        QComboBox* list = dialog->AreaList();
        for (int i = 0; i < list->count(); ++i) {
            offered->append(list->itemText(i));
        }
        // findText gives -1 for an entry that is not offered, and setting index -1 leaves the list
        // with no selection.
        list->setCurrentIndex(list->findText(area));
        const QString button = tx::ControlObjectName(ok ? tx::kIdOk : tx::kIdCancel);
        dialog->findChild<QPushButton*>(button)->click();
    });
    timer->start();
}

TEST(StoreSettings, IntoUser2WritesSa2AndReportsCompletion) {
    ToolHarness harness;
    CCtrlToolDlg& dialog = harness.Start();
    harness.Mark();
    QStringList offered;
    AnswerAreaDialog(QStringLiteral("User 2"), true, &offered);
    dialog.MenuCommand(tx::menu::kStoreSettings)->trigger();

    // One store command only; area User 2 is written as SA=2.
    EXPECT_EQ(harness.ReceivedSinceMark(), (Lines{"SA=2"}));
    // Storing into the factory area is offered only in factory mode.
    EXPECT_EQ(offered, (QStringList{"User 1", "User 2", "User 3"}));
    ASSERT_EQ(harness.prompter.boxes.size(), 1u);
    EXPECT_EQ(harness.prompter.boxes[0].text, "Completed saving current setting data !");
    EXPECT_EQ(harness.prompter.boxes[0].icon, MsgIcon::Information);
}

TEST(StoreSettings, FactoryAreaInFactoryModeWritesSa00) {
    HarnessOptions options;
    options.controlMode = 1;
    ToolHarness harness(options);
    CCtrlToolDlg& dialog = harness.Start();
    harness.Mark();
    QStringList offered;
    AnswerAreaDialog(QStringLiteral("Factory"), true, &offered);
    dialog.MenuCommand(tx::menu::kStoreSettings)->trigger();
    // The factory area has its own command, SA00=0, rather than SA with an area number.
    EXPECT_EQ(harness.ReceivedSinceMark(), (Lines{"SA00=0"}));
    EXPECT_EQ(offered.front(), QStringLiteral("Factory"));
}

TEST(StoreSettings, CancelSendsNothing) {
    ToolHarness harness;
    CCtrlToolDlg& dialog = harness.Start();
    harness.Mark();
    QStringList offered;
    AnswerAreaDialog(QStringLiteral("User 1"), false, &offered);
    dialog.MenuCommand(tx::menu::kStoreSettings)->trigger();
    EXPECT_TRUE(harness.ReceivedSinceMark().empty());
    // Cancel sends nothing and shows no completion box either.
    EXPECT_TRUE(harness.prompter.boxes.empty());
}

TEST(LoadSettings, WritesLdThenReadsEverythingAgain) {
    ToolHarness harness;
    CCtrlToolDlg& dialog = harness.Start();
    harness.Mark();
    QStringList offered;
    AnswerAreaDialog(QStringLiteral("User 1"), true, &offered);
    dialog.MenuCommand(tx::menu::kLoadSettings)->trigger();

    EXPECT_EQ(offered, (QStringList{"Factory", "User 1", "User 2", "User 3"}));
    // LD=1 loads area User 1. The tool then sends MD? and rereads every value in the model's
    // full-read order.
    Lines expected = {"LD=1", "MD?"};
    const Lines fullRead = txtest::ExpectedFullRead("TX-7340C-NRLX", false);
    expected.insert(expected.end(), fullRead.begin(), fullRead.end());
    EXPECT_EQ(harness.ReceivedSinceMark(), expected);
    EXPECT_TRUE(dialog.isEnabled());
}

TEST(StoreAll, WritesEveryAreaAfterAPauseAndReportsOnce) {
    ToolHarness harness;
    CCtrlToolDlg& dialog = harness.Start();
    harness.Mark();
    harness.clock.sleeps.clear();
    auto* button = qobject_cast<QPushButton*>(dialog.FindControl(tx::factoryA::kStoreAll));
    ASSERT_NE(button, nullptr);
    button->click();

    // The areas are written from User 3 down to the factory area. Each write follows a 20 ms pause
    // recorded by the harness clock.
    EXPECT_EQ(harness.ReceivedSinceMark(), (Lines{"SA=3", "SA=2", "SA=1", "SA00=0"}));
    EXPECT_EQ(harness.clock.sleeps, (std::vector<std::uint32_t>{20, 20, 20, 20}));
    // One question before the writes and one report after them, not one per area.
    ASSERT_EQ(harness.prompter.boxes.size(), 2u);
    EXPECT_EQ(harness.prompter.boxes[0].text,
              "Are you sure you want to overwrite into all EEPROM areas?");
    EXPECT_EQ(harness.prompter.boxes[0].icon, MsgIcon::Question);
    EXPECT_EQ(harness.prompter.boxes[1].text, "Completed to store current setting data!");
    EXPECT_EQ(harness.prompter.boxes[1].icon, MsgIcon::Information);
}

TEST(StoreAll, NoToTheQuestionSendsNothing) {
    ToolHarness harness;
    CCtrlToolDlg& dialog = harness.Start();
    harness.Mark();
    // The No goes to the overwrite question, so nothing is written and no report follows.
    harness.prompter.answers = {MsgAnswer::No};
    qobject_cast<QPushButton*>(dialog.FindControl(tx::factoryA::kStoreAll))->click();
    EXPECT_TRUE(harness.ReceivedSinceMark().empty());
    EXPECT_EQ(harness.prompter.boxes.size(), 1u);
}

TEST(CameraReset, ClosesTheToolWithoutTheQuitQuestion) {
    ToolHarness harness;
    CCtrlToolDlg& dialog = harness.Start();
    dialog.show();
    harness.Mark();
    auto* button = qobject_cast<QPushButton*>(dialog.FindControl(tx::factoryA::kCameraReset));
    ASSERT_NE(button, nullptr);
    button->click();

    // The reset command goes out, and then the window closes without the quit question, because
    // the quit guard is set to close without confirming.
    EXPECT_EQ(harness.ReceivedSinceMark(), (Lines{"CRS00=1"}));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.Quit().ClosesWithoutConfirm());
    EXPECT_TRUE(harness.prompter.boxes.empty());
}

TEST(AlcStatus, ReadShowsWhichAutomaticControlIsAtWork) {
    ToolHarness harness;
    CCtrlToolDlg& dialog = harness.Start();
    struct Case {
        const char* automatic;  // switched on in the camera, or nullptr for none
        const char* shown;
    };
    auto* status = qobject_cast<QLineEdit*>(dialog.FindControl(tx::userB::kAlcStatus));
    ASSERT_NE(status, nullptr);
    for (const Case& c :
         {Case{nullptr, "OFF"}, Case{"AIC", "AIC"}, Case{"ASC", "ASC"}, Case{"AGC", "AGC"}}) {
        harness.Camera().Port().WithEngine([&](txsim::CameraEngine& engine) {
            // Each case turns on at most one of the three automatic controls. SetValue gets the
            // comparison result as 0 or 1.
            for (const char* name : {"AIC", "ASC", "AGC"}) {
                engine.SetValue(name, c.automatic != nullptr && std::string(name) == c.automatic);
            }
        });
        harness.Mark();
        qobject_cast<QPushButton*>(dialog.FindControl(tx::userB::kReadAlcStatus))->click();
        EXPECT_EQ(harness.ReceivedSinceMark(), (Lines{"ALCST?"}));
        // The field shows OFF when none is on, and otherwise the name of the one that is.
        EXPECT_EQ(status->text().toStdString(), c.shown);
    }
}

TEST(Quitting, NoKeepsTheToolRunningAndYesEndsIt) {
    ToolHarness harness;
    CCtrlToolDlg& dialog = harness.Start();
    dialog.show();

    // The first answer is No, so the close is refused and the window stays visible.
    harness.prompter.answers = {MsgAnswer::No};
    dialog.close();
    ASSERT_EQ(harness.prompter.boxes.size(), 1u);
    EXPECT_EQ(harness.prompter.boxes[0].text,
              "Are you sure to terminate the Camera Control Tool ?");
    EXPECT_EQ(harness.prompter.boxes[0].caption, "Confirm");
    EXPECT_EQ(harness.prompter.boxes[0].icon, MsgIcon::Question);
    EXPECT_EQ(harness.prompter.boxes[0].buttons, tx::MsgButtons::YesNo);
    EXPECT_TRUE(dialog.isVisible());

    // The menu's "E&xit" asks the same.
    harness.prompter.answers = {MsgAnswer::Yes};
    // The menu's Exit shares the Cancel id, so triggering it runs the same confirmed close.
    dialog.MenuCommand(tx::kIdCancel)->trigger();
    EXPECT_EQ(harness.prompter.boxes.size(), 2u);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(Quitting, TheControlModeOfOneRunIsTheModeOfTheNext) {
    HarnessOptions options;
    // The camera gives no answers and the clock is fake; only the values written to the settings
    // store are checked.
    options.cameraAnswers = false;
    options.fakeClock = true;
    ToolHarness harness(options);
    CCtrlToolDlg& dialog = harness.Start();
    dialog.Modes().Toggle();
    // Ending the run writes the current control mode, 1 after the toggle, and the shutdown status
    // to the settings store.
    harness.Services().core.EndRun();
    EXPECT_EQ(harness.Store().Read("Control Mode"), std::optional<std::string>("1"));
    EXPECT_EQ(harness.Store().Read("Previous Application Shutdown Status"),
              std::optional<std::string>("1"));
}

}  // namespace

namespace {

TEST(UtilityMenu, StaysDisabledInUserModeAfterAReload) {
    ToolHarness harness;
    CCtrlToolDlg& dialog = harness.Start();
    ASSERT_NE(dialog.UtilityMenu(), nullptr);
    EXPECT_FALSE(dialog.UtilityMenu()->isEnabled());
    // The reload disables the window while it reads and enables it again.
    dialog.Operations().Reload();
    // The reload enables the window again, but the utility menu and its submenu stay disabled in
    // user mode.
    EXPECT_FALSE(dialog.UtilityMenu()->isEnabled());
    ASSERT_NE(dialog.UtilityMenu()->menu(), nullptr);
    EXPECT_FALSE(dialog.UtilityMenu()->menu()->isEnabled());

    // Toggling into factory mode enables the menu, and a later reload keeps it enabled.
    dialog.Modes().Toggle();
    EXPECT_TRUE(dialog.UtilityMenu()->isEnabled());
    dialog.Operations().Reload();
    EXPECT_TRUE(dialog.UtilityMenu()->isEnabled());
}

}  // namespace
