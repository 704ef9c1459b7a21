#include "pages/UserAFormatPage.h"

#include <climits>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "camera/CameraModel.h"
#include "model/CommandTable.h"
#include "model/ParamDatabase.h"
#include "model/UserAControls.h"
#include "model/UserBControls.h"
#include "model/UserDControls.h"
#include "pages/PageContext.h"
#include "pages/PageControls.h"
#include "pages/PageQueries.h"
#include "pages/PageSet.h"
#include "pages/UserAFormatLists.h"
#include "platform/Platform.h"
#include "protocol/Command.h"

namespace tx {
namespace {

constexpr std::uint32_t kTriggerModeTimeoutMs = 1000;
constexpr std::uint32_t kTemperatureTimeoutMs = 500;
constexpr double kDegreesPerCount = 0.0078125;  // the camera counts 1/128 degree

// Tap geometries by item value; the camera may also report 1X8-1Y, which is never offered.
constexpr int kTap1X8 = 5;
constexpr int kBits12 = 2;

// clang-format off
const Entries kTapEntries = {{"1X2-1Y", 1}, {"1X3-1Y", 7}, {"1X4-1Y", 3}};
const Entries kBitEntries = {{"8bit", 0}, {"10bit", 1}, {"12bit", 2}};
const Entries kBitEntriesUpTo10 = {{"8bit", 0}, {"10bit", 1}};
const Entries kSequenceSendModes = {{"Normal", 0}, {"Trigger Sequence", 1},
                                    {"Command Sequence", 2}};
// clang-format on

// What each tap geometry cannot carry: 1X4-1Y and 1X3-1Y do not run at 84.85MHz (clock 0),
// 1X8-1Y carries no 12bit, 1X3-1Y only 8bit.
struct TapLimit {
    int tap;
    bool notAt84MHz;
    int refusedBitsFrom;
    int refusedBitsTo;
};
constexpr TapLimit kTapLimits[] = {
    {3, true, 1, 0},  // no bit allocation refused
    {kTap1X8, false, kBits12, INT_MAX},
    {7, true, 1, 2},
};

bool FormatRefused(int tap, int bits, int clock) {
    for (const TapLimit& limit : kTapLimits) {
        if (limit.tap == tap) {
            return (limit.notAt84MHz && clock == 0) ||
                   (bits >= limit.refusedBitsFrom && bits <= limit.refusedBitsTo);
        }
    }
    return false;
}

// The three lists that restrict each other, in the order tap, bits, clock: the state member each
// sets and the text that refuses a choice (the value chosen and a space follow it).
struct FormatList {
    int ctrlId;
    int UserAFormatPage::*member;
    const char* refusal;
};
constexpr FormatList kFormatLists[] = {
    {userA::kTapGeometry, &UserAFormatPage::m_SensorDigitizationTap,
     "Device Tap Geometry settings error val:"},
    {userA::kBitAllocation, &UserAFormatPage::m_BitAllocation, "IDC_CBO_BIT_ALLOCATION FALSE val:"},
    {userA::kClock, &UserAFormatPage::m_SensClkFreq, "IDC_CBO_SENS_CLK_FREQ FALSE val:"},
};

// The horizontal grid of each tap geometry that a typed offset X is rounded down to.
struct TapGrid {
    int tap;
    int multiple;
};
constexpr TapGrid kOffsetXGrid[] = {{1, 2}, {3, 4}, {kTap1X8, 8}, {7, 6}};
constexpr int kOffsetYMultiple = 2;

// The camera's answers to the image geometry, in the order they are asked.
constexpr int kGeometryReadOrder[] = {userA::kHeight, userA::kWidth, userA::kOffsetY,
                                      userA::kOffsetX};

// What the video processing bypass takes away while it is on.
constexpr int kBypassBinning[] = {userA::kBinningH, userA::kBinningV};
constexpr int kBypassShownOff[] = {userA::kGainAuto, userA::kWhiteBalanceAuto,
                                   userB::kShadingCorrection, userB::kLutSelector};
constexpr int kBypassDisabled[] = {
    userB::kShadingMode, userB::kRecalibrateShading, userB::kGamma,
    userB::kLutRWrite,   userB::kLutGWrite,          userB::kLutBWrite,
    userD::kWrite,       userB::kAlcSelectAll,       userB::kAwbSelectAll,
};
// Restored from the camera when the bypass goes off, each showing the position answered.
constexpr int kBypassRequeried[] = {userA::kGainAuto, userA::kWhiteBalanceAuto,
                                    userB::kShadingCorrection};
constexpr int kTriggerSequence = 1;

constexpr const char* kBypassOffAt12Bit =
    "Video Process Bypass is Off while Bit Allocation is 12bit.\n"
    "The camera's video processing (gain auto, white balance, shading, LUT) applies to the "
    "12bit output again.";

using Page = UserAFormatPage;

constexpr Trigger<Page> kButtons[] = {
    {userA::kGetTemperature, [](Page& page, int) { page.ReadTemperature(); }},
};

constexpr Trigger<Page> kBeforeListChange[] = {
    {userA::kBinningGain, [](Page& page, int) { page.ReadVerticalBinning(); }},
};

constexpr Trigger<Page> kAfterListChange[] = {
    {userA::kBitAllocation, [](Page& page, int) { page.AfterImageFormatChange(); }},
    {userA::kTapGeometry, [](Page& page, int) { page.AfterImageFormatChange(); }},
    {userA::kClock, [](Page& page, int) { page.AfterImageFormatChange(); }},
    {userA::kBypass, [](Page& page, int) { page.AfterBypassChange(); }},
    {userA::kVideoSendMode, [](Page& page, int) { page.AfterVideoSendModeChange(); }},
};

// Lists whose item values are sent as they are, 0 included.
constexpr int kItemValueLists[] = {userA::kBitAllocation, userA::kTapGeometry, userA::kClock};

// Lists whose choice the format checks may refuse before anything is stored.
constexpr int kCheckedLists[] = {userA::kTapGeometry, userA::kBitAllocation, userA::kClock,
                                 userA::kBypass};

// Typed offsets are rounded before they are taken; the whole geometry is read back after any
// of its fields was written.
constexpr int kRoundedGeometry[] = {userA::kOffsetY, userA::kOffsetX};
constexpr int kGeometry[] = {userA::kOffsetY, userA::kHeight, userA::kOffsetX, userA::kWidth};

int IndexOfValue(const Entries& entries, int value) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].second == value) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

