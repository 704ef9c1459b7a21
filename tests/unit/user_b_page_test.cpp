// Page "User B" on scripted controls: the area grids, the LUT selector, the index/data rows of
// the camera's tables (the factory page's blemish rows included), recalibrations and the
// compensation numbers; which lines go out and how long each waits for a silent camera.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/FactoryAControls.h"
#include "model/UserBControls.h"
#include "pages/PageBinding.h"
#include "resources/DialogTemplate.h"
#include "support/FakeCamera.h"
#include "support/ScriptedPageContext.h"

namespace {

using tx::ControlClass;
using txtest::ScriptedPageContext;
using Lines = std::vector<std::string>;
namespace userB = tx::userB;
namespace factoryA = tx::factoryA;

// How long an action waited on the fake clock for a camera that never answers.
template <typename Action>
std::uint32_t SilentWait(ScriptedPageContext& context, Action action) {
    // Clearing the responder leaves every line unanswered, so the action runs into its whole
    // time-out. Each loop below calls camera_.Attach afterwards to bring the fake camera back
    // before the next row.
    context.core.com.responder = nullptr;
    // The fake clock is read before and after the action, so the difference is the time the page's
    // own waits moved it on, not real time.
    const std::uint32_t start = context.core.clock.TickMs();
    action();
    return context.core.clock.TickMs() - start;
}

// Waited at least the time-out, and not a whole poll longer.
void ExpectWaited(std::uint32_t waited, std::uint32_t timeoutMs, const std::string& what) {
    EXPECT_GE(waited, timeoutMs) << what;
    // For a 2500 ms time-out the wait must land in [2500, 2600).
    EXPECT_LT(waited, timeoutMs + 100) << what;
}

// One read/write row of a camera table: its two buttons, its index and data fields, the mnemonic
// that starts both the query and the write line, and how long a write waits for a silent camera.
struct TableRowCase {
    int readButton;
    int writeButton;
    int indexField;
    int dataField;
    const char* mnemonic;
    std::uint32_t writeTimeoutMs;
};

// The LUT rows wait 1000 ms on a write and the white/black blemish rows 4000 ms. The last four
// rows sit on the factory page but are driven through the same binding.
const TableRowCase kTableRows[] = {
    {userB::kLutRRead, userB::kLutRWrite, userB::kLutRIndex, userB::kLutRData, "LUTR", 1000},
    {userB::kLutGRead, userB::kLutGWrite, userB::kLutGIndex, userB::kLutGData, "LUTG", 1000},
    {userB::kLutBRead, userB::kLutBWrite, userB::kLutBIndex, userB::kLutBData, "LUTB", 1000},
    {userB::kWhiteHRead, userB::kWhiteHWrite, userB::kWhiteHIndex, userB::kWhiteHPosition, "BMPXW",
     4000},
    {userB::kWhiteVRead, userB::kWhiteVWrite, userB::kWhiteVIndex, userB::kWhiteVPosition, "BMPYW",
     4000},
    {factoryA::kWhiteHRead, factoryA::kWhiteHWrite, factoryA::kWhiteHIndex,
     factoryA::kWhiteHPosition, "FBMPXW", 4000},
    {factoryA::kWhiteVRead, factoryA::kWhiteVWrite, factoryA::kWhiteVIndex,
     factoryA::kWhiteVPosition, "FBMPYW", 4000},
    {factoryA::kBlackHRead, factoryA::kBlackHWrite, factoryA::kBlackHIndex,
     factoryA::kBlackHPosition, "FBMPXB", 4000},
    {factoryA::kBlackVRead, factoryA::kBlackVWrite, factoryA::kBlackVIndex,
     factoryA::kBlackVPosition, "FBMPYB", 4000},
};

// The spin that the template of this page or of the factory page pairs with a field.
int SpinOf(int field) {
    // This page's template is searched first, so a field present in both templates gets this
    // page's spin.
    for (int page : {userB::kPage, factoryA::kPage}) {
        const int spin = tx::FindDialogTemplate(page)->SpinOf(field);
        // kStaticId is what the template answers when it pairs no spin with the field. It is also
        // what this function returns after recording a failure.
        if (spin != tx::kStaticId) {
            return spin;
        }
    }
    // ADD_FAILURE does not stop the test, so setup goes on with kStaticId as the spin.
    ADD_FAILURE() << "no spin beside " << field;
    return tx::kStaticId;
}

// Each test starts from a fresh context with every table row's edits and buttons registered and
// the fake camera attached.
class UserBPage : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const TableRowCase& row : kTableRows) {
            context_.controls.AddEdit(row.indexField, SpinOf(row.indexField), 0, 512);
            context_.controls.AddEdit(row.dataField, SpinOf(row.dataField), -1, 4095);
            context_.controls.Add(row.readButton, ControlClass::PushButton);
            context_.controls.Add(row.writeButton, ControlClass::PushButton);
        }
        // The camera is attached after every control exists. The same Attach call later undoes
        // SilentWait's cleared responder.
        camera_.Attach(context_.core);
    }

    txtest::FakeCamera camera_;
    ScriptedPageContext context_;
    // binding_ is built from context_, so context_ must stay declared above it: members are
    // initialised in declaration order.
    tx::PageBinding binding_{context_};
};

