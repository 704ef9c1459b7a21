#include "pages/UserAPage.h"

#include <string>

#include "model/CommandTable.h"
#include "model/ParamDatabase.h"
#include "model/UserAControls.h"
#include "model/UserDControls.h"
#include "pages/PageContext.h"
#include "pages/PageControls.h"
#include "pages/PageQueries.h"
#include "pages/PageSet.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "protocol/Command.h"

namespace tx {
namespace {

constexpr std::uint32_t kTimeoutMs = PageContext::kExchangeTimeoutMs;
constexpr std::uint32_t kSoftTriggerTimeoutMs = 500;
constexpr std::uint32_t kLimitTimeoutMs = 1000;
constexpr std::uint32_t kWhiteBalanceStartTimeoutMs = 10000;
constexpr std::uint32_t kWhiteBalancePollMs = 1000;

// Positions of the lists the enabling rules look at.
constexpr int kTimed = 1;
constexpr int kContinuous = 1;

// The camera's automatic functions report how they ended with these codes.
constexpr int kAutoBusy = 4;
constexpr const char* kAutoResults[] = {
    "Complete",
    "Too Bright",
    "Too Dark",
    "Timeout Error",
    "Busy",
    "Limit",
    "Trig is not set as Normal",
};
constexpr const char* kUnknownResult = "Unknown Result";

// "Auto Switch" positions.
enum WhiteBalanceChoice { kWhiteBalanceOff = 0, kWhiteBalanceOnce = 1 };

// The digital gains that the white balance sets, with their spins.
constexpr int kDigitalGains[] = {userA::kDigitalRed, userA::kDigitalBlue, userA::kDigitalRedSpin,
                                 userA::kDigitalBlueSpin};

// The minimum-limit "Read" buttons: the command each reads and the display it fills.
struct LimitRead {
    int buttonId;
    int cmdId;
    int displayId;
};
constexpr LimitRead kLimitReads[] = {
    {userA::kReadExposureMinLimit, cmd::PEMIN, userA::kExposureMinLimit},
    {userA::kReadFrameRateMinLimit, cmd::ARMIN, userA::kFrameRateMinLimit},
};

using Page = UserAPage;

constexpr Trigger<Page> kButtons[] = {
    {userA::kSoftTrigger, [](Page& page, int) { page.SoftTrigger(); }},
    {userA::kReadExposureMinLimit, [](Page& page, int id) { page.ReadMinimumLimit(id); }},
    {userA::kReadFrameRateMinLimit, [](Page& page, int id) { page.ReadMinimumLimit(id); }},
};

constexpr Trigger<Page> kBeforeListChange[] = {
    {userA::kExposureMode, [](Page& page, int) { page.OnExposureModeChanging(); }},
    {userA::kWhiteBalanceAuto, [](Page& page, int) { page.OnWhiteBalanceChanging(); }},
    {userA::kExposureAuto, [](Page& page, int) { page.OnExposureAutoChanging(); }},
    {userA::kGainAuto, [](Page& page, int) { page.ApplyGainAutoRule(); }},
};

constexpr Trigger<Page> kAfterListChange[] = {
    {userA::kExposureMode, [](Page& page, int) { page.AfterExposureModeChange(); }},
};

}  // namespace

bool UserAPage::OnButton(int ctrlId) {
    return RunTriggers(kButtons, *this, ctrlId);
}

void UserAPage::BeforeListChange(int ctrlId) {
    RunTriggers(kBeforeListChange, *this, ctrlId);
}

void UserAPage::AfterListChange(int ctrlId) {
    RunTriggers(kAfterListChange, *this, ctrlId);
}

void UserAPage::ApplyExposureModeRule() {
    EnableExposureControls();
    PageControls& controls = context_.Controls();
    controls.Enable(userA::kTriggerMode, controls.Selection(userA::kExposureMode) == kTimed);
}

void UserAPage::EnableExposureControls() {
    PageControls& controls = context_.Controls();
    const bool timed = controls.Selection(userA::kExposureMode) == kTimed;
    // The exposure time's up-down button goes with its field: it would write the time as well.
    const int ids[] = {userA::kExposureTime, controls.SpinOf(userA::kExposureTime)};
    EnableAll(controls, ids, timed);
    // The exposure mode change is refused while the exposure auto shows "Continuous" and the
    // refusal asks for it to be set to "Off": the list stays reachable until it is.
    controls.Enable(userA::kExposureAuto,
                    timed || controls.Selection(userA::kExposureAuto) == kContinuous);
}

void UserAPage::OnExposureAutoChanging() {
    ApplyExposureAutoRule();
    EnableExposureControls();
}

void UserAPage::ApplyWhiteBalanceRule() {
    // The camera sets the digital gains while its white balance runs.
    const int choice = context_.Controls().Selection(userA::kWhiteBalanceAuto);
    EnableAll(context_.Controls(), kDigitalGains, choice <= kWhiteBalanceOff);
}

void UserAPage::Derive() {
    // The trigger mode's enabling is the video send mode list's (UserAFormatPage::Derive).
    EnableExposureControls();
    ApplyExposureAutoRule();
    ApplyGainAutoRule();
    ApplyWhiteBalanceRule();
}

void UserAPage::ApplyExposureAutoRule() {
    PageControls& controls = context_.Controls();
    const int ids[] = {userA::kExposureAutoMax, userA::kExposureAutoMin,
                       userA::kExposureAutoMaxSpin, userA::kExposureAutoMinSpin};
    EnableAll(controls, ids, controls.Selection(userA::kExposureAuto) == kContinuous);
}

void UserAPage::ApplyGainAutoRule() {
    PageControls& controls = context_.Controls();
    const int ids[] = {userA::kMaximumGain, userA::kMinimumGain, userA::kMaximumGainSpin,
                       userA::kMinimumGainSpin};
    EnableAll(controls, ids, controls.Selection(userA::kGainAuto) == kContinuous);
}

void UserAPage::ReadExposureRange() {
    // PEMAX has no entry in the command table, so both limits are asked for as plain lines.
    int min = 0;
    int max = 0;
    if (!QueryLiteral(context_, "PEMIN?\r\n", min) || !QueryLiteral(context_, "PEMAX?\r\n", max)) {
        return;
    }
    ParamDatabase& params = context_.Params();
    params.SetDataRange(userA::kExposureTime, min, max);
    params.SetDataRange(userD::kExposureTime, min, max);
}

void UserAPage::ReadExposureTime() {
    int value = 0;
    if (!QueryRowValue(context_, userA::kExposureTime, value)) {
        return;
    }
    context_.ShowParam(userA::kExposureTime, value);
    context_.Params().SetDataValue(userA::kExposureTime, value);
    context_.Params().CommitDataValues();
}

void UserAPage::ShowAutoResult(int resultCode, const std::string& title) {
    const bool known = resultCode >= 0 && resultCode < static_cast<int>(std::size(kAutoResults));
    const char* text = known ? kAutoResults[resultCode] : kUnknownResult;
    context_.Ui().MessageBox(text, title, MsgIcon::None, MsgButtons::Ok);
}

void UserAPage::OnExposureModeChanging() {
    PageControls& controls = context_.Controls();
    ParamDatabase& params = context_.Params();
    if (controls.Selection(userA::kExposureAuto) == kContinuous) {
        context_.Ui().MessageBox("Please Set Exposure Auto to Off", {}, MsgIcon::Stop);
        // The generic steps then find the row unchanged and send nothing.
        context_.ShowParam(userA::kExposureMode, params.GetPrevDataValue(userA::kExposureMode));
        return;
    }
    ApplyExposureModeRule();
    StoreShowWrite(context_, userA::kExposureMode);
}

void UserAPage::AfterExposureModeChange() {
    // The sequence video send modes need the timed exposure; leaving it falls back to "Normal".
    pages_.userAFormat.RebuildVideoSendModeList();
    StoreShowWrite(context_, userA::kVideoSendMode);
}

void UserAPage::OnWhiteBalanceChanging() {
    PageControls& controls = context_.Controls();
    const int choice = controls.Selection(userA::kWhiteBalanceAuto);
    if (choice < 0) {
        return;
    }
    if (choice == kWhiteBalanceOff) {
        context_.ReadParam(userA::kDigitalRed);
        context_.ReadParam(userA::kDigitalBlue);
        EnableAll(controls, kDigitalGains, true);
        return;
    }
    EnableAll(controls, kDigitalGains, false);
    if (choice != kWhiteBalanceOnce) {
        return;
    }
    RunWhiteBalanceOnce();
    controls.Select(userA::kWhiteBalanceAuto, kWhiteBalanceOff);
    EnableAll(controls, kDigitalGains, true);
}

void UserAPage::RunWhiteBalanceOnce() {
    Command& exchange = context_.Exchange();
    exchange.WriteValue(cmd::AWB, 1, kWhiteBalanceStartTimeoutMs);
    // The run has started and not reported its end until the camera says otherwise.
    int result = kAutoBusy;
    bool answered = true;
    do {
        int code = 0;
        // A tool that is ending asks no more.
        answered =
            exchange.Pause(kWhiteBalancePollMs) && exchange.QueryValue(cmd::AWRS, code, kTimeoutMs);
        if (answered) {
            result = code;
        }
    } while (answered && result == kAutoBusy);
    // A camera that stopped answering is not asked for the gains as well: the run ends here.
    if (answered) {
        context_.ReadParam(userA::kDigitalRed);
        context_.ReadParam(userA::kDigitalBlue);
    }
    ShowAutoResult(result, "Balance White Auto Result");
}

void UserAPage::SoftTrigger() {
    context_.Exchange().WriteValue(cmd::STRG, 0, kSoftTriggerTimeoutMs);
}

void UserAPage::ReadMinimumLimit(int buttonId) {
    for (const LimitRead& limit : kLimitReads) {
        if (limit.buttonId != buttonId) {
            continue;
        }
        int value = 0;
        if (!context_.Exchange().QueryValue(limit.cmdId, value, kLimitTimeoutMs)) {
            return;
        }
        // Left uncommitted, so that the next write round asks the camera again.
        context_.Params().SetDataValue(limit.displayId, value);
        context_.ShowParam(limit.displayId, value);
    }
}

}  // namespace tx