bool UserAFormatPage::OnButton(int ctrlId) {
    return RunTriggers(kButtons, *this, ctrlId);
}

void UserAFormatPage::BeforeEditTaken(int ctrlId) {
    if (Contains(kRoundedGeometry, ctrlId)) {
        RoundGeometryText(ctrlId);
    }
}

void UserAFormatPage::AfterEditWritten(int ctrlId) {
    if (Contains(kGeometry, ctrlId)) {
        ReadImageGeometry();
    }
}

void UserAFormatPage::BeforeListChange(int ctrlId) {
    RunTriggers(kBeforeListChange, *this, ctrlId);
}

bool UserAFormatPage::AcceptsListChange(int ctrlId) {
    return !Contains(kCheckedLists, ctrlId) || CheckImageFormatChange(ctrlId);
}

void UserAFormatPage::AfterListChange(int ctrlId) {
    RunTriggers(kAfterListChange, *this, ctrlId);
}

bool UserAFormatPage::SendsItemValue(int ctrlId) const {
    return Contains(kItemValueLists, ctrlId);
}

void UserAFormatPage::ResetFormatState() {
    m_SensorDigitizationTap = 0;
    m_BitAllocation = 0;
    m_SensClkFreq = 0;
    m_VideoBypass = 0;
}

void UserAFormatPage::StoreFormatValue(int ctrlId, int value) {
    for (const FormatList& list : kFormatLists) {
        if (list.ctrlId == ctrlId) {
            this->*list.member = value;
        }
    }
    if (ctrlId == userA::kBypass) {
        m_VideoBypass = value;
    }
}

void UserAFormatPage::RebuildImageFormatLists() {
    PageControls& controls = context_.Controls();
    const int tap = m_SensorDigitizationTap;
    controls.Enable(userA::kSensorTaps, tap == kTap1X8);

    Fill(controls, userA::kClock, kClockEntries);
    controls.Select(userA::kClock, m_SensClkFreq);

    if (tap == kTap1X8) {
        Fill(controls, userA::kBitAllocation, kBitEntriesUpTo10);
        const bool offered = m_BitAllocation == 0 || m_BitAllocation == 1;
        controls.Select(userA::kBitAllocation, offered ? m_BitAllocation : 0);
    } else if (IndexOfValue(kTapEntries, tap) >= 0) {
        Fill(controls, userA::kBitAllocation, kBitEntries);
        controls.Select(userA::kBitAllocation, m_BitAllocation);
    } else {
        controls.Clear(userA::kBitAllocation);
    }

    Fill(controls, userA::kTapGeometry, kTapEntries);
    controls.Select(userA::kTapGeometry, FindItemValue(controls, userA::kTapGeometry, tap));
}

