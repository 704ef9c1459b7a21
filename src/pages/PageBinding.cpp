// The binding shared by all pages: a change of a page control is stored in the parameter
// database, written to the camera at once, read back and shown. The pages' own rules hook in
// before and after these generic steps.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <functional>
#include <utility>

#include "app/qt/CCtrlToolDlg.h"
#include "app/qt/ToolServices.h"
#include "pages/CTabSheetDialog.h"
#include "pages/ControlAccess.h"
#include "resources/qt/UpDownButton.h"

namespace tx {
namespace {

constexpr std::uint32_t kTimeoutMs = CCtrlToolDlg::kExchangeTimeoutMs;

// Edit fields that hold an index, an address or a value until a button or the sequence write
// uses it; they are never sent when they change.
constexpr int kDeferredControls[] = {
    2056, 2062, 2072, 2074,                          // white blemish addresses
    4603, 4605, 4609, 4611, 4616, 4618,              // LUT index and data
    2094, 2096, 2098, 2100, 4894, 4896, 4900, 4902,  // factory blemish addresses
    5079, 5081, 5083, 5085, 5087, 5089, 5091, 5093, 5095, 5100, 5102, 5104,  // sequence entry
};

// Lists whose item values are sent as they are, 0 included.
constexpr int kRawItemValueLists[] = {1980, 2049, 4910, 5097, 5098, 5099};

// The sequence entry lists are stored on change but only sent with the whole entry.
bool IsSequenceEntryList(int ctrlId) {
    return ctrlId == 5097 || ctrlId == 5098 || ctrlId == 5099;
}

bool Contains(const int* first, const int* last, int value) {
    return std::find(first, last, value) != last;
}

struct ButtonAction {
    int ctrlId;
    std::function<void(CCtrlToolDlg&, int)> action;
};

template <void (CCtrlToolDlg::*Action)()>
void Plain(CCtrlToolDlg& dialog, int) {
    (dialog.*Action)();
}

template <void (CCtrlToolDlg::*Action)(int)>
void WithId(CCtrlToolDlg& dialog, int ctrlId) {
    (dialog.*Action)(ctrlId);
}

const std::vector<ButtonAction>& ButtonTable() {
    using D = CCtrlToolDlg;
    static const std::vector<ButtonAction> table = {
        // page "User A"
        {2598, Plain<&D::SoftTrigger>},
        {5113, WithId<&D::ReadMinimumLimit>},
        {5114, WithId<&D::ReadMinimumLimit>},
        {2070, Plain<&D::ReadTemperature>},
        // page "User B"
        {2047, Plain<&D::RecalibrateShading>},
        {2051, Plain<&D::RecalibrateWhite>},
        {2146, WithId<&D::ReadTableEntry>},
        {2068, WithId<&D::WriteTableEntry>},
        {2147, WithId<&D::ReadTableEntry>},
        {2069, WithId<&D::WriteTableEntry>},
        {4916, WithId<&D::ReadCompensationNumber>},
        {4607, WithId<&D::ReadTableEntry>},
        {4608, WithId<&D::WriteTableEntry>},
        {4613, WithId<&D::ReadTableEntry>},
        {4614, WithId<&D::WriteTableEntry>},
        {4620, WithId<&D::ReadTableEntry>},
        {4621, WithId<&D::WriteTableEntry>},
        {2214, Plain<&D::OpenLutTable>},
        {2564, Plain<&D::ReadAlcStatus>},
        // page "User C"
        {5116, WithId<&D::ResetCounter>},
        {5121, WithId<&D::ResetCounter>},
        {5126, WithId<&D::ResetCounter>},
        {5119, WithId<&D::ReadCounter>},
        {5124, WithId<&D::ReadCounter>},
        {5129, WithId<&D::ReadCounter>},
        // page "User D"
        {4906, Plain<&D::ReadSequenceIndex>},
        {4908, Plain<&D::ResetSequencer>},
        {5106, Plain<&D::WriteSequenceEntry>},
        // pages "User D" and "Factory A"
        {1018, Plain<&D::CameraReset>},
        // page "Factory A"
        {1105, Plain<&D::StoreAll>},
        {1016, Plain<&D::ShowTerminal>},
        {1020, Plain<&D::WriteCameraModelId>},
        {2299, WithId<&D::RecalibrateBlemish>},
        {4891, WithId<&D::RecalibrateBlemish>},
        {2151, WithId<&D::WriteTableEntry>},
        {2152, WithId<&D::ReadTableEntry>},
        {2153, WithId<&D::WriteTableEntry>},
        {2154, WithId<&D::ReadTableEntry>},
        {4898, WithId<&D::WriteTableEntry>},
        {4899, WithId<&D::ReadTableEntry>},
        {4904, WithId<&D::WriteTableEntry>},
        {4905, WithId<&D::ReadTableEntry>},
        {4918, WithId<&D::ReadCompensationNumber>},
        {4920, WithId<&D::ReadCompensationNumber>},
        {4934, Plain<&D::ReadXmlVersion>},
    };
    return table;
}

}  // namespace

bool CCtrlToolDlg::IsDeferredControl(int ctrlId) {
    return Contains(std::begin(kDeferredControls), std::end(kDeferredControls), ctrlId);
}

int CCtrlToolDlg::SpinIdOf(int editId) const {
    QWidget* edit = FindControl(editId);
    if (ClassOf(edit) != ControlClass::Edit) {
        return -1;
    }
    const QVariant spin = edit->property("spinId");
    return spin.isValid() ? spin.toInt() : -1;
}

void CCtrlToolDlg::HandleControlMessage(const ControlMessage& message) {
    if (Busy()) {
        return;
    }
    const ClassifiedEvent e = ClassifyControlMessage(message);
    if (e.event == ControlEvent::None) {
        return;
    }
    BusyScope busy(*this);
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

ClassifiedEvent CCtrlToolDlg::ClassifyControlMessage(const ControlMessage& message) const {
    ClassifiedEvent result;
    result.ctrlId = message.ctrlId;
    const ControlClass senderClass = ClassOf(message.sender);
    switch (message.code) {
        case NotifyCode::FocusLost:
            if (senderClass == ControlClass::Edit) {
                result.event = ControlEvent::EditCommit;
            }
            break;
        case NotifyCode::SelectionChanged:
            if (senderClass == ControlClass::List) {
                result.event = ControlEvent::ListChange;
            }
            break;
        case NotifyCode::Clicked: {
            const bool fromButton = senderClass == ControlClass::PushButton ||
                                    senderClass == ControlClass::CheckBox ||
                                    senderClass == ControlClass::RadioButton;
            if (message.sender == nullptr || !fromButton) {
                break;
            }
            // Ids used on two pages resolve to the earlier page's control, whose style decides.
            switch (ClassOf(FindControl(message.ctrlId))) {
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
            if (senderClass == ControlClass::Spin) {
                result.event = ControlEvent::SpinStep;
                result.position = static_cast<const UpDownButton*>(message.sender)->Position();
                result.step = message.delta;
            }
            break;
        case NotifyCode::Other:
            break;
    }
    return result;
}

void CCtrlToolDlg::OnEditCommit(int ctrlId) {
    auto* edit = qobject_cast<QLineEdit*>(FindControl(ctrlId));
    if (edit == nullptr) {
        return;
    }
    switch (ctrlId) {
        case 5079:
            OnSequenceEntryNumberCommit();
            return;
        case 5085:
        case 5087:
        case 5089:
        case 5091:
            LimitSequenceGeometry(ctrlId);
            return;
        default:
            break;
    }
    const int spinId = SpinIdOf(ctrlId);
    if (spinId < 0) {
        return;  // a display that buttons write into
    }
    if (ctrlId == 1982 || ctrlId == 4598) {
        RoundGeometryText(ctrlId);
    }
    auto* spin = qobject_cast<UpDownButton*>(FindControl(spinId));
    if (spin == nullptr) {
        return;
    }
    int typed = 0;
    if (ParseWholeInt(edit->text(), typed) && typed >= spin->Minimum() &&
        typed <= spin->Maximum()) {
        spin->SetPosition(typed);
    }
    const int value = spin->Position();
    edit->setText(QString::number(value));
    if (IsDeferredControl(ctrlId)) {
        return;
    }
    Params().SetDataValue(ctrlId, value);
    WriteChangedParams(kTimeoutMs);
    Params().CommitDataValues();
    if (ctrlId == 1982 || ctrlId == 1984 || ctrlId == 4598 || ctrlId == 4600) {
        ReadImageGeometry();
    }
}

void CCtrlToolDlg::OnSpinStep(int spinId, int position, int step) {
    auto* spin = qobject_cast<UpDownButton*>(FindControl(spinId));
    if (spin == nullptr) {
        return;
    }
    const long long wanted = static_cast<long long>(position) + step;
    const int value = static_cast<int>(
        std::clamp<long long>(wanted, spin->Minimum(), std::max(spin->Minimum(), spin->Maximum())));
    QLineEdit* buddy = spin->Buddy();
    const int editId = buddy != nullptr ? CtrlIdOf(buddy) : 0;
    if (IsDeferredControl(editId)) {
        if (spinId == 5080) {
            ReadSequenceEntry(value);
        }
    } else if (editId > 0) {
        Params().SetDataValue(editId, value);
        WriteChangedParams(kTimeoutMs);
        Params().CommitDataValues();
    }
    // The button then moves as it always does.
    spin->SetPosition(value);
    if (buddy != nullptr) {
        buddy->setText(QString::number(value));
    }
}

void CCtrlToolDlg::OnListChange(int ctrlId) {
    if (ctrlId == 2548) {
        return;  // the model is written with its own "Set" button
    }
    switch (ctrlId) {
        case 1942:
            OnExposureModeChanging();
            break;
        case 2015:
            ApplyLutSelectorRule();
            break;
        case 2241:
            OnWhiteBalanceChanging();
            break;
        case 4624:
            ApplyExposureAutoRule();
            break;
        case 4625:
            ApplyGainAutoRule();
            break;
        case 4970:
            ReadVerticalBinning();
            break;
        default:
            break;
    }
    if ((ctrlId == 2049 || ctrlId == 1980 || ctrlId == 4910 || ctrlId == 4923) &&
        !CheckImageFormatChange(ctrlId)) {
        return;
    }
    if (ctrlId == 5097 || ctrlId == 5098) {
        AdjustSequenceBinning(ctrlId);
    } else if (ctrlId == 5176) {
        ApplySequencerSwitch();
    }
    ListChangeGenericSteps(ctrlId);
    switch (ctrlId) {
        case 1980:
        case 2049:
        case 4910:
            AfterImageFormatChange();
            break;
        case 4923:
            AfterBypassChange();
            break;
        case 1942:
            AfterExposureModeChange();
            break;
        case 4602:
            AfterVideoSendModeChange();
            break;
        default:
            break;
    }
}

void CCtrlToolDlg::ListChangeGenericSteps(int ctrlId) {
    Params().SetDataValue(ctrlId, GetControlValue(ctrlId));
    ShowChangedParams();
    if (!IsSequenceEntryList(ctrlId)) {
        WriteChangedParams(kTimeoutMs);
    }
    Params().CommitDataValues();
}

void CCtrlToolDlg::OnCheckToggle(int ctrlId) {
    auto* box = qobject_cast<QCheckBox*>(FindControl(ctrlId));
    const int value = box != nullptr && box->isChecked() ? 1 : 0;
    Params().SetDataValue(ctrlId, value);
    WriteChangedParams(kTimeoutMs);
    Params().CommitDataValues();
    if (ctrlId == 4626) {
        ApplyAreaSelectAll(AreaAlc);
    } else if (ctrlId == 4627) {
        ApplyAreaSelectAll(AreaAwb);
    }
}

void CCtrlToolDlg::OnButtonPress(int ctrlId) {
    for (const ButtonAction& entry : ButtonTable()) {
        if (entry.ctrlId == ctrlId) {
            entry.action(*this, ctrlId);
            return;
        }
    }
}

int CCtrlToolDlg::GetControlValue(int ctrlId) const {
    QWidget* control = FindControl(ctrlId);
    switch (ClassOf(control)) {
        case ControlClass::Edit:
            return LeadingInt(static_cast<QLineEdit*>(control)->text());
        case ControlClass::Spin:
            return static_cast<UpDownButton*>(control)->Position();
        case ControlClass::List: {
            auto* combo = static_cast<QComboBox*>(control);
            const int index = combo->currentIndex();
            if (index < 0) {
                return -1;
            }
            const int item = ItemValue(combo, index);
            if (Contains(std::begin(kRawItemValueLists), std::end(kRawItemValueLists), ctrlId)) {
                return item;
            }
            return item == 0 ? index : item;
        }
        case ControlClass::CheckBox:
        case ControlClass::RadioButton:
            return static_cast<QAbstractButton*>(control)->isChecked() ? 1 : 0;
        case ControlClass::PushButton:
        case ControlClass::Other:
            break;
    }
    return -1;
}

void CCtrlToolDlg::ApplySpinRanges() {
    for (int i = 0; i < Params().RowCount(); ++i) {
        const ParamEntry& row = Params().Row(i);
        if (row.kind != KindSpin) {
            continue;
        }
        const int ctrlId = row.ctrlId;
        auto* spin = qobject_cast<UpDownButton*>(FindControl(SpinIdOf(ctrlId)));
        int min = 0;
        int max = 0;
        if (spin != nullptr && Params().GetDataRange(ctrlId, min, max)) {
            spin->SetRange(min, max);
        }
    }
}

void CCtrlToolDlg::ApplyEnableRules() {
    ApplyExposureModeRule();
    ApplyExposureAutoRule();
    ApplyGainAutoRule();
}

void CCtrlToolDlg::InitPageContents() {
    SetupListValues();
    Params().CommitDataValues();
    ShowAllParams();
    ApplyLutSelectorRule();
    RebuildImageFormatLists();
    ReadExposureRange();
    ApplySpinRanges();
    ApplyBypassRule();
    ReadVerticalBinning();
    RebuildVideoSendModeList();
    if (auto* sequenceIndex = qobject_cast<UpDownButton*>(FindControl(5080))) {
        sequenceIndex->SetRange(1, 128);
    }
    ReadSequenceEntry(1);
}

}  // namespace tx
