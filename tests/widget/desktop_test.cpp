// The window tool as a desktop citizen: toggles from a screen reader act as clicks, the window
// fits a laptop screen, the keyboard reaches the menu and messages explain themselves.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "ToolHarness.h"
#include "app/qt/CCtrlToolDlg.h"
#include "link/OnlineStatus.h"
#include "model/UserAControls.h"
#include "model/UserBControls.h"
#include "pages/qt/CTabSheetDialog.h"
#include "resources/MenuIds.h"
#include "ui/qt/Prompter.h"
#include "ui/qt/StatusStrip.h"

namespace {

using txtest::ToolHarness;
using Lines = std::vector<std::string>;

constexpr int kAlcHighLeft = tx::userB::kAlcAreaLast;  // the last cell of the ALC area grid

TEST(Desktop, AToggleFromAnySourceWritesAsAClickDoes) {
    ToolHarness harness;
    harness.Start();
    auto* cell = harness.Control<QCheckBox>(kAlcHighLeft);
    ASSERT_NE(cell, nullptr);
    const bool before = cell->isChecked();
    const std::string on = before ? "0" : "1";
    const std::string off = before ? "1" : "0";

    // A screen reader's toggle action.
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(cell);
    ASSERT_NE(access, nullptr);
    ASSERT_NE(access->actionInterface(), nullptr);
    harness.Mark();
    access->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_NE(cell->isChecked(), before);
    EXPECT_EQ(harness.ReceivedSinceMark(), (Lines{"ALCHL=" + on, "ALCHL?"}));
    EXPECT_EQ(harness.CameraValue("ALCHL"), std::stoi(on));

    // Another program's call, as a GUI test tool makes it.
    harness.Mark();
    cell->setChecked(before);
    EXPECT_EQ(harness.ReceivedSinceMark(), (Lines{"ALCHL=" + off, "ALCHL?"}));

    // The tool showing the camera's value sends nothing.
    harness.Mark();
    harness.Dialog().Context().ShowParam(kAlcHighLeft, before ? 0 : 1);
    EXPECT_NE(cell->isChecked(), before);
    EXPECT_TRUE(harness.ReceivedSinceMark().empty());
}

// The desktop's usual keys reach the menu's commands; commands that open a dialog say so with
// "…"; the texts are otherwise the menu's own.
TEST(Desktop, MenuCommandsHaveTheUsualKeysAndMarkThoseThatAsk) {
    ToolHarness harness;
    tx::CCtrlToolDlg& dialog = harness.Start();
    struct Case {
        int command;
        const char* text;
        const char* key;
    };
    const Case cases[] = {
        {tx::menu::kOpen, "&Open\u2026", "Ctrl+O"},
        {tx::menu::kSaveAllData, "All Data\u2026", "Ctrl+S"},
        {tx::menu::kSaveShippingData, "Shipping Data\u2026", ""},
        {tx::menu::kCompareWithFile, "Compare with file\u2026", ""},
        {tx::menu::kExit, "E&xit", "Ctrl+Q"},
        {tx::menu::kReload, "&Reload", "F5"},
        {tx::menu::kLoadSettings, "&Load settings\u2026", ""},
        {tx::menu::kEditUserId, "Edit user id\u2026", ""},
        {tx::menu::kLoadAllLut, "&Load all LUT table", ""},
        {tx::menu::kOpenCommunication, "&Open Communication Dialog\u2026", ""},
        {tx::menu::kAbout, "&About this application\u2026", ""},
    };
    for (const Case& c : cases) {
        QAction* action = dialog.MenuCommand(c.command);
        ASSERT_NE(action, nullptr) << c.command;
        EXPECT_EQ(action->text().toStdString(), c.text);
        EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText).toStdString(), c.key);
    }

    // F5 reloads, from wherever the focus is in the window.
    // The communication dialog opens beside it; the user comes back to the main window.
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }));
    harness.Mark();
    QWidget* focus = dialog.focusWidget();
    QTest::keyClick(focus != nullptr ? focus : &dialog, Qt::Key_F5);
    EXPECT_GT(harness.ReceivedSinceMark().size(), 10u);
}

// A value out of the field's range is put back, and the field says what it takes.
TEST(Desktop, ARefusedValueShowsTheRange) {
    ToolHarness harness;
    tx::CCtrlToolDlg& dialog = harness.Start();
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* exposure = harness.Control<QLineEdit>(tx::userA::kExposureTime);
    ASSERT_NE(exposure, nullptr);
    const QString before = exposure->text();
    const QString range = exposure->toolTip();
    EXPECT_TRUE(range.startsWith(QStringLiteral("From "))) << range.toStdString();

    exposure->setText(QStringLiteral("999999999"));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(exposure, &out);

    EXPECT_EQ(exposure->text(), before);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Exposure Time takes values ") +
                                    range.mid(0, 1).toLower() + range.mid(1) + ".");
    QToolTip::hideText();
}

