// The main dialog's keys: the hidden sequence that switches to factory mode and back, and Enter
// and Escape, which neither press a button nor end the dialog.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest/QTest>

#include "ToolHarness.h"
#include "app/qt/AccessCode.h"
#include "app/qt/CCtrlToolDlg.h"
#include "model/UserAControls.h"
#include "pages/qt/CTabSheetDialog.h"
#include "settings/qt/QtSettingsStore.h"
#include "ui/qt/ToolServices.h"

namespace {

using tx::CCtrlToolDlg;
using txtest::HarnessOptions;
using txtest::ToolHarness;

HarnessOptions NoCamera() {
    HarnessOptions options;
    options.cameraAnswers = false;
    options.fakeClock = true;
    return options;
}

class Keys : public ::testing::Test {
  protected:
    Keys() : harness_(NoCamera()) {}
    void SetUp() override {
        CCtrlToolDlg& dialog = harness_.Start();
        dialog.show();
        target_ = harness_.Control<QPushButton>(
            tx::userA::kSoftTrigger);  // "Soft Trigger" on the first page
        ASSERT_NE(target_, nullptr);
        target_->setFocus();
    }
    // Keys go where the dialog's keyboard focus is.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        CCtrlToolDlg& dialog = harness_.Dialog();
        QWidget* focus = dialog.focusWidget();
        QTest::keyClick(focus != nullptr ? focus : &dialog, key, modifiers);
    }
    void Arm() { Press(Qt::Key_F12, Qt::ShiftModifier | Qt::ControlModifier); }
    void TypeCode(const std::string& code) {
        for (char c : code) {
            Press(static_cast<Qt::Key>(c));
        }
    }
    int Tabs() { return harness_.Dialog().TabControl()->count(); }

    ToolHarness harness_;
    QWidget* target_ = nullptr;
};

TEST_F(Keys, TheAccessCodeDefaultsToASavedSetting) {
    EXPECT_EQ(harness_.Dialog().AccessCode(), tx::kDefaultAccessCode);
    EXPECT_EQ(std::string(tx::kDefaultAccessCode).size(), 3u);
}

TEST_F(Keys, TheSequenceSwitchesToFactoryModeAndBack) {
    CCtrlToolDlg& dialog = harness_.Dialog();
    ASSERT_EQ(Tabs(), 4);
    ASSERT_FALSE(dialog.UtilityMenu()->isEnabled());

    Arm();
    TypeCode(dialog.AccessCode());
    EXPECT_EQ(Tabs(), 5);
    EXPECT_EQ(dialog.TabControl()->tabText(4).toStdString(), "Factory A");
    EXPECT_TRUE(dialog.UtilityMenu()->isEnabled());
    EXPECT_EQ(harness_.Services().core.ControlMode(), 1);
    // The mode switch asks the camera's flash area (no camera here: one query, no reload).
    harness_.WaitForReceived(2);
    EXPECT_EQ(harness_.Received(), (std::vector<std::string>{"MD?", "EA?"}));

    // Showing "Factory A" when switching back leaves "User A" shown.
    dialog.TabControl()->setCurrentIndex(4);
    Arm();
    TypeCode(dialog.AccessCode());
    EXPECT_EQ(Tabs(), 4);
    EXPECT_FALSE(dialog.UtilityMenu()->isEnabled());
    EXPECT_EQ(dialog.TabControl()->currentIndex(), 0);
    EXPECT_TRUE(dialog.Page(0)->isVisible());
    EXPECT_FALSE(dialog.Page(5)->isVisible());
}

TEST_F(Keys, AWrongLetterDisarmsTheSequence) {
    CCtrlToolDlg& dialog = harness_.Dialog();
    const std::string code = dialog.AccessCode();
    const char wrong = code[1] == 'Z' ? 'Y' : 'Z';

    Arm();
    TypeCode(code.substr(0, 1) + wrong + code.substr(1));
    EXPECT_EQ(Tabs(), 4);
    // Without arming again, the letters alone do nothing.
    TypeCode(code);
    EXPECT_EQ(Tabs(), 4);
    // Arming again works.
    Arm();
    TypeCode(code);
    EXPECT_EQ(Tabs(), 5);
}

TEST_F(Keys, EnterAndEscapeNeitherPressButtonsNorEndTheDialog) {
    CCtrlToolDlg& dialog = harness_.Dialog();
    int clicks = 0;
    QObject::connect(qobject_cast<QPushButton*>(target_), &QPushButton::clicked,
                     [&clicks] { ++clicks; });
    Press(Qt::Key_Return);
    Press(Qt::Key_Escape);
    EXPECT_EQ(clicks, 0);

    auto* list = harness_.Control<QComboBox>(tx::userA::kTriggerSource);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    QTest::keyClick(list, Qt::Key_Escape);

    auto* field = harness_.Control<QLineEdit>(tx::userA::kFramePeriod);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Escape);

    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(harness_.prompter.boxes.empty());
    // The simulated camera logs what it takes on its own thread.
    harness_.WaitForReceived(1);
    EXPECT_EQ(harness_.Received(), std::vector<std::string>{"MD?"});
}

TEST(AccessCodeSetting, ASavedCodeIsUsedAndABadOneFallsBack) {
    {
        ToolHarness harness(NoCamera());
        harness.Store().Write(tx::kAccessCodeKey, "abc");
        EXPECT_EQ(harness.Start().AccessCode(), "ABC");
    }
    {
        ToolHarness harness(NoCamera());
        harness.Store().Write(tx::kAccessCodeKey, "AB1");
        EXPECT_EQ(harness.Start().AccessCode(), tx::kDefaultAccessCode);
    }
}

}  // namespace
