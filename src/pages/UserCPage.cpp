#include "pages/UserCPage.h"

#include <cstdint>
#include <string>

#include "link/LinkManager.h"
#include "model/ParamDatabase.h"
#include "model/UserCControls.h"
#include "pages/PageContext.h"
#include "pages/PageControls.h"
#include "pages/PageRules.h"
#include "protocol/Command.h"

namespace tx {
namespace {

// The database binds the "Reset" button to the counter's reset command and the value display
// to its value command.
struct Counter {
    int resetButton;
    int readButton;
    int valueField;
};

constexpr Counter kCounters[] = {
    {userC::kCounterReset[0], userC::kCounterRead[0], userC::kCounterValue[0]},
    {userC::kCounterReset[1], userC::kCounterRead[1], userC::kCounterValue[1]},
    {userC::kCounterReset[2], userC::kCounterRead[2], userC::kCounterValue[2]},
};

constexpr std::uint32_t kCounterTimeoutMs = 1000;

}  // namespace

bool UserCPage::OnButton(int ctrlId) {
    for (const Counter& counter : kCounters) {
        if (ctrlId == counter.resetButton) {
            ResetCounter(ctrlId);
            return true;
        }
        if (ctrlId == counter.readButton) {
            ReadCounter(ctrlId);
            return true;
        }
    }
    return false;
}

void UserCPage::ResetCounter(int buttonId) {
    const Counter* counter =
        FindRow(kCounters, [&](const Counter& c) { return c.resetButton == buttonId; });
    if (counter == nullptr) {
        return;
    }
    // The line goes out as it is, after whatever the tool has received so far; the value shown
    // stays until the counter is read.
    const int resetCmd = context_.Params().ToCmdId(counter->resetButton);
    ParamValue reset;
    reset.integer = 1;
    if (resetCmd >= 0 && context_.Link().WriteText(Command::FormatWrite(resetCmd, reset, true))) {
        context_.Exchange().WaitComplete(kCounterTimeoutMs);
    }
}

void UserCPage::ReadCounter(int buttonId) {
    const Counter* counter =
        FindRow(kCounters, [&](const Counter& c) { return c.readButton == buttonId; });
    if (counter == nullptr) {
        return;
    }
    ParamDatabase& params = context_.Params();
    const int valueCmd = params.ToCmdId(counter->valueField);
    int value = 0;
    if (valueCmd < 0 || !context_.Exchange().QueryValue(valueCmd, value, kCounterTimeoutMs)) {
        return;
    }
    params.SetDataValue(counter->valueField, value);
    context_.Controls().SetText(counter->valueField, std::to_string(value));
    // Committed, so that no later write round sends the counter back to the camera.
    params.CommitDataValues();
}

}  // namespace tx