// The window shows before the start-up read, and opens as large as its pages as far as the
// screen has room, not at the size of an empty tab bar.
TEST(Desktop, TheMainWindowOpensAsLargeAsItsPages) {
    ToolHarness harness;
    tx::CCtrlToolDlg& dialog = harness.Start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ASSERT_NE(dialog.TabControl(), nullptr);
    const QSize room = dialog.screen()->availableGeometry().size();
    const QSize pages = dialog.TabControl()->sizeHint();
    EXPECT_GE(dialog.width(), std::min(pages.width(), room.width() - 16));
    EXPECT_GE(dialog.height(), std::min(pages.height(), room.height() - 48));
}

// On a laptop's 1366 x 768 screen, at 100 % and at 125 % (1093 x 614 pixels of the window's
// own), less the window frame and a panel, every control of every page can be scrolled to.
TEST(Desktop, EveryControlOfEveryPageIsReachableOnALaptopScreen) {
    txtest::HarnessOptions factory;
    factory.controlMode = 1;  // the user's pages and the factory's
    ToolHarness harness(factory);
    tx::CCtrlToolDlg& dialog = harness.Start();
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTabWidget* tabs = dialog.TabControl();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 5);
    for (const QSize room : {QSize(1350, 720), QSize(1077, 566)}) {
        SCOPED_TRACE(room.width());
        const QSize least = dialog.minimumSizeHint();
        EXPECT_LE(least.width(), room.width());
        EXPECT_LE(least.height(), room.height());
        dialog.resize(room);
        QCoreApplication::processEvents();
        int reached = 0;
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            auto* scroll = qobject_cast<QScrollArea*>(tabs->currentWidget());
            ASSERT_NE(scroll, nullptr) << tab;
            QCoreApplication::processEvents();
            for (QWidget* w : scroll->widget()->findChildren<QWidget*>()) {
                const bool operated = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                                      qobject_cast<QAbstractButton*>(w) ||
                                      qobject_cast<QListWidget*>(w);
                if (!operated || !w->isVisibleTo(&dialog)) {
                    continue;
                }
                // The whole control, not only a field's cursor, as ensureWidgetVisible would.
                const QRect inPage(w->mapTo(scroll->widget(), QPoint(0, 0)), w->size());
                scroll->ensureVisible(inPage.center().x(), inPage.center().y(), w->width() / 2 + 1,
                                      w->height() / 2 + 1);
                const QRect shown(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size());
                EXPECT_TRUE(scroll->viewport()->rect().contains(shown))
                    << tabs->tabText(tab).toStdString() << " " << w->accessibleName().toStdString();

                const QRect inWindow(w->mapTo(&dialog, QPoint(0, 0)), w->size());
                EXPECT_TRUE(dialog.rect().contains(inWindow));
                ++reached;
            }
        }
        EXPECT_GT(reached, 150);
    }
}

// The relative luminance of a colour and the contrast of two, as the accessibility guidelines
// for the web define them.
double Luminance(const QColor& c) {
    auto channel = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(Desktop, TheStatusStripsWordsStandOutFromItsBand) {
    EXPECT_NEAR(Contrast(QColor("#9a9a9a"), QColor("white")), 2.8, 0.05);  // the old grey
    QLabel strip;
    for (const int bitmap : {tx::kBitmapOnline, tx::kBitmapOffline}) {
        tx::ShowStatusStrip(&strip, bitmap);
        const QRegularExpressionMatch colours =
            QRegularExpression(QStringLiteral("background-color:(#[0-9a-f]{6});color:(\\w+);"))
                .match(strip.styleSheet());
        ASSERT_TRUE(colours.hasMatch()) << strip.styleSheet().toStdString();
        EXPECT_GE(Contrast(QColor(colours.captured(1)), QColor(colours.captured(2))), 4.5)
            << strip.text().toStdString();
    }
}

// A short message keeps its whole caption in the title bar.
TEST(Desktop, AMessageBoxIsAsWideAsItsCaption) {
    tx::QtPrompter prompter;
    tx::MessageRequest request;
    request.text = "No.";
    request.caption = "Communication Error";
    prompter.Notify(nullptr, request);
    QMessageBox* box = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* b = qobject_cast<QMessageBox*>(w); b != nullptr && b->isVisible()) {
            box = b;
        }
    }
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    QFont bold = box->font();
    bold.setBold(true);
    EXPECT_GE(box->width(), QFontMetrics(bold).horizontalAdvance(box->windowTitle()) + 100);
    prompter.CloseNotice();
}

}  // namespace
