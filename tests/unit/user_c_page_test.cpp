// Page "User C" on scripted controls: the counters' "Reset" and "Read", and the numbers each
// signal-source list sends for its entries.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/UserCControls.h"
#include "pages/PageBinding.h"
#include "resources/DialogTables.h"
#include "support/FakeCamera.h"
#include "support/ScriptedPageContext.h"
#include "support/TemplateControls.h"

namespace {

using tx::ControlClass;
using txtest::ScriptedPageContext;
using Lines = std::vector<std::string>;
namespace userC = tx::userC;

// One counter: its reset and read buttons, the edit showing its count, and the exact reset line
// and query each sends.
struct CounterCase {
    int reset;
    int read;
    int value;
    const char* resetLine;
    const char* query;
};

// The three counters differ only in the digit of their mnemonics.
const CounterCase kCounters[] = {
    {userC::kCounterReset[0], userC::kCounterRead[0], userC::kCounterValue[0], "CR0=1", "CV0?"},
    {userC::kCounterReset[1], userC::kCounterRead[1], userC::kCounterValue[1], "CR1=1", "CV1?"},
    {userC::kCounterReset[2], userC::kCounterRead[2], userC::kCounterValue[2], "CR2=1", "CV2?"},
};

// Unlike the User B fixture, SetUp attaches no camera. Tests script answers with AnswerWith or
// attach the fake camera themselves.
class UserCPage : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const CounterCase& c : kCounters) {
            context_.controls.Add(c.reset, ControlClass::PushButton);
            context_.controls.Add(c.read, ControlClass::PushButton);
            // Every count display starts at "55" so that an unchanged display can be checked.
            context_.controls.Add(c.value, ControlClass::Edit).text = "55";
        }
    }

    // How long pressing `button` waited on the fake clock for a camera that never answers.
    std::uint32_t SilentPress(int button) {
        // With the responder cleared every line goes unanswered, so the loops script a fresh
        // answer before each answered press.
        context_.core.com.responder = nullptr;
        const std::uint32_t start = context_.core.clock.TickMs();
        binding_.OnButtonPress(button);
        return context_.core.clock.TickMs() - start;
    }

    txtest::FakeCamera camera_;
    ScriptedPageContext context_;
    tx::PageBinding binding_{context_};
};

TEST_F(UserCPage, ResetSendsTheRawLineAndWaitsASecondForCompletion) {
    for (const CounterCase& c : kCounters) {
        context_.core.com.written.clear();
        // "COMPLETE" is the completion answer, and with it no box appears.
        context_.core.AnswerWith("COMPLETE");
        binding_.OnButtonPress(c.reset);
        // The raw written buffer is checked, so the reset line must go out with exactly one CR LF
        // after it.
        EXPECT_EQ(context_.core.com.written, Lines{std::string(c.resetLine) + "\r\n"});
        // The display keeps its value until the counter is read.
        EXPECT_EQ(context_.controls.Text(c.value), "55");
        EXPECT_TRUE(context_.core.platform.boxes.empty());

        // A silent reset waits at least 1 s and less than 1.1 s.
        const std::uint32_t waited = SilentPress(c.reset);
        EXPECT_GE(waited, 1000u) << c.resetLine;
        EXPECT_LT(waited, 1100u) << c.resetLine;
    }
    // What was received before stays: the reply joins a line already begun.
    context_.core.com.Feed("COMPL");
    EXPECT_FALSE(context_.Exchange().ReceiveLine(false));
    // "ETE" completes the buffered "COMPLETE", which counts as success, so no box appears.
    context_.core.AnswerWith("ETE");
    binding_.OnButtonPress(userC::kCounterReset[0]);
    EXPECT_TRUE(context_.core.platform.boxes.empty());
    // Anything but the completion is shown.
    context_.core.AnswerWith("CR1 refused");
    binding_.OnButtonPress(userC::kCounterReset[1]);
    EXPECT_EQ(context_.core.platform.BoxTexts(), Lines{"CR1 refused"});
}

TEST_F(UserCPage, ReadShowsAndCommitsTheCountSoItIsNeverWrittenBack) {
    for (const CounterCase& c : kCounters) {
        context_.core.com.written.clear();
        // The first three characters of the query, for example "CV0", build the answer "CV0=1234".
        const std::string name = std::string(c.query).substr(0, 3);
        context_.core.AnswerWith(name + "=1234");
        binding_.OnButtonPress(c.read);
        EXPECT_EQ(context_.Sent(), Lines{c.query});
        EXPECT_EQ(context_.controls.Text(c.value), "1234");
        EXPECT_EQ(context_.params.GetDataValue(c.value), 1234);
        // With the previous value equal to the current one, the count counts as the camera's own.
        EXPECT_EQ(context_.params.GetPrevDataValue(c.value), 1234);

        // A later write round has nothing of the counter's to write.
        context_.core.com.written.clear();
        context_.WriteChangedParams(2500);
        EXPECT_TRUE(context_.Sent().empty());

        // The display is changed to "7" first, so a silent read is seen to leave both it and the
        // database value 1234 alone.
        context_.controls.SetText(c.value, "7");
        const std::uint32_t waited = SilentPress(c.read);
        EXPECT_GE(waited, 1000u) << c.query;
        EXPECT_LT(waited, 1100u) << c.query;
        EXPECT_EQ(context_.controls.Text(c.value), "7");
        EXPECT_EQ(context_.params.GetDataValue(c.value), 1234);
    }
}

