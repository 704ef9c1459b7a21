// The window tool as a desktop citizen: toggles from a screen reader act as clicks, the window
// fits a laptop screen, the keyboard reaches the menu and messages explain themselves.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

#include "ToolHarness.h"
#include "app/qt/CCtrlToolDlg.h"

namespace {

using txtest::ToolHarness;
using Lines = std::vector<std::string>;

constexpr int kAlcHighLeft = 4036;  // the last cell of the ALC area grid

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
    harness.Dialog().ShowParam(kAlcHighLeft, before ? 0 : 1);
    EXPECT_NE(cell->isChecked(), before);
    EXPECT_TRUE(harness.ReceivedSinceMark().empty());
}

// The desktop's usual keys reach the menu's commands; commands that ask for more before they act
// say so with "…"; the texts are otherwise the menu's own.
TEST(Desktop, MenuCommandsHaveTheUsualKeysAndMarkThoseThatAsk) {
    ToolHarness harness;
    tx::CCtrlToolDlg& dialog = harness.Start();
    struct Case {
        int command;
        const char* text;
        const char* key;
    };
    const Case cases[] = {
        {32781, "&Open\u2026", "Ctrl+O"},
        {32786, "All Data\u2026", "Ctrl+S"},
        {32787, "Shipping Data\u2026", ""},
        {32794, "Compare with file\u2026", ""},
        {2, "E&xit", "Ctrl+Q"},
        {32775, "&Reload", "F5"},
        {32777, "&Load settings\u2026", ""},
        {32773, "Edit user id\u2026", ""},
        {32784, "&Load all LUT table", ""},
        {32785, "&Open Communication Dialog", ""},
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
    auto* exposure = harness.Control<QLineEdit>(1943);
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

}  // namespace