void UserAFormatPage::ReadSensorTaps() {
    int bits = 0;
    if (!QueryRowValue(context_, userA::kSensorTaps, bits)) {
        return;
    }
    context_.Controls().Select(userA::kSensorTaps, bits == 8 ? 0 : bits == 10 ? 1 : 2);
    context_.Params().SetDataValue(userA::kSensorTaps, bits);
    context_.Params().CommitDataValues();
}

void UserAFormatPage::ReadImageGeometry() {
    for (int field : kGeometryReadOrder) {
        int value = 0;
        if (!QueryRowValue(context_, field, value)) {
            continue;
        }
        context_.ShowParam(field, value);
        context_.Params().SetDataValue(field, value);
        context_.Params().CommitDataValues();
    }
}

void UserAFormatPage::RebuildVideoSendModeList() {
    PageControls& controls = context_.Controls();
    const int exposureMode = controls.Selection(userA::kExposureMode);
    int sendMode = controls.Selection(userA::kVideoSendMode);
    const int countBefore = controls.Count(userA::kVideoSendMode);
    // The sequence send modes run only with the timed exposure (neither "OFF" nor "Trigger
    // width").
    const bool sequencesAllowed = exposureMode != 0 && exposureMode != 2;
    if (sequencesAllowed) {
        Fill(controls, userA::kVideoSendMode, kSequenceSendModes);
    } else {
        Fill(controls, userA::kVideoSendMode, {kSequenceSendModes.front()});
        if (countBefore == 3 && sendMode >= 1) {
            sendMode = 0;
        }
    }
    controls.Select(userA::kVideoSendMode, sendMode);
    // "Trigger Sequence" steps the sequencer on triggers, so it keeps the trigger mode.
    controls.Enable(userA::kTriggerMode, !(countBefore == 3 && sendMode == 1));
}

void UserAFormatPage::ApplyBypassRule() {
    ReadBypassedValues();
    pages_.DeriveRules();
}

void UserAFormatPage::ReadBypassedValues() {
    if (context_.Controls().Selection(userA::kBypass) != 0) {
        return;
    }
    // What the camera answers is its state: stored and committed, so that every later
    // derivation shows it and no write round sends it back.
    auto requery = [this](int id) {
        int value = 0;
        if (QueryRowValue(context_, id, value)) {
            context_.ShowParam(id, value);
            context_.Params().SetDataValue(id, value);
            context_.Params().CommitDataValues();
        }
    };
    if (context_.Model().IsMonochromeModel()) {
        for (int id : kBypassBinning) {
            requery(id);
        }
    }
    for (int id : kBypassRequeried) {
        requery(id);
    }
    requery(userB::kLutSelector);
    pages_.userB.ApplyAreaSelectAll(UserBPage::AreaAlc);
    pages_.userB.ApplyAreaSelectAll(UserBPage::AreaAwb);
}

void UserAFormatPage::ShowBypass() {
    PageControls& controls = context_.Controls();
    const bool monochrome = context_.Model().IsMonochromeModel();
    const bool on = controls.Selection(userA::kBypass) > 0;
    // Only the controls change: the database keeps the camera's values.
    if (on) {
        for (int id : kBypassShownOff) {
            controls.Select(id, 0);
        }
        if (monochrome) {
            for (int id : kBypassBinning) {
                controls.Select(id, 0);
            }
        }
    }
    if (monochrome) {
        EnableAll(controls, kBypassBinning, !on);
    }
    EnableAll(controls, kBypassShownOff, !on);
    EnableAll(controls, kBypassDisabled, !on);
}

void UserAFormatPage::Derive() {
    const ParamDatabase& params = context_.Params();
    for (const FormatList& list : kFormatLists) {
        this->*list.member = params.GetDataValue(list.ctrlId);
    }
    m_VideoBypass = params.GetDataValue(userA::kBypass);
    RebuildImageFormatLists();
    ShowBypass();
    DeriveVideoSendModeList();
}

