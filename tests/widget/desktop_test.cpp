// The window tool as a desktop citizen: toggles from a screen reader act as clicks, the window
// fits a laptop screen, the keyboard reaches the menu and messages explain themselves.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>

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

}  // namespace
