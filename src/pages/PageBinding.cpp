#include "pages/PageBinding.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "model/ParamDatabase.h"
#include "pages/FactoryAControls.h"
#include "pages/PageContext.h"
#include "pages/PageControls.h"
#include "pages/UserAControls.h"
#include "pages/UserBControls.h"
#include "pages/UserCControls.h"
#include "pages/UserDControls.h"

namespace tx {
namespace {

constexpr std::uint32_t kTimeoutMs = PageContext::kExchangeTimeoutMs;

// Edit fields that hold an index, an address or a value until a button or the sequence write
// uses it; they are never sent when they change.
constexpr int kDeferredControls[] = {
    userB::kWhiteHIndex,    userB::kWhiteHPosition,
    userB::kWhiteVIndex,    userB::kWhiteVPosition,
    userB::kLutRIndex,      userB::kLutRData,
    userB::kLutGIndex,      userB::kLutGData,
    userB::kLutBIndex,      userB::kLutBData,
    factoryA::kBlackHIndex, factoryA::kBlackHPosition,
    factoryA::kBlackVIndex, factoryA::kBlackVPosition,
    factoryA::kWhiteHIndex, factoryA::kWhiteHPosition,
    factoryA::kWhiteVIndex, factoryA::kWhiteVPosition,
    userD::kEntryNumber,    userD::kFrameCount,
    userD::kNextIndex,      userD::kWidth,
    userD::kHeight,         userD::kOffsetX,
    userD::kOffsetY,        userD::kGain,
    userD::kExposureTime,   userD::kBlackLevel,
    userD::kGainRed,        userD::kGainBlue,
};

// Lists whose item values are sent as they are, 0 included.
constexpr int kRawItemValueLists[] = {userA::kBitAllocation, userA::kTapGeometry,
                                      userA::kClock,         userD::kHBinning,
                                      userD::kVBinning,      userD::kLutEnable};

// The sequence entry lists are stored on change but only sent with the whole entry.
constexpr int kSequenceEntryLists[] = {userD::kHBinning, userD::kVBinning, userD::kLutEnable};

// Typed geometry is rounded before it is taken, and the whole geometry is read back after.
constexpr int kRoundedGeometry[] = {userA::kOffsetY, userA::kOffsetX};
constexpr int kGeometry[] = {userA::kOffsetY, userA::kHeight, userA::kOffsetX, userA::kWidth};

// Lists whose choice the image-format rules may refuse before anything is stored.
constexpr int kCheckedFormatLists[] = {userA::kTapGeometry, userA::kBitAllocation, userA::kClock,
                                       userA::kBypass};

template <std::size_t N>
bool Contains(const int (&ids)[N], int id) {
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// A page rule run for a control: the rules of all pages, and the control's id.
using PageAction = void (*)(PageSet& pages, PageContext& context, int ctrlId);

struct IdAction {
    int ctrlId;
    PageAction action;
};

template <auto Page, auto Rule>
void Run(PageSet& pages, PageContext&, int) {
    ((pages.*Page).*Rule)();
}

template <auto Page, auto Rule>
void RunWithId(PageSet& pages, PageContext&, int ctrlId) {
    ((pages.*Page).*Rule)(ctrlId);
}

template <auto Operation>
void RunOnDialog(PageSet&, PageContext& context, int) {
    (context.*Operation)();
}

template <std::size_t N>
bool RunFor(const IdAction (&table)[N], int ctrlId, PageSet& pages, PageContext& context) {
    bool ran = false;
    for (const IdAction& entry : table) {
        if (entry.ctrlId == ctrlId) {
            entry.action(pages, context, ctrlId);
            ran = true;
        }
    }
    return ran;
}

using P = PageSet;
using Acq = AcquisitionPage;
using Fmt = ImageFormatPage;
using Iq = ImageQualityPage;
using Io = InputsOutputsPage;
using Seq = SequencePage;
using Fac = FactoryPage;

// What each push button does.
constexpr IdAction kButtons[] = {
    // page "User A"
    {userA::kSoftTrigger, Run<&P::acquisition, &Acq::SoftTrigger>},
    {userA::kReadExposureMinLimit, RunWithId<&P::acquisition, &Acq::ReadMinimumLimit>},
    {userA::kReadFrameRateMinLimit, RunWithId<&P::acquisition, &Acq::ReadMinimumLimit>},
    {userA::kGetTemperature, Run<&P::imageFormat, &Fmt::ReadTemperature>},
    // page "User B"
    {userB::kRecalibrateShading, Run<&P::imageQuality, &Iq::RecalibrateShading>},
    {userB::kRecalibrateWhite, Run<&P::imageQuality, &Iq::RecalibrateWhite>},
    {userB::kWhiteHRead, RunWithId<&P::imageQuality, &Iq::ReadTableEntry>},
    {userB::kWhiteHWrite, RunWithId<&P::imageQuality, &Iq::WriteTableEntry>},
    {userB::kWhiteVRead, RunWithId<&P::imageQuality, &Iq::ReadTableEntry>},
    {userB::kWhiteVWrite, RunWithId<&P::imageQuality, &Iq::WriteTableEntry>},
    {userB::kReadCompensation, RunWithId<&P::imageQuality, &Iq::ReadCompensationNumber>},
    {userB::kLutRRead, RunWithId<&P::imageQuality, &Iq::ReadTableEntry>},
    {userB::kLutRWrite, RunWithId<&P::imageQuality, &Iq::WriteTableEntry>},
    {userB::kLutGRead, RunWithId<&P::imageQuality, &Iq::ReadTableEntry>},
    {userB::kLutGWrite, RunWithId<&P::imageQuality, &Iq::WriteTableEntry>},
    {userB::kLutBRead, RunWithId<&P::imageQuality, &Iq::ReadTableEntry>},
    {userB::kLutBWrite, RunWithId<&P::imageQuality, &Iq::WriteTableEntry>},
    {userB::kOpenLutTable, Run<&P::imageQuality, &Iq::OpenLutTable>},
    {userB::kReadAlcStatus, RunOnDialog<&PageContext::ReadAlcStatus>},
    // page "User C"
    {userC::kCounterReset[0], RunWithId<&P::inputsOutputs, &Io::ResetCounter>},
    {userC::kCounterReset[1], RunWithId<&P::inputsOutputs, &Io::ResetCounter>},
    {userC::kCounterReset[2], RunWithId<&P::inputsOutputs, &Io::ResetCounter>},
    {userC::kCounterRead[0], RunWithId<&P::inputsOutputs, &Io::ReadCounter>},
    {userC::kCounterRead[1], RunWithId<&P::inputsOutputs, &Io::ReadCounter>},
    {userC::kCounterRead[2], RunWithId<&P::inputsOutputs, &Io::ReadCounter>},
    // page "User D"
    {userD::kReadIndex, Run<&P::sequence, &Seq::ReadSequenceIndex>},
    {userD::kReset, Run<&P::sequence, &Seq::ResetSequencer>},
    {userD::kWrite, Run<&P::sequence, &Seq::WriteSequenceEntry>},
    // pages "User D" and "Factory A"
    {factoryA::kCameraReset, RunOnDialog<&PageContext::CameraReset>},
    // page "Factory A"
    {factoryA::kStoreAll, RunOnDialog<&PageContext::StoreAll>},
    {factoryA::kTerminal, Run<&P::factory, &Fac::ShowTerminal>},
    {factoryA::kSetModel, Run<&P::factory, &Fac::WriteCameraModelId>},
    {factoryA::kRecalibrateBlack, RunWithId<&P::factory, &Fac::RecalibrateBlemish>},
    {factoryA::kRecalibrateWhite, RunWithId<&P::factory, &Fac::RecalibrateBlemish>},
    {factoryA::kBlackHWrite, RunWithId<&P::imageQuality, &Iq::WriteTableEntry>},
    {factoryA::kBlackHRead, RunWithId<&P::imageQuality, &Iq::ReadTableEntry>},
    {factoryA::kBlackVWrite, RunWithId<&P::imageQuality, &Iq::WriteTableEntry>},
    {factoryA::kBlackVRead, RunWithId<&P::imageQuality, &Iq::ReadTableEntry>},
    {factoryA::kWhiteHWrite, RunWithId<&P::imageQuality, &Iq::WriteTableEntry>},
    {factoryA::kWhiteHRead, RunWithId<&P::imageQuality, &Iq::ReadTableEntry>},
    {factoryA::kWhiteVWrite, RunWithId<&P::imageQuality, &Iq::WriteTableEntry>},
    {factoryA::kWhiteVRead, RunWithId<&P::imageQuality, &Iq::ReadTableEntry>},
    {factoryA::kReadCompensationWhite, RunWithId<&P::imageQuality, &Iq::ReadCompensationNumber>},
    {factoryA::kReadCompensationBlack, RunWithId<&P::imageQuality, &Iq::ReadCompensationNumber>},
    {factoryA::kReadXmlVersion, Run<&P::factory, &Fac::ReadXmlVersion>},
};

// Edit fields whose commit the sequence page handles entirely.
constexpr IdAction kEditCommits[] = {
    {userD::kEntryNumber, Run<&P::sequence, &Seq::OnSequenceEntryNumberCommit>},
    {userD::kWidth, RunWithId<&P::sequence, &Seq::LimitSequenceGeometry>},
    {userD::kHeight, RunWithId<&P::sequence, &Seq::LimitSequenceGeometry>},
    {userD::kOffsetX, RunWithId<&P::sequence, &Seq::LimitSequenceGeometry>},
    {userD::kOffsetY, RunWithId<&P::sequence, &Seq::LimitSequenceGeometry>},
};

// List changes: the page steps before the generic ones, the sequence page's adjustments after
// the image-format check, and the page steps after the generic ones.
constexpr IdAction kListPreSteps[] = {
    {userA::kExposureMode, Run<&P::acquisition, &Acq::OnExposureModeChanging>},
    {userB::kLutSelector, Run<&P::imageQuality, &Iq::ApplyLutSelectorRule>},
    {userA::kWhiteBalanceAuto, Run<&P::acquisition, &Acq::OnWhiteBalanceChanging>},
    {userA::kExposureAuto, Run<&P::acquisition, &Acq::ApplyExposureAutoRule>},
    {userA::kGainAuto, Run<&P::acquisition, &Acq::ApplyGainAutoRule>},
    {userA::kBinningGain, Run<&P::imageFormat, &Fmt::ReadVerticalBinning>},
};
constexpr IdAction kListSequenceSteps[] = {
    {userD::kHBinning, RunWithId<&P::sequence, &Seq::AdjustSequenceBinning>},
    {userD::kVBinning, RunWithId<&P::sequence, &Seq::AdjustSequenceBinning>},
    {userD::kOnOff, Run<&P::sequence, &Seq::ApplySequencerSwitch>},
};
constexpr IdAction kListPostSteps[] = {
    {userA::kBitAllocation, Run<&P::imageFormat, &Fmt::AfterImageFormatChange>},
    {userA::kTapGeometry, Run<&P::imageFormat, &Fmt::AfterImageFormatChange>},
    {userA::kClock, Run<&P::imageFormat, &Fmt::AfterImageFormatChange>},
    {userA::kBypass, Run<&P::imageFormat, &Fmt::AfterBypassChange>},
    {userA::kExposureMode, Run<&P::acquisition, &Acq::AfterExposureModeChange>},
    {userA::kVideoSendMode, Run<&P::imageFormat, &Fmt::AfterVideoSendModeChange>},
};

template <int Area>
void SelectAll(PageSet& pages, PageContext&, int) {
    pages.imageQuality.ApplyAreaSelectAll(Area);
}

// Check boxes whose toggle the image-quality page follows up.
constexpr IdAction kCheckPostSteps[] = {
    {userB::kAlcSelectAll, SelectAll<ImageQualityPage::AreaAlc>},
    {userB::kAwbSelectAll, SelectAll<ImageQualityPage::AreaAwb>},
};

}  // namespace

PageBinding::PageBinding(PageContext& context) : pages(context), context_(context) {}

PageControls& PageBinding::Controls() const {
    return context_.Controls();
}

bool PageBinding::IsDeferredControl(int ctrlId) {
    return Contains(kDeferredControls, ctrlId);
}

void PageBinding::HandleControlMessage(const ControlMessage& message) {
    const ClassifiedEvent e = ClassifyControlMessage(message);
    switch (e.event) {
        case ControlEvent::EditCommit:
            OnEditCommit(e.ctrlId);
            break;
        case ControlEvent::ListChange:
            OnListChange(e.ctrlId);
            break;
        case ControlEvent::ButtonPress:
            OnButtonPress(e.ctrlId);
            break;
        case ControlEvent::CheckToggle:
            OnCheckToggle(e.ctrlId);
            break;
        case ControlEvent::SpinStep:
            OnSpinStep(e.ctrlId, e.position, e.step);
            break;
        case ControlEvent::RadioPress:  // no page has radio buttons
        case ControlEvent::None:
            break;
    }
}

ClassifiedEvent PageBinding::ClassifyControlMessage(const ControlMessage& message) const {
    ClassifiedEvent result;
    result.ctrlId = message.ctrlId;
    switch (message.code) {
        case NotifyCode::FocusLost:
            if (message.senderClass == ControlClass::Edit) {
                result.event = ControlEvent::EditCommit;
            }
            break;
        case NotifyCode::SelectionChanged:
            if (message.senderClass == ControlClass::List) {
                result.event = ControlEvent::ListChange;
            }
            break;
        case NotifyCode::Clicked: {
            const bool fromButton = message.senderClass == ControlClass::PushButton ||
                                    message.senderClass == ControlClass::CheckBox ||
                                    message.senderClass == ControlClass::RadioButton;
            if (!fromButton) {
                break;
            }
            // Ids used on two pages resolve to the earlier page's control, whose style decides.
            switch (Controls().ClassOf(message.ctrlId)) {
                case ControlClass::PushButton:
                    result.event = ControlEvent::ButtonPress;
                    break;
                case ControlClass::CheckBox:
                    result.event = ControlEvent::CheckToggle;
                    break;
                case ControlClass::RadioButton:
                    result.event = ControlEvent::RadioPress;
                    break;
                default:
                    break;
            }
            break;
        }
        case NotifyCode::SpinDelta:
            if (message.senderClass == ControlClass::Spin) {
                result.event = ControlEvent::SpinStep;
                result.position = message.spinPosition;
                result.step = message.delta;
            }
            break;
        case NotifyCode::Other:
            break;
    }
    return result;
}

void PageBinding::WriteValue(int ctrlId, int value) {
    context_.Params().SetDataValue(ctrlId, value);
    context_.WriteChangedParams(kTimeoutMs);
    context_.Params().CommitDataValues();
}

void PageBinding::OnEditCommit(int ctrlId) {
    PageControls& controls = Controls();
    if (controls.ClassOf(ctrlId) != ControlClass::Edit) {
        return;
    }
    if (RunFor(kEditCommits, ctrlId, pages, context_)) {
        return;
    }
    const int spinId = controls.SpinOf(ctrlId);
    if (spinId < 0) {
        return;  // a display that buttons write into
    }
    if (Contains(kRoundedGeometry, ctrlId)) {
        pages.imageFormat.RoundGeometryText(ctrlId);
    }
    int min = 0;
    int max = 0;
    if (!controls.SpinRange(spinId, min, max)) {
        return;
    }
    int typed = 0;
    const bool taken = ParseWholeInt(controls.Text(ctrlId), typed) && typed >= min && typed <= max;
    if (taken) {
        controls.SetSpinPosition(spinId, typed);
    }
    const int value = controls.SpinPosition(spinId);
    controls.SetText(ctrlId, std::to_string(value));
    if (!taken) {
        controls.ShowRefusedValue(ctrlId, min, max);
    }
    if (IsDeferredControl(ctrlId)) {
        return;
    }
    WriteValue(ctrlId, value);
    if (Contains(kGeometry, ctrlId)) {
        pages.imageFormat.ReadImageGeometry();
    }
}

void PageBinding::OnSpinStep(int spinId, int position, int step) {
    PageControls& controls = Controls();
    int min = 0;
    int max = 0;
    if (!controls.SpinRange(spinId, min, max)) {
        return;
    }
    const long long wanted = static_cast<long long>(position) + step;
    const int value = static_cast<int>(std::clamp<long long>(wanted, min, std::max(min, max)));
    const int editId = controls.EditOf(spinId);
    if (IsDeferredControl(editId)) {
        if (spinId == userD::kEntrySpin) {
            pages.sequence.ReadSequenceEntry(value);
        }
    } else if (editId > 0) {
        WriteValue(editId, value);
    }
    // The button then moves as it always does.
    controls.SetSpinPosition(spinId, value);
    if (editId > 0) {
        controls.SetText(editId, std::to_string(value));
    }
}

void PageBinding::OnListChange(int ctrlId) {
    if (ctrlId == factoryA::kModelList) {
        return;  // the model is written with its own "Set" button
    }
    RunFor(kListPreSteps, ctrlId, pages, context_);
    if (Contains(kCheckedFormatLists, ctrlId) &&
        !pages.imageFormat.CheckImageFormatChange(ctrlId)) {
        return;
    }
    RunFor(kListSequenceSteps, ctrlId, pages, context_);
    ListChangeGenericSteps(ctrlId);
    RunFor(kListPostSteps, ctrlId, pages, context_);
}

void PageBinding::ListChangeGenericSteps(int ctrlId) {
    StoreShowWrite(context_, ctrlId, !Contains(kSequenceEntryLists, ctrlId));
}

void PageBinding::OnCheckToggle(int ctrlId) {
    WriteValue(ctrlId, Controls().IsChecked(ctrlId) ? 1 : 0);
    RunFor(kCheckPostSteps, ctrlId, pages, context_);
}

void PageBinding::OnButtonPress(int ctrlId) {
    RunFor(kButtons, ctrlId, pages, context_);
}

int PageBinding::GetControlValue(int ctrlId) const {
    return ControlValue(Controls(), ctrlId);
}

void StoreShowWrite(PageContext& context, int ctrlId, bool write) {
    context.Params().SetDataValue(ctrlId, ControlValue(context.Controls(), ctrlId));
    context.ShowChangedParams();
    if (write) {
        context.WriteChangedParams(kTimeoutMs);
    }
    context.Params().CommitDataValues();
}

int ControlValue(const PageControls& controls, int ctrlId) {
    switch (controls.ClassOf(ctrlId)) {
        case ControlClass::Edit:
            return LeadingInt(controls.Text(ctrlId));
        case ControlClass::Spin:
            return controls.SpinPosition(ctrlId);
        case ControlClass::List: {
            const int index = controls.Selection(ctrlId);
            if (index < 0) {
                return -1;
            }
            const int item = controls.ItemValue(ctrlId, index);
            if (Contains(kRawItemValueLists, ctrlId)) {
                return item;
            }
            return item == 0 ? index : item;
        }
        case ControlClass::CheckBox:
        case ControlClass::RadioButton:
            return controls.IsChecked(ctrlId) ? 1 : 0;
        case ControlClass::PushButton:
        case ControlClass::Other:
            break;
    }
    return -1;
}

void PageBinding::ApplySpinRanges() {
    tx::ApplySpinRanges(context_);
}

void ApplySpinRanges(PageContext& context) {
    ParamDatabase& params = context.Params();
    PageControls& controls = context.Controls();
    for (int i = 0; i < params.RowCount(); ++i) {
        const ParamEntry& row = params.Row(i);
        if (row.kind != KindSpin) {
            continue;
        }
        const int spinId = controls.SpinOf(row.ctrlId);
        int min = 0;
        int max = 0;
        if (spinId >= 0 && params.GetDataRange(row.ctrlId, min, max)) {
            controls.SetSpinRange(spinId, min, max);
        }
    }
}

void PageBinding::ApplyEnableRules() {
    pages.acquisition.ApplyExposureModeRule();
    pages.acquisition.ApplyExposureAutoRule();
    pages.acquisition.ApplyGainAutoRule();
}

void PageBinding::InitPageContents() {
    SetupListValues();
    context_.Params().CommitDataValues();
    context_.ShowAllParams();
    pages.imageQuality.ApplyLutSelectorRule();
    pages.imageFormat.RebuildImageFormatLists();
    pages.acquisition.ReadExposureRange();
    ApplySpinRanges();
    pages.imageFormat.ApplyBypassRule();
    pages.imageFormat.ReadVerticalBinning();
    pages.imageFormat.RebuildVideoSendModeList();
    Controls().SetSpinRange(userD::kEntrySpin, 1, 128);
    pages.sequence.ReadSequenceEntry(1);
}

}  // namespace tx