void UserAFormatPage::DeriveVideoSendModeList() {
    PageControls& controls = context_.Controls();
    const int exposureMode = controls.Selection(userA::kExposureMode);
    const bool sequencesAllowed = exposureMode != 0 && exposureMode != 2;
    Fill(controls, userA::kVideoSendMode,
         sequencesAllowed ? kSequenceSendModes : Entries{kSequenceSendModes.front()});
    // A mode the exposure does not allow shows as "Normal", the mode the camera then runs.
    int mode = context_.Params().GetDataValue(userA::kVideoSendMode);
    if (mode < 0 || mode >= controls.Count(userA::kVideoSendMode)) {
        mode = 0;
    }
    controls.Select(userA::kVideoSendMode, mode);
    controls.Enable(userA::kTriggerMode, mode != kTriggerSequence);
}

bool UserAFormatPage::CheckImageFormatChange(int ctrlId) {
    PageControls& controls = context_.Controls();
    const int chosen = ControlValue(
        controls, ctrlId, SendsItemValue(ctrlId) ? ListValue::Item : ListValue::ItemOrPosition);
    if (ctrlId == userA::kBypass) {
        // The camera takes this combination; the user is told what it means and it is sent.
        const bool switchingOff = chosen == 0 && context_.Params().GetDataValue(ctrlId) != 0;
        if (switchingOff && m_BitAllocation == kBits12) {
            context_.Ui().MessageBox(kBypassOffAt12Bit);
        }
        m_VideoBypass = chosen;
        return true;
    }
    int state[] = {m_SensorDigitizationTap, m_BitAllocation, m_SensClkFreq};
    for (std::size_t i = 0; i < std::size(kFormatLists); ++i) {
        const FormatList& list = kFormatLists[i];
        if (list.ctrlId != ctrlId) {
            continue;
        }
        state[i] = chosen;
        if (FormatRefused(state[0], state[1], state[2])) {
            context_.Ui().MessageBox(list.refusal + std::to_string(chosen) + " ");
            // The camera never saw the choice: the lists show the accepted format again.
            RebuildImageFormatLists();
            return false;
        }
        this->*list.member = chosen;
    }
    return true;
}

void UserAFormatPage::AfterImageFormatChange() {
    ReadSensorTaps();
    pages_.userA.ReadExposureRange();
    ApplySpinRanges(context_);
    pages_.userA.ReadExposureTime();
    RebuildImageFormatLists();
}

void UserAFormatPage::AfterBypassChange() {
    int value = 0;
    if (QueryRowValue(context_, userA::kBypass, value)) {
        context_.Controls().Select(userA::kBypass, value);
        context_.Params().SetDataValue(userA::kBypass, value);
        context_.Params().CommitDataValues();
    }
    ApplyBypassRule();
}

void UserAFormatPage::AfterVideoSendModeChange() {
    int mode = 0;
    if (context_.Exchange().QueryValue(cmd::TM, mode, kTriggerModeTimeoutMs)) {
        context_.Controls().Select(userA::kTriggerMode, mode);  // shown only, not stored
    }
    RebuildVideoSendModeList();
}

void UserAFormatPage::ReadVerticalBinning() {
    // While the bypass is on the binning lists stay as the bypass rule left them.
    if (!context_.Model().IsMonochromeModel() ||
        context_.Controls().Selection(userA::kBypass) != 0) {
        return;
    }
    int value = 0;
    if (QueryRowValue(context_, userA::kBinningV, value)) {
        context_.ShowParam(userA::kBinningV, value);
        context_.Params().SetDataValue(userA::kBinningV, value);
        context_.Params().CommitDataValues();
    }
    context_.Controls().Enable(userA::kBinningV, true);
}

void UserAFormatPage::RoundGeometryText(int ctrlId) {
    PageControls& controls = context_.Controls();
    int typed = 0;
    if (!ParseWholeInt(controls.Text(ctrlId), typed)) {
        return;  // not a number: the range check puts the last value back
    }
    int multiple = 1;
    if (ctrlId == userA::kOffsetY) {
        multiple = kOffsetYMultiple;
    } else {
        for (const TapGrid& grid : kOffsetXGrid) {
            if (grid.tap == m_SensorDigitizationTap) {
                multiple = grid.multiple;
            }
        }
    }
    // Rounded down, also below zero: -1 becomes -2, which the range check then refuses.
    const long long below = typed % multiple < 0 ? multiple : 0;
    controls.SetText(ctrlId,
                     std::to_string(static_cast<long long>(typed) / multiple * multiple - below));
}

void UserAFormatPage::ReadTemperature() {
    int counts = 0;
    if (!context_.Exchange().QueryValue(cmd::TMP0, counts, kTemperatureTimeoutMs)) {
        return;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%0.2f", counts * kDegreesPerCount);
    context_.Controls().SetText(userA::kTemperature, text);
}

}  // namespace tx
