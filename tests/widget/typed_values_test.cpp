// A value typed into a field and not yet committed is never lost: a menu command, a spin click
// on another field or quitting commits it first, and a spin click on the field itself steps
// from what was typed. A close asked for while the camera is talked to waits for the end.

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QToolButton>

#include "ToolHarness.h"
#include "app/qt/CCtrlToolDlg.h"
#include "app/qt/QuitGuard.h"
#include "model/FactoryAControls.h"
#include "model/UserAControls.h"
#include "model/UserCControls.h"
#include "resources/MenuIds.h"
#include "resources/qt/UpDownButton.h"

namespace {

using tx::UpDownButton;
using txtest::ToolHarness;
using Lines = std::vector<std::string>;

constexpr int kAnalogGain = tx::userA::kAnalogGain;  // 100 to 1600
constexpr int kRepeat = tx::userC::kPulseRepeat;     // 0 to 255
constexpr int kStoreAll = tx::factoryA::kStoreAll;

void Click(UpDownButton* spin, int delta) {
    const QList<QToolButton*> arrows = spin->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    arrows[delta > 0 ? 0 : 1]->click();
}

class TypedValues : public ::testing::Test {
  protected:
    void SetUp() override {
        harness_.Start();
        harness_.Dialog().show();
        gain_ = harness_.Control<QLineEdit>(kAnalogGain);
        ASSERT_NE(gain_, nullptr);
        gain_->setFocus();
        gain_->setText(QStringLiteral("800"));
        harness_.Mark();
    }
    UpDownButton* SpinOf(int editId) {
        return harness_.Control<UpDownButton>(harness_.Dialog().Controls().SpinOf(editId));
    }
    ToolHarness harness_;
    QLineEdit* gain_ = nullptr;
};

TEST_F(TypedValues, AMenuCommandCommitsTheTypedValueFirst) {
    harness_.Dialog().MenuCommand(tx::menu::kReload)->trigger();
    const Lines sent = harness_.ReceivedSinceMark();
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(Lines(sent.begin(), sent.begin() + 2), (Lines{"FGA=800", "FGA?"}));
    EXPECT_EQ(harness_.CameraValue("FGA"), 800);
    EXPECT_EQ(gain_->text().toStdString(), "800");
}

TEST_F(TypedValues, ASpinClickOnAnotherFieldCommitsTheTypedValueFirst) {
    harness_.Control<QLineEdit>(kRepeat)->setText(QStringLiteral("7"));  // not focused: ignored
    Click(SpinOf(kRepeat), +1);
    const Lines sent = harness_.ReceivedSinceMark();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(Lines(sent.begin(), sent.begin() + 2), (Lines{"FGA=800", "FGA?"}));
    EXPECT_EQ(sent[2].rfind("PGRPT0=", 0), 0u) << sent[2];
}

TEST_F(TypedValues, ASpinClickOnTheEditedFieldStepsFromTheTypedValue) {
    Click(SpinOf(kAnalogGain), +1);
    EXPECT_EQ(harness_.ReceivedSinceMark(), (Lines{"FGA=801", "FGA?"}));
    EXPECT_EQ(gain_->text().toStdString(), "801");

    // A typed text the field does not take steps from the last accepted value.
    harness_.Mark();
    gain_->setText(QStringLiteral("abc"));
    Click(SpinOf(kAnalogGain), -1);
    EXPECT_EQ(harness_.ReceivedSinceMark(), (Lines{"FGA=800", "FGA?"}));
}

TEST_F(TypedValues, QuittingCommitsTheTypedValue) {
    harness_.Dialog().close();
    EXPECT_EQ(harness_.ReceivedSinceMark(), (Lines{"FGA=800", "FGA?"}));
    EXPECT_FALSE(harness_.Dialog().isVisible());
}

TEST_F(TypedValues, ACloseDuringAnOperationIsOfferedWhenItEnds) {
    harness_.Dialog().Quit().SetClosesWithoutConfirm(false);
    int closes = 0;
    harness_.prompter.whileAsking = [&](const txtest::TestPrompter::Box& box) {
        if (box.text.rfind("Are you sure you want to overwrite", 0) == 0 && closes++ == 0) {
            harness_.Dialog().close();  // the close box, while "Store All" asks
        }
    };
    harness_.prompter.answers = {tx::MsgAnswer::No, tx::MsgAnswer::Yes};
    harness_.Control<QAbstractButton>(kStoreAll)->click();
    EXPECT_TRUE(harness_.Dialog().isVisible());  // nothing happened during the operation
    QCoreApplication::processEvents();
    const std::vector<std::string> texts = harness_.prompter.Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "Are you sure to terminate the Camera Control Tool ?");
    EXPECT_FALSE(harness_.Dialog().isVisible());
}

}  // namespace