TEST_F(UserBPage, TableEntryReadSendsTheIndexTextAndCommitsTheAnswer) {
    for (const TableRowCase& row : kTableRows) {
        context_.core.com.written.clear();
        // The fake camera's answer is keyed by the exact query line, so the index text "12" must
        // reach the line unchanged.
        camera_.values[std::string(row.mnemonic) + "?12"] = "300";
        context_.controls.SetText(row.indexField, "12");
        binding_.OnButtonPress(row.readButton);

        EXPECT_EQ(context_.Sent(), Lines{std::string(row.mnemonic) + "?12"});
        EXPECT_EQ(context_.controls.Text(row.dataField), "300") << row.mnemonic;
        EXPECT_EQ(context_.params.GetDataValue(row.dataField), 300) << row.mnemonic;
        // Current and previous values both hold 300, so the read is committed and a later write
        // round would not see it as a change.
        EXPECT_EQ(context_.params.GetPrevDataValue(row.dataField), 300) << row.mnemonic;
        // The index field is left as it was.
        EXPECT_EQ(context_.controls.Text(row.indexField), "12") << row.mnemonic;

        // A silent read waits the 2.5 s query time-out, whatever the row's write time-out, and the
        // data field keeps "300".
        ExpectWaited(SilentWait(context_, [&] { binding_.OnButtonPress(row.readButton); }), 2500,
                     row.mnemonic);
        EXPECT_EQ(context_.controls.Text(row.dataField), "300") << row.mnemonic;
        camera_.Attach(context_.core);
    }
    // No row, answered or silent, raised a message box.
    EXPECT_TRUE(context_.core.platform.boxes.empty());
}

TEST_F(UserBPage, TableEntryWriteSendsIndexCommaDataWithTheRowsTimeOut) {
    for (const TableRowCase& row : kTableRows) {
        context_.core.com.written.clear();
        // before comes from the database, so the later check shows the write left it alone even
        // though the data field now reads 4095.
        const int before = context_.params.GetDataValue(row.dataField);
        context_.controls.SetText(row.indexField, "3");
        context_.controls.SetText(row.dataField, "4095");
        binding_.OnButtonPress(row.writeButton);

        // Written only: nothing is read back and the database is not touched.
        EXPECT_EQ(context_.Sent(), Lines{std::string(row.mnemonic) + "=3,4095"});
        EXPECT_EQ(context_.params.GetDataValue(row.dataField), before) << row.mnemonic;

        // Unlike a read, a silent write waits the row's own time-out: 1000 ms for LUT rows, 4000
        // ms for blemish rows.
        ExpectWaited(SilentWait(context_, [&] { binding_.OnButtonPress(row.writeButton); }),
                     row.writeTimeoutMs, row.mnemonic);
        camera_.Attach(context_.core);
    }
    EXPECT_TRUE(context_.core.platform.boxes.empty());
}

