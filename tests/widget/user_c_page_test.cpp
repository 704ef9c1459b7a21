// Page "User C" in the window tool against the simulated camera: what each source list sends
// for the same entry, and the counters' "Reset" and "Read", with the camera's traffic log as
// the oracle.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "ToolHarness.h"
#include "engine/CameraEngine.h"
#include "engine/PtyServer.h"
#include "model/UserCControls.h"

namespace {

using txtest::ToolHarness;
using Lines = std::vector<std::string>;

// Selects the matching entry, then emits activated by hand, because setCurrentIndex alone never
// emits activated, which Qt sends only for user choices; a missing text fails the assertion and
// returns before anything is selected.
void Choose(QComboBox* list, const QString& text) {
    const int index = list->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    list->setCurrentIndex(index);
    emit list->activated(index);
}

class UserCWindow : public ::testing::Test {
  protected:
    // Only starts the harness; no mark is set here, so each test marks just before the action it
    // checks.
    void SetUp() override { harness_.Start(); }

    // Chooses `entry` after another one, so that the choice is a change; returns what the
    // choice sent.
    Lines ChooseFresh(int listId, const char* entry) {
        auto* list = harness_.Control<QComboBox>(listId);
        EXPECT_NE(list, nullptr) << listId;
        if (list == nullptr) {
            return {};
        }
        const QString text = QString::fromLatin1(entry);
        // Chooses index 1 when the wanted entry is at index 0 and index 0 otherwise, so the next
        // choice is always a change; the mark follows, so the result holds only the wanted
        // choice's traffic.
        Choose(list, list->itemText(list->findText(text) == 0 ? 1 : 0));
        harness_.Mark();
        Choose(list, text);
        EXPECT_EQ(list->currentText(), text);
        return harness_.ReceivedSinceMark();
    }

    ToolHarness harness_;
};

TEST_F(UserCWindow, TheSameEntrySendsEachListsOwnNumber) {
    struct Case {
        int list;
        const char* entry;
        const char* mnemonic;
        int value;
    };
    const Case cases[] = {
        {tx::userC::kTtlSource, "TTL In", "LS0", 12},
        {tx::userC::kTtlSource, "FrameTriggerWait", "LS0", 3},
        {tx::userC::kNand0Source1, "FrameTriggerWait", "ND0IN1", 3},
        {tx::userC::kNand0Source2, "FrameTriggerWait", "ND0IN2", 3},
        {tx::userC::kNand1Source1, "FrameTriggerWait", "ND1IN1", 3},
        {tx::userC::kNand1Source2, "TTL In", "ND1IN2", 12},
        {tx::userC::kPulseInput, "FrameTriggerWait", "PGIN0", 4},
        {tx::userC::kPulseInput, "Lval", "PGIN0", 8},
        {tx::userC::kCounterEventSource[1], "Frame Transfer End", "CE1", 4},
    };
    // Each choice must send the write and then a query of the same mnemonic, and the camera must
    // hold the value; FrameTriggerWait gives 3 on LS0 and the NAND inputs but 4 on PGIN0.
    for (const Case& c : cases) {
        const std::string name = c.mnemonic;
        EXPECT_EQ(ChooseFresh(c.list, c.entry),
                  (Lines{name + "=" + std::to_string(c.value), name + "?"}));
        EXPECT_EQ(harness_.CameraValue(name), c.value) << c.entry;
    }
    // The streamed text is evaluated only when the expectation fails, so front() is only called on
    // a non-empty list.
    EXPECT_TRUE(harness_.prompter.boxes.empty()) << harness_.prompter.Texts().front();
}

TEST_F(UserCWindow, CounterResetSendsItsLineAndLeavesTheDisplay) {
    auto* value = harness_.Control<QLineEdit>(tx::userC::kCounterValue[1]);
    const QString shown = value->text();
    harness_.Mark();
    harness_.Control<QPushButton>(tx::userC::kCounterReset[1])->click();
    // Reset sends one write and no query, and the shown count keeps its text.
    EXPECT_EQ(harness_.ReceivedSinceMark(), Lines{"CR1=1"});
    EXPECT_EQ(value->text(), shown);
    EXPECT_TRUE(harness_.prompter.boxes.empty()) << harness_.prompter.Texts().front();
}

TEST_F(UserCWindow, CounterReadShowsTheCountAndNeverWritesItBack) {
    // CV0 is set in the engine directly, before the mark, so the setup adds no checked traffic.
    harness_.Camera().Port().WithEngine(
        [](txsim::CameraEngine& engine) { engine.SetValue("CV0", 1234); });
    harness_.Mark();
    harness_.Control<QPushButton>(tx::userC::kCounterRead[0])->click();
    EXPECT_EQ(harness_.ReceivedSinceMark(), Lines{"CV0?"});
    EXPECT_EQ(harness_.Control<QLineEdit>(tx::userC::kCounterValue[0])->text().toStdString(),
              "1234");

    // A later change writes only itself.
    EXPECT_EQ(ChooseFresh(tx::userC::kTtlInvert, "TRUE"), (Lines{"LI0=1", "LI0?"}));
    EXPECT_TRUE(harness_.prompter.boxes.empty()) << harness_.prompter.Texts().front();
}

}  // namespace