// Every entry of every signal-source list, as the page holds them, and the number it sends.
TEST_F(UserCPage, EachSourceListSendsItsOwnNumbers) {
    using Entries = std::vector<std::pair<std::string, int>>;
    // The TTL numbers skip 2 and 9, and "TTL In" comes last in the list yet sends 12.
    const Entries ttl = {{"Low", 0},          {"High", 1},           {"FrameTriggerWait", 3},
                         {"FrameActive", 4},  {"ExposureActive", 5}, {"Fval", 6},
                         {"Lval", 7},         {"PulseGenerator", 8}, {"UserOutput0", 10},
                         {"UserOutput1", 11}, {"CL_CC1_In", 13},     {"Nand0_Out", 14},
                         {"Nand1_Out", 15},   {"TTL In", 12}};
    // The NAND lists have no "Lval" and no "Nand0_Out". Entry 10 here is "Nand1_Out".
    const Entries nand0 = {{"Low", 0},
                           {"High", 1},
                           {"FrameTriggerWait", 3},
                           {"FrameActive", 4},
                           {"ExposureActive", 5},
                           {"Fval", 6},
                           {"PulseGenerator0", 8},
                           {"UserOutput0", 10},
                           {"UserOutput1", 11},
                           {"CL_CC1_In", 13},
                           {"Nand1_Out", 15},
                           {"TTL In", 12}};
    Entries nand1 = nand0;
    // The NAND1 list swaps entry 10 for "Nand0_Out", which sends 14. All its other entries match
    // the NAND0 list.
    nand1[10] = {"Nand0_Out", 14};
    // In the pulse input list, FrameTriggerWait through Lval send one more than in the TTL list,
    // so FrameTriggerWait sends 4 here but 3 there.
    const Entries pulse = {{"Low", 0},         {"High", 1},           {"FrameTriggerWait", 4},
                           {"FrameActive", 5}, {"ExposureActive", 6}, {"Fval", 7},
                           {"Lval", 8},        {"UserOutput0", 10},   {"UserOutput1", 11},
                           {"CL_CC1_In", 13},  {"NAND0", 14},         {"NAND1", 15},
                           {"TTL In", 12}};
    struct ListCase {
        int list;
        const char* mnemonic;
        const Entries* entries;
    };
    // Both inputs of a NAND gate share that gate's list.
    const ListCase lists[] = {
        {userC::kTtlSource, "LS0", &ttl},         {userC::kNand0Source1, "ND0IN1", &nand0},
        {userC::kNand0Source2, "ND0IN2", &nand0}, {userC::kNand1Source1, "ND1IN1", &nand1},
        {userC::kNand1Source2, "ND1IN2", &nand1}, {userC::kPulseInput, "PGIN0", &pulse},
    };
    // The page's lists as its template holds them.
    txtest::AddTemplate(context_.controls, tx::tables::UserCTemplate());
    binding_.SetupListValues();
    // The camera is attached only after the lists have been filled from the template.
    camera_.Attach(context_.core);
    for (const ListCase& l : lists) {
        // Both the count and the order of the texts must match the table exactly.
        ASSERT_EQ(context_.controls.Count(l.list), static_cast<int>(l.entries->size())) << l.list;
        for (std::size_t i = 0; i < l.entries->size(); ++i) {
            const auto& [text, value] = (*l.entries)[i];
            ASSERT_EQ(context_.controls.Entry(l.list, static_cast<int>(i)), text) << l.list;
            context_.core.com.written.clear();
            context_.params.SetDataValue(l.list, -2);  // so that every choice is a change
            context_.params.CommitDataValues();
            context_.controls.Select(l.list, static_cast<int>(i));
            binding_.OnListChange(l.list);
            ASSERT_FALSE(context_.Sent().empty()) << l.mnemonic << " " << text;
            // Only the first sent line is checked. It must carry the entry's number, which can
            // differ from its position: "TTL In" at position 13 sends 12.
            EXPECT_EQ(context_.Sent()[0], l.mnemonic + ("=" + std::to_string(value))) << text;
        }
    }
}

}  // namespace