TEST_F(UserBPage, TableEntryWriteTakesTheLeadingNumberOfEachField) {
    struct Case {
        const char* index;
        const char* data;
        const char* sent;
    };
    // Trailing junk is dropped ("3abc" gives 3, " 4095x" gives 4095 past its leading space), empty
    // fields send 0, a minus sign is kept and a plus sign dropped ("+17" gives 17).
    const Case cases[] = {
        {"3abc", " 4095x", "LUTG=3,4095"},
        {"", "", "LUTG=0,0"},
        {"-1", "+17", "LUTG=-1,17"},
    };
    for (const Case& c : cases) {
        context_.core.com.written.clear();
        context_.controls.SetText(userB::kLutGIndex, c.index);
        context_.controls.SetText(userB::kLutGData, c.data);
        binding_.OnButtonPress(userB::kLutGWrite);
        EXPECT_EQ(context_.Sent(), Lines{c.sent});
    }
}

TEST_F(UserBPage, ARefusedEntryReadIsReportedAndChangesNothing) {
    context_.controls.SetText(userB::kLutRIndex, "256");
    context_.controls.SetText(userB::kLutRData, "77");
    // Set and committed, 77 is both the current and the previous value, so any change made by the
    // refused read would show.
    context_.params.SetDataValue(userB::kLutRData, 77);
    context_.params.CommitDataValues();
    // The camera refuses LUTR. The expected box text joins that refusal to the query that drew it.
    camera_.refused = {"LUTR"};
    binding_.OnButtonPress(userB::kLutRRead);

    EXPECT_EQ(context_.Sent(), Lines{"LUTR?256"});
    EXPECT_EQ(context_.controls.Text(userB::kLutRData), "77");
    EXPECT_EQ(context_.params.GetDataValue(userB::kLutRData), 77);
    ASSERT_EQ(context_.core.platform.boxes.size(), 1u);
    EXPECT_EQ(context_.core.platform.boxes[0].caption, "Communication Error");
    EXPECT_EQ(context_.core.platform.boxes[0].text, "LUTR refused for LUTR?256");
}

// Committing an edit or stepping a spin only changes the text. These fields feed the buttons and
// are not camera settings of their own.
TEST_F(UserBPage, TypingIntoIndexOrDataFieldsSendsNothing) {
    for (const TableRowCase& row : kTableRows) {
        for (int field : {row.indexField, row.dataField}) {
            context_.controls.SetText(field, "12");
            binding_.OnEditCommit(field);
            EXPECT_EQ(context_.controls.Text(field), "12") << field;
            // A step of 1 from 12 must show "13" without any line going out.
            binding_.OnSpinStep(SpinOf(field), 12, 1);
            EXPECT_EQ(context_.controls.Text(field), "13") << field;
        }
    }
    EXPECT_TRUE(context_.Sent().empty());
}

// One area grid: its select-all box, the first id of 16 consecutive cell boxes, and the mnemonic
// prefix.
struct AreaCase {
    int selectAll;
    int first;
    const char* prefix;
};

TEST_F(UserBPage, SelectAllWritesDisablesTheGridAndRereadsItInTableOrder) {
    // The camera's order of the 16 cells, which is also the order of the cell ids: index 0 is "LR"
    // and index 15 is "HL".
    const char* const kCells[] = {"LR",  "LMR",  "LML",  "LL",  "MLR", "MLMR", "MLML", "MLL",
                                  "MHR", "MHMR", "MHML", "MHL", "HR",  "HMR",  "HML",  "HL"};
    const AreaCase areas[] = {
        {userB::kAlcSelectAll, userB::kAlcAreaFirst, "ALC"},
        {userB::kAwbSelectAll, userB::kAwbAreaFirst, "AWB"},
    };
    for (const AreaCase& area : areas) {
        context_.controls.Add(area.selectAll, ControlClass::CheckBox);
        for (int i = 0; i < 16; ++i) {
            context_.controls.Add(area.first + i, ControlClass::CheckBox);
        }
        const std::string prefix = area.prefix;
        // The camera's own choice of the High/Left cell comes back into its box.
        camera_.values[prefix + "HL"] = "1";
        for (const bool all : {true, false}) {
            context_.core.com.written.clear();
            context_.controls.SetChecked(area.selectAll, all);
            binding_.OnCheckToggle(area.selectAll);

            const std::string value = all ? "1" : "0";
            // The select-all value is written, then read back, then every cell is queried in
            // kCells order.
            Lines expected = {prefix + "A=" + value, prefix + "A?"};
            for (const char* cell : kCells) {
                expected.push_back(prefix + cell + "?");
            }
            EXPECT_EQ(context_.Sent(), expected);
            for (int i = 0; i < 16; ++i) {
                // The grid is disabled while select-all is set and enabled again when it is
                // cleared.
                EXPECT_EQ(context_.controls.IsEnabled(area.first + i), !all) << prefix << i;
            }
            EXPECT_TRUE(context_.controls.IsChecked(area.first + 15)) << prefix;
            EXPECT_FALSE(context_.controls.IsChecked(area.first)) << prefix;
            // What was read is the camera's: a later write round does not send it back.
            context_.core.com.written.clear();
            context_.WriteChangedParams(2500);
            EXPECT_TRUE(context_.Sent().empty()) << prefix;
        }
    }
}

