// The numbers the drop-down lists send: lists named here send item values, all others the
// entry's position. The camera's signal numbers have gaps, so the signal-source lists need them.

#include <utility>
#include <vector>

#include "model/UserAControls.h"
#include "model/UserBControls.h"
#include "model/UserCControls.h"
#include "model/UserDControls.h"
#include "pages/PageBinding.h"
#include "pages/PageContext.h"
#include "pages/PageControls.h"
#include "pages/UserAFormatLists.h"

namespace tx {
namespace {

// One table row. Every list in lists gets the same entries, and each entry's text is matched
// exactly against the list's items and given the entry's value. addTtlIn asks for the TTL In item
// to be added when the list lacks it.
struct ListValues {
    std::vector<int> lists;
    Entries entries;
    bool addTtlIn;
};

// One shared text, so the item added for addTtlIn and that row's value entry match exactly.
const char* const kTtlIn = "TTL In";

// Built on the first call and kept for the program's life; every caller gets the same vector.
const std::vector<ListValues>& Tables() {
    static const std::vector<ListValues> tables = {
        {{userA::kBinningH, userA::kBinningV, userD::kHBinning, userD::kVBinning},
         {{"Off", 1}, {"x2", 2}},
         false},
        {{userA::kTriggerSource},
         {{"Low", 0},
          {"High", 1},
          {"SoftTrigger", 2},
          {"PulseGenerator0", 8},
          {"UserOutput0", 10},
          {"UserOutput1", 11},
          {"CL_CC1_In", 13},
          {"NAND0", 14},
          {"NAND1", 15},
          {kTtlIn, 12}},
         true},
        {{userC::kTtlSource},
         {{"Low", 0},
          {"High", 1},
          {"FrameTriggerWait", 3},
          {"FrameActive", 4},
          {"ExposureActive", 5},
          {"Fval", 6},
          {"Lval", 7},
          {"PulseGenerator", 8},
          {"UserOutput0", 10},
          {"UserOutput1", 11},
          {"CL_CC1_In", 13},
          {"Nand0_Out", 14},
          {"Nand1_Out", 15},
          {kTtlIn, 12}},
         true},
        {{userC::kNand0Source1, userC::kNand0Source2},
         {{"Low", 0},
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
          {kTtlIn, 12}},
         true},
        {{userC::kNand1Source1, userC::kNand1Source2},
         {{"Low", 0},
          {"High", 1},
          {"FrameTriggerWait", 3},
          {"FrameActive", 4},
          {"ExposureActive", 5},
          {"Fval", 6},
          {"PulseGenerator0", 8},
          {"UserOutput0", 10},
          {"UserOutput1", 11},
          {"CL_CC1_In", 13},
          {"Nand0_Out", 14},
          {kTtlIn, 12}},
         true},
        // The pulse generator numbers its inputs differently from the outputs and gates.
        {{userC::kPulseInput},
         {{"Low", 0},
          {"High", 1},
          {"FrameTriggerWait", 4},
          {"FrameActive", 5},
          {"ExposureActive", 6},
          {"Fval", 7},
          {"Lval", 8},
          {"UserOutput0", 10},
          {"UserOutput1", 11},
          {"CL_CC1_In", 13},
          {"NAND0", 14},
          {"NAND1", 15},
          {kTtlIn, 12}},
         true},
        {{userA::kSensorTaps}, {{"8 bit", 8}, {"10 bit", 10}, {"12 bit", 12}}, false},
        {{userB::kGamma}, {{"0.45", 0}, {"0.60", 1}, {"1.00", 2}}, false},
        {{userD::kOnOff}, {{"Off", 0}, {"On", 1}}, false},
        {{userD::kModeSelect}, {{"Trigger Sequence", 0}, {"Command Sequence", 1}}, false},
    };
    return tables;
}

}  // namespace

// For each list named in a table, TTL In is added if needed and each entry is given its value. The
// clock list is then refilled from its own table.
void PageBinding::SetupListValues() {
    PageControls& controls = Controls();
    for (const ListValues& table : Tables()) {
        for (int ctrlId : table.lists) {
            // Ids whose control is not a drop-down list are left untouched.
            if (controls.ClassOf(ctrlId) != ControlClass::List) {
                continue;
            }
            // Runs after every connection: the entry is added once.
            if (table.addTtlIn && FindEntryExact(controls, ctrlId, kTtlIn) < 0) {
                // Insert at -1 appends, as Fill relies on. The item's value is set in the loop
                // below, because kTtlIn is an entry of every table that sets addTtlIn.
                controls.Insert(ctrlId, -1, kTtlIn);
            }
            // Values follow the camera's signal numbers, not positions. For example, in the
            // trigger-source list "NAND0" gets 14 although it is the eighth item.
            for (const auto& [text, value] : table.entries) {
                controls.SetItemValue(ctrlId, FindEntryExact(controls, ctrlId, text), value);
            }
        }
    }
    // Refilled on every call, so the clock list's items and values always come from kClockEntries.
    // The -1 is the index ShowControlValue also passes when no item matches.
    Fill(controls, userA::kClock, kClockEntries);
    controls.Select(userA::kClock, -1);
}

}  // namespace tx
