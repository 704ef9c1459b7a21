// The factory page's rules on scripted controls: the model list each model index gets, the
// entry chosen for the camera, "Set" writing exactly the entry shown, and the time-outs and
// failures of the page's buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/FactoryAControls.h"
#include "pages/PageBinding.h"
#include "support/ScriptedPageContext.h"

namespace {

using tx::MsgIcon;
using txtest::ScriptedPageContext;
using Lines = std::vector<std::string>;
namespace factoryA = tx::factoryA;

// The three lists a model index can bring up. Indexes 0 to 3 get the four base names, 4 and 5 the
// two "-1" names, and 6 the two AUX1 names.
const Lines kBaseNames = {"TX-3860M-NRLX", "TX-3860C-NRLX", "TX-7340M-NRLX", "TX-7340C-NRLX"};
const Lines kSuffixNames = {"TX-7340M-NRLX-1", "TX-7340C-NRLX-1"};
const Lines kAuxNames = {"TX-3860M-NRLX-AUX1", "TX-3860C-NRLX-AUX1"};

// Reads every entry of the model list control in order, so one comparison checks the whole list
// and its order.
Lines Entries(const ScriptedPageContext& context) {
    Lines entries;
    for (int i = 0; i < context.controls.Count(factoryA::kModelList); ++i) {
        entries.push_back(context.controls.Entry(factoryA::kModelList, i));
    }
    return entries;
}

// A camera that takes every model id and then reports it.
void TakeModelIds(ScriptedPageContext& context) {
    // The responder may be copied when it is stored. Keeping the name behind a shared pointer lets
    // every copy see the id set by the last MD00= command.
    auto name = std::make_shared<std::string>();
    context.core.com.responder = [name](const std::string& sent) -> std::string {
        // Only the text before the first carriage return counts. A line starting with "MD00="
        // stores what follows those five characters and is answered "COMPLETE". Any other line,
        // such as "MD?", is answered with "MD=" and the stored name.
        const std::string line = sent.substr(0, sent.find('\r'));
        if (line.rfind("MD00=", 0) == 0) {
            *name = line.substr(5);
            return "COMPLETE\r\n";
        }
        return "MD=" + *name + "\r\n";
    };
}

// One case: the model index and name on record, the list the page should show for them, and the
// entry it should select (-1 for none).
struct ListCase {
    int modelIndex;
    const char* modelName;
    const Lines* entries;
    int selected;
};

// Filling and laying out must replace the stale list with the one for the index and select the
// right entry. Then, for each entry, Set must send exactly "MD00=" plus that entry, query "MD?",
// take the reported name as the model name, and show one information box.
TEST(FactoryAPage, EveryModelIndexGetsItsLineAndSetWritesExactlyTheEntryShown) {
    // At indexes 0 to 3 the selection follows the index even when the name differs, as with
    // "TX7340CL" at index 2. At index 6 it follows the name, and a name not in the list, or none
    // yet, selects nothing.
    const ListCase cases[] = {
        {0, "TX-3860M-NRLX", &kBaseNames, 0},
        {1, "TX-3860C-NRLX", &kBaseNames, 1},
        {2, "TX7340CL", &kBaseNames, 2},  // an older name of index 2
        {3, "TX-7340C-NRLX", &kBaseNames, 3},
        {3, "TX-3860C-NRLX-AUX1", &kBaseNames, 3},  // kept index 3 from before
        {4, "TX-7340M-NRLX-1", &kSuffixNames, 0},
        {5, "TX-7340C-NRLX-1", &kSuffixNames, 1},
        {6, "TX-3860C-NRLX-AUX1", &kAuxNames, 1},
        {6, "TX-3860M-NRLX-AUX1", &kAuxNames, 0},
        {6, "TX-9999", &kAuxNames, -1},  // unsupported: nothing chosen
        {6, "", &kAuxNames, -1},         // not identified yet
    };
    for (const ListCase& c : cases) {
        ScriptedPageContext context;
        tx::PageBinding binding(context);
        // The "stale" entry shows that filling replaces the list rather than appending to it.
        context.controls.AddList(factoryA::kModelList, std::vector<std::string>{"stale"});
        context.model.modelIndex = c.modelIndex;
        context.model.modelName = c.modelName;
        binding.pages.factoryA.FillCameraModelList();
        binding.ApplyModelLayout();
        EXPECT_EQ(Entries(context), *c.entries) << c.modelName;
        EXPECT_EQ(context.controls.Selection(factoryA::kModelList), c.selected) << c.modelName;

        TakeModelIds(context);
        // Every entry is written in turn on the same context, so the camera's stored name and the
        // page's model name change with each pass.
        for (int i = 0; i < context.controls.Count(factoryA::kModelList); ++i) {
            const std::string name = context.controls.Entry(factoryA::kModelList, i);
            context.core.com.written.clear();
            context.core.platform.boxes.clear();
            context.controls.Select(factoryA::kModelList, i);
            binding.OnButtonPress(factoryA::kSetModel);
            EXPECT_EQ(context.Sent(), (Lines{"MD00=" + name, "MD?"})) << c.modelName;
            EXPECT_EQ(context.model.modelName, name);
            ASSERT_EQ(context.core.platform.boxes.size(), 1u);
            EXPECT_EQ(context.core.platform.boxes[0].text,
                      "Succeeded in writting camera model id.");
            EXPECT_EQ(context.core.platform.boxes[0].icon, MsgIcon::Information);
        }
    }
}

// A reply of "ERROR" is shown in its own box before the failure box; no reply at all shows only
// the failure box. Either way no "MD?" follows, so the model is not identified again.
TEST(FactoryAPage, ARefusedOrUnansweredModelIdFailsWithoutIdentifying) {
    struct Case {
        const char* reply;
        Lines boxes;
    };
    const Case cases[] = {
        {"ERROR\r\n", {"ERROR", "Failed writting camera model id."}},
        {"", {"Failed writting camera model id."}},
    };
    for (const Case& c : cases) {
        ScriptedPageContext context;
        tx::PageBinding binding(context);
        context.controls.AddList(factoryA::kModelList, kBaseNames);
        // Entry 2 of the base list is "TX-7340M-NRLX", the id the sent line must carry.
        context.controls.Select(factoryA::kModelList, 2);
        const std::string reply = c.reply;
        context.core.com.responder = [reply](const std::string&) { return reply; };
        // The clock is the context's own, so the ticks taken across the press measure how long the
        // page waited for a reply.
        const std::uint32_t start = context.core.clock.TickMs();
        binding.OnButtonPress(factoryA::kSetModel);
        const std::uint32_t waited = context.core.clock.TickMs() - start;
        EXPECT_EQ(context.Sent(), (Lines{"MD00=TX-7340M-NRLX"}));
        EXPECT_EQ(context.core.platform.BoxTexts(), c.boxes);
        EXPECT_EQ(context.core.platform.boxes.back().icon, MsgIcon::Stop);
        // With no reply, the page waits out its reply time-out: at least 3000 ms and under 3100.
        if (reply.empty()) {
            EXPECT_GE(waited, 3000u);
            EXPECT_LT(waited, 3100u);
        }
    }
}

// With no answer scripted, each recalibration waits at least ten seconds and under 10100 ms, and
// shows no box. An answer such as "BUSY" is shown as it stands.
TEST(FactoryAPage, RecalibrationsWaitTenSecondsAndReportOnlySuccess) {
    for (int button : {factoryA::kRecalibrateBlack, factoryA::kRecalibrateWhite}) {
        ScriptedPageContext context;
        tx::PageBinding binding(context);
        const std::uint32_t start = context.core.clock.TickMs();
        binding.OnButtonPress(button);
        const std::uint32_t waited = context.core.clock.TickMs() - start;
        EXPECT_GE(waited, 10000u);
        EXPECT_LT(waited, 10100u);
        EXPECT_TRUE(context.core.platform.boxes.empty());

        context.core.AnswerWith("BUSY");
        binding.OnButtonPress(button);
        EXPECT_EQ(context.core.platform.BoxTexts(), (Lines{"BUSY"}));
    }
}

// The three edits start at "9". A read that gets no answer, after at least 2500 ms, leaves them
// untouched.
TEST(FactoryAPage, AnUnansweredXmlVersionLeavesTheDigits) {
    ScriptedPageContext context;
    tx::PageBinding binding(context);
    for (int id :
         {factoryA::kXmlVersionMajor, factoryA::kXmlVersionMinor, factoryA::kXmlVersionPatch}) {
        context.controls.Add(id, tx::ControlClass::Edit).text = "9";
    }
    const std::uint32_t start = context.core.clock.TickMs();
    binding.OnButtonPress(factoryA::kReadXmlVersion);
    EXPECT_GE(context.core.clock.TickMs() - start, 2500u);
    EXPECT_EQ(context.controls.Text(factoryA::kXmlVersionMinor), "9");

    // "XMLVR=1234" fills the edits as "12", "3" and "4": the last two digits go to minor and
    // patch, and the rest to major.
    context.core.AnswerWith("XMLVR=1234");
    binding.OnButtonPress(factoryA::kReadXmlVersion);
    EXPECT_EQ(context.controls.Text(factoryA::kXmlVersionMajor), "12");
    EXPECT_EQ(context.controls.Text(factoryA::kXmlVersionMinor), "3");
    EXPECT_EQ(context.controls.Text(factoryA::kXmlVersionPatch), "4");
    // "Write" has no action.
    context.core.com.written.clear();
    binding.OnButtonPress(factoryA::kWriteXmlVersion);
    EXPECT_TRUE(context.Sent().empty());
}

// These three buttons call into the main dialog, recorded in press order, and send no command to
// the camera themselves.
TEST(FactoryAPage, CameraResetStoreAllAndTerminalAreTheMainDialogs) {
    ScriptedPageContext context;
    tx::PageBinding binding(context);
    for (int button : {factoryA::kTerminal, factoryA::kCameraReset, factoryA::kStoreAll}) {
        binding.OnButtonPress(button);
    }
    EXPECT_EQ(context.calls, (Lines{"ShowTerminal", "CameraReset", "StoreAll"}));
    EXPECT_TRUE(context.Sent().empty());
}

}  // namespace