TEST_F(UserBPage, LutSelectorEnablesGammaOrTheTableButton) {
    // Three entries: position 0 is Off, 1 is Gamma, 2 is UserLUT.
    context_.controls.AddList(userB::kLutSelector,
                              std::vector<std::string>{"Off", "Gamma", "UserLUT"});
    for (int id : {userB::kGamma, userB::kGammaLabel, userB::kOpenLutTable}) {
        context_.controls.Add(id, ControlClass::Other);
    }
    struct Case {
        int position;
        bool gamma;
        bool openTable;
        bool hides;
    };
    // Position 1 enables only gamma and its label. Position 2 enables only the table button.
    // Position 0 disables both and also asks the main dialog to hide the LUT editors.
    const Case cases[] = {
        {1, true, false, false},
        {2, false, true, false},
        {0, false, false, true},
    };
    for (const Case& c : cases) {
        context_.calls.clear();
        context_.core.com.written.clear();
        context_.controls.Select(userB::kLutSelector, c.position);
        binding_.OnListChange(userB::kLutSelector);
        const std::string value = std::to_string(c.position);
        // Each choice writes LUTC with the position number and reads it back.
        EXPECT_EQ(context_.Sent(), (Lines{"LUTC=" + value, "LUTC?"}));
        EXPECT_EQ(context_.controls.IsEnabled(userB::kGamma), c.gamma) << c.position;
        EXPECT_EQ(context_.controls.IsEnabled(userB::kGammaLabel), c.gamma) << c.position;
        EXPECT_EQ(context_.controls.IsEnabled(userB::kOpenLutTable), c.openTable) << c.position;
        EXPECT_EQ(context_.calls, c.hides ? Lines{"HideLutEditors"} : Lines{}) << c.position;
    }
    // Before the first read nothing is selected: everything off, as for "Off".
    context_.calls.clear();
    context_.controls.Select(userB::kLutSelector, -1);
    // The rule is called directly instead of through OnListChange, so nothing is sent.
    binding_.pages.userB.ApplyLutSelectorRule();
    EXPECT_FALSE(context_.controls.IsEnabled(userB::kGamma));
    EXPECT_FALSE(context_.controls.IsEnabled(userB::kOpenLutTable));
    EXPECT_EQ(context_.calls, Lines{"HideLutEditors"});

    // calls is not cleared, so the press appends "ShowLutEditors" after the earlier hide.
    binding_.OnButtonPress(userB::kOpenLutTable);
    EXPECT_EQ(context_.calls, (Lines{"HideLutEditors", "ShowLutEditors"}));
}

