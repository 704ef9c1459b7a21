// The numbers the drop-down lists send: lists named here send item values, all others the
// entry's position. The camera's signal numbers have gaps, so the signal-source lists need them.

#include <utility>
#include <vector>

#include "model/UserAControls.h"
#include "pages/ImageFormatLists.h"
#include "pages/PageBinding.h"
#include "pages/PageContext.h"
#include "pages/PageControls.h"

namespace tx {
namespace {

struct ListValues {
    std::vector<int> lists;
    Entries entries;
    bool addTtlIn;
};

const char* const kTtlIn = "TTL In";

const std::vector<ListValues>& Tables() {
    static const std::vector<ListValues> tables = {
        {{2048, 2050, 5097, 5098}, {{"Off", 1}, {"x2", 2}}, false},
        {{1976},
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
        {{1981},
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
        {{4419, 4421},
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
        {{4422, 4423},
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
        {{4427},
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
        {{5175}, {{"8 bit", 8}, {"10 bit", 10}, {"12 bit", 12}}, false},
        {{4911}, {{"0.45", 0}, {"0.60", 1}, {"1.00", 2}}, false},
        {{5176}, {{"Off", 0}, {"On", 1}}, false},
        {{5177}, {{"Trigger Sequence", 0}, {"Command Sequence", 1}}, false},
    };
    return tables;
}

}  // namespace

void PageBinding::SetupListValues() {
    PageControls& controls = Controls();
    for (const ListValues& table : Tables()) {
        for (int ctrlId : table.lists) {
            if (controls.ClassOf(ctrlId) != ControlClass::List) {
                continue;
            }
            // Runs after every connection: the entry is added once.
            if (table.addTtlIn && FindEntryExact(controls, ctrlId, kTtlIn) < 0) {
                controls.Insert(ctrlId, -1, kTtlIn);
            }
            for (const auto& [text, value] : table.entries) {
                controls.SetItemValue(ctrlId, FindEntryExact(controls, ctrlId, text), value);
            }
        }
    }
    Fill(controls, userA::kClock, kClockEntries);
    controls.Select(userA::kClock, -1);
}

}  // namespace tx
