// The sequence page's rules on scripted controls: which entry fields each model reads and
// writes, how long each line waits, what a silent camera leaves on the page, and the limits and
// rescaling that change only the page.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/UserDControls.h"
#include "pages/PageBinding.h"
#include "support/ScriptedPageContext.h"

namespace {

using txtest::ScriptedPageContext;
using Lines = std::vector<std::string>;
using Entries = txtest::ScriptedPageControls::Entries;
namespace userD = tx::userD;

// These are model indices put into context.model.modelIndex. The write test expects index 2 to add
// the two binning fields, index 3 to add the two colour gains, and index 6 to add neither.
constexpr int kMonochrome = 2;
constexpr int kColour = 3;
constexpr int kNeither = 6;

// The page's entry fields, their lists with the item values the binding gives them.
void AddUserDPage(ScriptedPageContext& context) {
    auto& controls = context.controls;
    const std::pair<int, int> fields[] = {
        {userD::kEntryNumber, userD::kEntrySpin},
        {userD::kFrameCount, userD::kFrameCountSpin},
        {userD::kNextIndex, userD::kNextIndexSpin},
        {userD::kWidth, userD::kWidthSpin},
        {userD::kHeight, userD::kHeightSpin},
        {userD::kOffsetX, userD::kOffsetXSpin},
        {userD::kOffsetY, userD::kOffsetYSpin},
        {userD::kGain, userD::kGainSpin},
        {userD::kExposureTime, userD::kExposureTimeSpin},
        {userD::kBlackLevel, userD::kBlackLevelSpin},
        {userD::kGainRed, userD::kGainRedSpin},
        {userD::kGainBlue, userD::kGainBlueSpin},
    };
    // Every edit is paired with its spin and gets the bounds -100000 to 100000.
    for (const auto& [id, spin] : fields) {
        controls.AddEdit(id, spin, -100000, 100000);
    }
    // The binning lists carry item values, so "x2" at position 1 is written as 2. "Lut Enable" has
    // texts only, so its position is what gets written.
    controls.AddList(userD::kHBinning, Entries{{"Off", 1}, {"x2", 2}});
    controls.AddList(userD::kVBinning, Entries{{"Off", 1}, {"x2", 2}});
    controls.AddList(userD::kLutEnable, std::vector<std::string>{"Off", "ON"});
    controls.AddList(userD::kOnOff, Entries{{"Off", 0}, {"On", 1}});
    // The write button and the index display are added with no values of their own.
    controls.Add(userD::kWrite, tx::ControlClass::PushButton);
    controls.Add(userD::kIndexDisplay, tx::ControlClass::Edit);
}

// Every field shows 1: the edits as text, the binning lists as "Off", "Lut Enable" as "Off".
void ShowOnes(ScriptedPageContext& context) {
    // Position 0 of a binning list is "Off" with item value 1, so ShowOnes makes those fields
    // write 1. Position 0 of "Lut Enable" writes 0 instead.
    for (auto& [id, control] : context.controls.controls) {
        if (control.kind == tx::ControlClass::Edit) {
            control.text = "1";
        } else if (control.kind == tx::ControlClass::List) {
            control.selection = 0;
        }
    }
}

// Writes are completed when `completeWrites`, else never answered; a query of a field of entry
// n answers 10 * n plus the field's place, and one name may be left unanswered.
void Camera(ScriptedPageContext& context, bool completeWrites, const std::string& silent = {}) {
    // A line containing '=' is treated as a write. Anything else is a query, with its final
    // character (the '?') cut off to give the name.
    context.core.com.responder = [=](const std::string& sent) -> std::string {
        const std::string line = sent.substr(0, sent.find('\r'));
        if (line.find('=') != std::string::npos) {
            // An empty reply leaves the page waiting out its time-out, which the first test
            // measures.
            return completeWrites ? "COMPLETE\r\n" : "";
        }
        const std::string name = line.substr(0, line.size() - 1);
        if (name == silent) {
            return "";
        }
        // The value answered is the length of the name. For example, "SQW7?" gets "SQW7=4" and
        // "SQPGB7?" gets "SQPGB7=6".
        return name + "=" + std::to_string(name.size()) + "\r\n";
    };
}

Lines Suffixed(const Lines& names, const std::string& suffix) {
    Lines lines;
    for (const std::string& name : names) {
        lines.push_back(name + suffix);
    }
    return lines;
}

// `a` is taken by value, so the caller's list is left unchanged.
Lines Concat(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One model index and the mnemonics, in page order, that the model writes and then reads.
struct ModelCase {
    int modelIndex;
    Lines fields;
};

TEST(UserDPage, EachModelReadsAndWritesItsOwnFieldsEachLineWaitingOneSecond) {
    const ModelCase cases[] = {
        {kMonochrome,
         {"SQF", "SQNI", "SQHB", "SQVB", "SQW", "SQH", "SQOX", "SQOY", "SQGA", "SQPE", "SQLUT",
          "SQBL"}},
        {kColour,
         {"SQF", "SQNI", "SQW", "SQH", "SQOX", "SQOY", "SQGA", "SQPE", "SQLUT", "SQBL", "SQPGR",
          "SQPGB"}},
        {kNeither, {"SQF", "SQNI", "SQW", "SQH", "SQOX", "SQOY", "SQGA", "SQPE", "SQLUT", "SQBL"}},
    };
    for (const ModelCase& c : cases) {
        // Each model gets a fresh context and binding, so no sent lines or time carry over between
        // cases.
        ScriptedPageContext context;
        tx::PageBinding binding(context);
        AddUserDPage(context);
        context.model.modelIndex = c.modelIndex;
        ShowOnes(context);
        context.controls.SetText(userD::kEntryNumber, "9");
        Camera(context, false);
        // Time is measured on the context's clock, the same clock the page waits on.
        const std::uint32_t start = context.core.clock.TickMs();
        binding.pages.userD.WriteSequenceEntry();
        const std::uint32_t waited = context.core.clock.TickMs() - start;

        // The writes in field order, then the reads.
        Lines writes;
        for (const std::string& field : c.fields) {
            // Every field shows 1 after ShowOnes, except "Lut Enable" at position 0, which writes
            // 0.
            writes.push_back(field + "9=" + (field == "SQLUT" ? "0" : "1"));
        }
        EXPECT_EQ(context.Sent(), Concat(writes, Suffixed(c.fields, "9?"))) << c.modelIndex;
        // No completion: each line waits its second, the read-back is answered at once.
        const auto lines = static_cast<std::uint32_t>(c.fields.size());
        EXPECT_GE(waited, lines * 1000) << c.modelIndex;
        EXPECT_LT(waited, lines * 1100) << c.modelIndex;
        // A write that is never completed still raises no message box.
        EXPECT_TRUE(context.core.platform.boxes.empty());
    }
}

TEST(UserDPage, WrittenValuesComeFromTheFieldsAndTheListPositions) {
    ScriptedPageContext context;
    tx::PageBinding binding(context);
    AddUserDPage(context);
    context.model.modelIndex = kMonochrome;
    auto& controls = context.controls;
    controls.SetText(userD::kEntryNumber, "5");
    // Here "12abc" should be written as 12.
    controls.SetText(userD::kFrameCount, "12abc");  // read up to the first non-digit
    controls.SetText(userD::kBlackLevel, "-133");
    // Position 1 of the horizontal binning list is "x2", so its item value 2 is written.
    controls.Select(userD::kHBinning, 1);
    controls.Select(userD::kVBinning, -1);  // nothing chosen: position -1 plus 1
    controls.Select(userD::kLutEnable, 1);
    Camera(context, true);
    binding.pages.userD.WriteSequenceEntry();
    const Lines sent = context.Sent();
    // The 12 monochrome writes come before any read. In page order, index 2 is SQHB, index 3 is
    // SQVB, index 10 is SQLUT and index 11 is SQBL.
    ASSERT_GE(sent.size(), 12u);
    EXPECT_EQ(sent[0], "SQF5=12");
    EXPECT_EQ(sent[2], "SQHB5=2");
    EXPECT_EQ(sent[3], "SQVB5=0");
    EXPECT_EQ(sent[10], "SQLUT5=1");
    EXPECT_EQ(sent[11], "SQBL5=-133");
}

TEST(UserDPage, AFieldWithoutAnswerKeepsWhatItShowedAndTheOthersAreRead) {
    ScriptedPageContext context;
    tx::PageBinding binding(context);
    AddUserDPage(context);
    context.model.modelIndex = kColour;
    context.controls.SetText(userD::kGain, "400");
    // The gain's value is set and committed, so the unanswered field has a known previous value to
    // keep.
    context.params.SetDataValue(userD::kGain, 400);
    context.params.CommitDataValues();
    // Writes are completed, and only the query "SQGA7?" gets no reply.
    Camera(context, true, "SQGA7");
    binding.pages.userD.ReadSequenceEntry(7);

    EXPECT_EQ(context.controls.Text(userD::kGain), "400");
    EXPECT_EQ(context.params.GetDataValue(userD::kGain), 400);
    // The camera's answers ("SQW7" is four characters long), shown and committed.
    EXPECT_EQ(context.controls.Text(userD::kWidth), "4");
    EXPECT_EQ(context.controls.Text(userD::kGainBlue), "6");
    EXPECT_EQ(context.params.GetDataValue(userD::kGainBlue), 6);
    // The previous value matches the current one, so each answered value is committed as well as
    // shown.
    EXPECT_EQ(context.params.GetPrevDataValue(userD::kGainBlue), 6);
    // Reading entry 7 also puts 7 into the entry number field.
    EXPECT_EQ(context.controls.Text(userD::kEntryNumber), "7");
    // "SQLUT7" is six characters long, so 6 arrives, and a two-item list with no item values
    // cannot show it.
    EXPECT_EQ(context.controls.Selection(userD::kLutEnable), -1);  // 6 is past the list's end
    // All 12 colour-model queries go out even though one of them stays unanswered.
    EXPECT_EQ(context.Sent().size(), 12u);
}

TEST(UserDPage, ReadingShowsBinningByItemValueAndRemembersTheFactors) {
    ScriptedPageContext context;
    tx::PageBinding binding(context);
    AddUserDPage(context);
    context.model.modelIndex = kMonochrome;
    // Each named field gets a chosen answer, and every other field gets 100.
    context.core.com.responder = [](const std::string& sent) -> std::string {
        const std::string name = sent.substr(0, sent.find('?'));
        if (name == "SQHB1") {
            return "SQHB1=2\r\n";
        }
        if (name == "SQVB1") {
            // Value 3 matches no item value, and the two-item list has no position 3, so nothing
            // is selected.
            return "SQVB1=3\r\n";  // no entry carries 3
        }
        if (name == "SQLUT1") {
            return "SQLUT1=1\r\n";
        }
        return name + "=100\r\n";
    };
    binding.pages.userD.ReadSequenceEntry(1);
    EXPECT_EQ(context.controls.Selection(userD::kHBinning), 1);
    EXPECT_EQ(context.controls.Selection(userD::kVBinning), -1);
    EXPECT_EQ(context.controls.Selection(userD::kLutEnable), 1);
    // The factors are kept as the camera sent them, including the 3 that no list entry shows.
    EXPECT_EQ(binding.pages.userD.seqHBinning, 2);
    EXPECT_EQ(binding.pages.userD.seqVBinning, 3);
}

TEST(UserDPage, NothingIsReadBeforeTheCameraHasAnswered) {
    ScriptedPageContext context;
    tx::PageBinding binding(context);
    AddUserDPage(context);
    // With the link marked bad, neither the read nor the entry number commit sends anything.
    context.linkGood = false;
    Camera(context, true);
    binding.pages.userD.ReadSequenceEntry(1);
    context.controls.SetText(userD::kEntryNumber, "500");
    binding.OnEditCommit(userD::kEntryNumber);
    EXPECT_TRUE(context.Sent().empty());
    // The entry number is still limited on the page: 500 typed is shown as 128.
    EXPECT_EQ(context.controls.Text(userD::kEntryNumber), "128");
}

TEST(UserDPage, WithoutABinningFactorNothingIsLimitedOrRescaled) {
    ScriptedPageContext context;
    tx::PageBinding binding(context);
    AddUserDPage(context);
    // The lists before the page's first set-up carry no factors.
    context.controls.AddList(userD::kHBinning, std::vector<std::string>{"Off", "x2"});
    context.controls.Select(userD::kHBinning, 0);
    context.controls.SetText(userD::kWidth, "3000");
    context.controls.SetText(userD::kOffsetX, "300");
    // Without a factor, width 3000 with offset 300 is left as typed.
    binding.OnEditCommit(userD::kWidth);
    EXPECT_EQ(context.controls.Text(userD::kWidth), "3000");
    context.controls.Select(userD::kHBinning, 1);
    // Changing to "x2" rescales nothing either, and no page-only change reaches the camera.
    binding.OnListChange(userD::kHBinning);
    EXPECT_EQ(context.controls.Text(userD::kWidth), "3000");
    EXPECT_TRUE(context.Sent().empty());
}

TEST(UserDPage, ACorrectedFieldsSpinCountsOnFromTheCorrection) {
    ScriptedPageContext context;
    tx::PageBinding binding(context);
    AddUserDPage(context);
    // The model is left at the context's default here. Position 0 "Off" gives the page its factor,
    // so width 2300 with offset 300 is corrected to 2164.
    context.controls.Select(userD::kHBinning, 0);
    context.controls.SetText(userD::kWidth, "2300");
    context.controls.SetText(userD::kOffsetX, "300");
    binding.OnEditCommit(userD::kWidth);
    ASSERT_EQ(context.controls.Text(userD::kWidth), "2164");
    const int spin = context.controls.SpinOf(userD::kWidth);
    // The spin is moved to the corrected value, so the next arrow click counts from 2164 rather
    // than from 2300.
    EXPECT_EQ(context.controls.SpinPosition(spin), 2164);
}

TEST(UserDPage, IsSequenceControlSupportedByModel) {
    ScriptedPageContext context;
    tx::PageBinding binding(context);
    struct Case {
        int modelIndex;
        bool binning;
        bool colourGains;
    };
    // In this table even indices below 6 support binning, odd ones support the colour gains, and 6
    // supports both. Width is supported by every model.
    const Case cases[] = {{0, true, false}, {1, false, true}, {2, true, false}, {3, false, true},
                          {4, true, false}, {5, false, true}, {6, true, true}};
    for (const Case& c : cases) {
        // One context and binding serve every case, so the page's answers follow modelIndex as it
        // changes.
        context.model.modelIndex = c.modelIndex;
        const tx::UserDPage& page = binding.pages.userD;
        EXPECT_EQ(page.IsSequenceControlSupported(userD::kHBinning), c.binning) << c.modelIndex;
        EXPECT_EQ(page.IsSequenceControlSupported(userD::kVBinning), c.binning) << c.modelIndex;
        EXPECT_EQ(page.IsSequenceControlSupported(userD::kGainRed), c.colourGains);
        EXPECT_EQ(page.IsSequenceControlSupported(userD::kGainBlue), c.colourGains);
        EXPECT_TRUE(page.IsSequenceControlSupported(userD::kWidth));
    }
}

TEST(UserDPage, ReadIndexAndResetWaitHalfASecond) {
    ScriptedPageContext context;
    tx::PageBinding binding(context);
    AddUserDPage(context);
    context.controls.SetText(userD::kIndexDisplay, "4");
    // Each button press is timed separately. Both presses must block for at least 500 ms but less
    // than 600 ms.
    for (int button : {userD::kReadIndex, userD::kReset}) {
        const std::uint32_t start = context.core.clock.TickMs();
        binding.OnButtonPress(button);
        const std::uint32_t waited = context.core.clock.TickMs() - start;
        EXPECT_GE(waited, 500u) << button;
        EXPECT_LT(waited, 600u) << button;
    }
    // The index is queried and the reset is written as 0, in button order.
    EXPECT_EQ(context.Sent(), (Lines{"SQIDX?", "SQRST=0"}));
    EXPECT_EQ(context.controls.Text(userD::kIndexDisplay), "4");  // no answer: unchanged
}

}  // namespace