TEST_F(UserBPage, ShadingRecalibrationAsksForTheResultWhateverTheWriteGave) {
    auto& boxes = context_.core.platform.boxes;
    // The result "2" is expected to show as "Too Dark". No other result value is tried here.
    camera_.values["SDRS"] = "2";
    binding_.OnButtonPress(userB::kRecalibrateShading);
    EXPECT_EQ(context_.Sent(), (Lines{"RS=0", "SDRS?"}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Too Dark");
    EXPECT_EQ(boxes[0].caption, "Recalibrate FFC (User)");
    EXPECT_EQ(boxes[0].icon, tx::MsgIcon::None);

    boxes.clear();
    context_.core.com.written.clear();
    // Even with RS refused the result is still queried, and both the refusal and the result show,
    // in that order.
    camera_.refused = {"RS"};
    binding_.OnButtonPress(userB::kRecalibrateShading);
    EXPECT_EQ(context_.Sent(), (Lines{"RS=0", "SDRS?"}));
    EXPECT_EQ(context_.core.platform.BoxTexts(), (Lines{"RS refused", "Too Dark"}));

    // A silent camera: the recalibration's 20 s, then the result query's 2.5 s, and no result.
    boxes.clear();
    ExpectWaited(SilentWait(context_, [&] { binding_.OnButtonPress(userB::kRecalibrateShading); }),
                 20000 + 2500, "RS");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(UserBPage, RecalibrateWhiteSaysCompletedOnlyAfterSuccess) {
    binding_.OnButtonPress(userB::kRecalibrateWhite);
    // Only the write goes out, with no follow-up query.
    EXPECT_EQ(context_.Sent(), Lines{"BMRCW=1"});
    ASSERT_EQ(context_.core.platform.boxes.size(), 1u);
    EXPECT_EQ(context_.core.platform.boxes[0].text, "Completed");
    // The success box has an empty caption and the information icon, unlike the shading result
    // box, which has no icon.
    EXPECT_EQ(context_.core.platform.boxes[0].caption, "");
    EXPECT_EQ(context_.core.platform.boxes[0].icon, tx::MsgIcon::Information);

    context_.core.platform.boxes.clear();
    // A refusal shows only the camera's text, and "Completed" is not added.
    camera_.refused = {"BMRCW"};
    binding_.OnButtonPress(userB::kRecalibrateWhite);
    EXPECT_EQ(context_.core.platform.BoxTexts(), Lines{"BMRCW refused"});

    context_.core.platform.boxes.clear();
    // A silent camera costs the recalibration 10 s and shows nothing.
    ExpectWaited(SilentWait(context_, [&] { binding_.OnButtonPress(userB::kRecalibrateWhite); }),
                 10000, "BMRCW");
    EXPECT_TRUE(context_.core.platform.boxes.empty());
}

TEST_F(UserBPage, CompensationNumbersGoIntoTheirDisplays) {
    struct Case {
        int button;
        int display;
        const char* mnemonic;
    };
    // One user-page and two factory-page counts, each read by its mnemonic followed by "?".
    const Case cases[] = {
        {userB::kReadCompensation, userB::kCompensationNumber, "BNUM"},
        {factoryA::kReadCompensationWhite, factoryA::kCompensationWhite, "FBNUM"},
        {factoryA::kReadCompensationBlack, factoryA::kCompensationBlack, "FBBNUM"},
    };
    for (const Case& c : cases) {
        // Add returns the new control, so each case's display starts with the text "5".
        context_.controls.Add(c.display, ControlClass::Edit).text = "5";
        context_.core.com.written.clear();
        camera_.values[c.mnemonic] = "17";
        binding_.OnButtonPress(c.button);
        EXPECT_EQ(context_.Sent(), Lines{std::string(c.mnemonic) + "?"});
        EXPECT_EQ(context_.controls.Text(c.display), "17") << c.mnemonic;

        // The display is put back to "5" so that a silent read leaving it alone can be told apart
        // from the earlier "17".
        context_.controls.SetText(c.display, "5");
        // Compensation reads wait only 500 ms on a silent camera, against 2.5 s for table reads.
        ExpectWaited(SilentWait(context_, [&] { binding_.OnButtonPress(c.button); }), 500,
                     c.mnemonic);
        EXPECT_EQ(context_.controls.Text(c.display), "5") << c.mnemonic;
        camera_.Attach(context_.core);
    }
}

// The page sends nothing itself. The press is handed to the main dialog, recorded as the call
// "ReadAlcStatus".
TEST_F(UserBPage, AlcStatusIsTheMainDialogsRead) {
    binding_.OnButtonPress(userB::kReadAlcStatus);
    EXPECT_EQ(context_.calls, Lines{"ReadAlcStatus"});
    EXPECT_TRUE(context_.Sent().empty());
}

}  // namespace
