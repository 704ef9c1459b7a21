// The main dialog's operations that move values between the camera, the parameter database and
// the page controls, and the camera-wide actions of the menu and the page buttons.

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

#include "app/core/ReadPlan.h"
#include "app/qt/CCtrlToolDlg.h"
#include "app/qt/ToolServices.h"
#include "dialogs/CParameterAreaSelectDialog.h"
#include "dialogs/CProgressBarDialog.h"
#include "pages/CTabSheetDialog.h"
#include "pages/ControlAccess.h"
#include "resources/qt/UpDownButton.h"

namespace tx {
namespace {

constexpr int kCtrlTapGeometry = 2049, kCtrlBitAllocation = 1980, kCtrlClock = 4910,
              kCtrlBypass = 4923, kCtrlModelList = 2548, kCtrlAlcStatus = 2565;
constexpr int kCmdARMIN = 545, kCmdPEMIN = 546;
constexpr std::uint32_t kStoreTimeoutMs = 8000, kStoreAllTimeoutMs = 10000, kStoreAllPauseMs = 20,
                        kResetTimeoutMs = 5000;

// Checks the radio button at `position` of the group that starts with `first` (the buttons that
// follow it among its siblings) and unchecks the others.
void CheckRadioInGroup(QRadioButton* first, int position) {
    QWidget* parent = first->parentWidget();
    if (parent == nullptr) {
        first->setChecked(position == 0);
        return;
    }
    const QList<QRadioButton*> siblings =
        parent->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
    const auto start = std::find(siblings.begin(), siblings.end(), first);
    int index = 0;
    for (auto it = start; it != siblings.end(); ++it, ++index) {
        const bool exclusive = (*it)->autoExclusive();
        (*it)->setAutoExclusive(false);
        (*it)->setChecked(index == position);
        (*it)->setAutoExclusive(exclusive);
    }
}

}  // namespace

QWidget* CCtrlToolDlg::FindControl(int ctrlId) const {
    for (CTabSheetDialog* page : pages_) {
        if (QWidget* control = page->Control(ctrlId)) {
            return control;
        }
    }
    auto own = ownControls_.find(ctrlId);
    return own != ownControls_.end() ? own->second.data() : nullptr;
}

bool CCtrlToolDlg::ShowParam(int ctrlId, int value) {
    QWidget* control = FindControl(ctrlId);
    if (control == nullptr) {
        return false;
    }
    switch (ClassOf(control)) {
        case ControlClass::Edit: {
            static_cast<QLineEdit*>(control)->setText(QString::number(value));
            // The field's up-down button counts from what the field shows.
            if (auto* spin = qobject_cast<UpDownButton*>(FindControl(SpinIdOf(ctrlId)))) {
                spin->SetPosition(value);
            }
            return true;
        }
        case ControlClass::Spin: {
            auto* spin = static_cast<UpDownButton*>(control);
            spin->SetPosition(value);
            if (QLineEdit* buddy = spin->Buddy()) {
                buddy->setText(QString::number(value));
            }
            return true;
        }
        case ControlClass::List: {
            auto* combo = static_cast<QComboBox*>(control);
            int index = FindItemValue(combo, value);
            if (index < 0) {
                index = value >= 0 && value < combo->count() ? value : -1;
            }
            combo->setCurrentIndex(index);
            return true;
        }
        case ControlClass::CheckBox:
            static_cast<QCheckBox*>(control)->setChecked(value != 0);
            return true;
        case ControlClass::RadioButton:
            CheckRadioInGroup(static_cast<QRadioButton*>(control), value);
            return true;
        case ControlClass::PushButton:
        case ControlClass::Other:
            break;
    }
    return false;
}

void CCtrlToolDlg::ShowAllParams() {
    for (int i = 0; i < Params().RowCount(); ++i) {
        const ParamEntry& row = Params().Row(i);
        ShowParam(row.ctrlId, row.value);
    }
}

void CCtrlToolDlg::ShowChangedParams() {
    for (int i = 0; i < Params().RowCount(); ++i) {
        const ParamEntry& row = Params().Row(i);
        if (row.value != row.prevValue) {
            ShowParam(row.ctrlId, row.value);
        }
    }
}

bool CCtrlToolDlg::ReadParam(int ctrlId) {
    const int cmdId = Params().ToCmdId(ctrlId);
    int value = 0;
    if (Cmd().QueryValue(cmdId, value, kExchangeTimeoutMs)) {
        Params().SetDataValue(ctrlId, value);
        ShowParam(ctrlId, value);
    }
    return true;
}

bool CCtrlToolDlg::IsCommandSupported(int cmdId) const {
    return tx::IsCommandSupported(Model(), cmdId);
}

void CCtrlToolDlg::ReadAllParams() {
    const bool factoryMode = ControlMode() == 1;
    const int count =
        factoryMode ? Params().CountReadableParams() : Params().CountReadableUserParams();
    CProgressBarDialog& progress = services_.platform.Progress();
    progress.Open(this, QStringLiteral("Now, reading camera settings."));
    int done = 0;
    for (int rowIndex : FullReadRows(Params(), Model(), factoryMode)) {
        const ParamEntry& row = Params().Row(rowIndex);
        const int ctrlId = row.ctrlId;
        int value = 0;
        if (Cmd().QueryValue(row.cmdId, value, kExchangeTimeoutMs)) {
            Params().SetDataValue(ctrlId, value);
            switch (ctrlId) {
                case kCtrlTapGeometry:
                    m_SensorDigitizationTap = value;
                    break;
                case kCtrlBitAllocation:
                    m_BitAllocation = value;
                    break;
                case kCtrlClock:
                    m_SensClkFreq = value;
                    break;
                case kCtrlBypass:
                    m_VideoBypass = value;
                    break;
                default:
                    break;
            }
        }
        done += 100;
        progress.SetPos(count > 0 ? done / count : 0);
        services_.platform.PumpMessages();
        // "Cancel", or a device that went away: what was read stays read.
        if (Cmd().TransferStopped()) {
            break;
        }
    }
    progress.Close();
    if (isVisible() && !isActiveWindow()) {
        activateWindow();
        raise();
    }
}

void CCtrlToolDlg::WriteChangedParams(std::uint32_t timeoutMs) {
    for (int i = 0; i < Params().RowCount(); ++i) {
        const ParamEntry& row = Params().Row(i);
        if (row.value == row.prevValue) {
            continue;
        }
        const int ctrlId = row.ctrlId;
        const int cmdId = row.cmdId;
        // The two minimum limits are read-only in the camera.
        if (cmdId != kCmdARMIN && cmdId != kCmdPEMIN &&
            !Cmd().WriteValue(cmdId, row.value, timeoutMs)) {
            return;
        }
        int value = 0;
        if (Cmd().QueryValue(cmdId, value, kExchangeTimeoutMs)) {
            Params().SetDataValue(ctrlId, value);
            ShowParam(ctrlId, value);
        }
    }
}

void CCtrlToolDlg::FillCameraModelList() {
    auto* list = qobject_cast<QComboBox*>(FindControl(kCtrlModelList));
    if (list == nullptr) {
        return;
    }
    list->clear();
    const int model = Model().modelIndex;
    if (model <= 3) {
        list->addItems({QStringLiteral("TX-3860M-NRLX"), QStringLiteral("TX-3860C-NRLX"),
                        QStringLiteral("TX-7340M-NRLX"), QStringLiteral("TX-7340C-NRLX")});
    } else if (model <= 5) {
        list->addItems({QStringLiteral("TX-7340M-NRLX-1"), QStringLiteral("TX-7340C-NRLX-1")});
    } else {
        list->addItems(
            {QStringLiteral("TX-3860M-NRLX-AUX1"), QStringLiteral("TX-3860C-NRLX-AUX1")});
    }
    list->setCurrentIndex(-1);
}

void CCtrlToolDlg::ReloadAll() {
    BusyScope busy(*this);
    services_.windows.EnableAll(false);
    Model().Identify();
    FillCameraModelList();
    ApplyModelLayout();
    ReadAllParams();
    ShowAllParams();
    Params().CommitDataValues();
    WriteChangedParams(kExchangeTimeoutMs);
    Params().CommitDataValues();
    ShowAllParams();
    ApplyEnableRules();
    services_.windows.EnableAll(true);
}

void CCtrlToolDlg::Reload() {
    ReloadAll();
    ApplyBypassRule();
    ReadVerticalBinning();
}

int CCtrlToolDlg::ChooseFlashArea(int mode) {
    CParameterAreaSelectDialog dialog(this, mode, services_);
    if (dialog.DoModal() != QDialog::Accepted) {
        return -1;
    }
    const int area = dialog.AreaCode();
    if (area < 0 || area > 3) {
        services_.platform.MessageBox("Selected invalid area !", {}, MsgIcon::Stop, MsgButtons::Ok);
        return -1;
    }
    return area;
}

void CCtrlToolDlg::LoadSettings() {
    const int area = ChooseFlashArea(CParameterAreaSelectDialog::ModeLoad);
    if (area >= 0 && Cmd().WriteValue(cmd::LD, area, kExchangeTimeoutMs)) {
        ReloadAll();
    }
}

void CCtrlToolDlg::StoreSettings() {
    const int area = ChooseFlashArea(CParameterAreaSelectDialog::ModeStore);
    if (area < 0) {
        return;
    }
    const bool stored = area == 0 ? Cmd().WriteValue(cmd::SA00, 0, kStoreTimeoutMs)
                                  : Cmd().WriteValue(cmd::SA, area, kStoreTimeoutMs);
    if (stored) {
        services_.platform.MessageBox("Completed saving current setting data !", {},
                                      MsgIcon::Information, MsgButtons::Ok);
    }
}

void CCtrlToolDlg::StoreAll() {
    if (services_.platform.MessageBox("Are you sure you want to overwrite into all EEPROM areas?",
                                      {}, MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes) {
        return;
    }
    int failures = 0;
    for (int area = 3; area >= 0; --area) {
        services_.clock.SleepMs(kStoreAllPauseMs);
        const bool stored = area != 0 ? Cmd().WriteValue(cmd::SA, area, kStoreAllTimeoutMs)
                                      : Cmd().WriteValue(cmd::SA00, 0, kStoreAllTimeoutMs);
        if (!stored) {
            ++failures;
        }
    }
    if (failures > 0) {
        services_.platform.MessageBox("Couldn't store current setting data!", {},
                                      MsgIcon::Exclamation, MsgButtons::Ok);
    } else {
        services_.platform.MessageBox("Completed to store current setting data!", {},
                                      MsgIcon::Information, MsgButtons::Ok);
    }
}

void CCtrlToolDlg::CameraReset() {
    if (!Cmd().WriteValue(cmd::CRS00, 1, kResetTimeoutMs)) {
        services_.platform.MessageBox("Failed sending \"Camera Reset Command\".", {}, MsgIcon::Stop,
                                      MsgButtons::Ok);
        return;
    }
    closeWithoutConfirm = 1;
    close();
}

void CCtrlToolDlg::ReadAlcStatus() {
    int status = 0;
    if (!Cmd().QueryLine("ALCST?\r\n", status, kExchangeTimeoutMs, true)) {
        return;
    }
    static const char* const kStatusTexts[] = {"OFF", "AIC", "ASC", "AGC"};
    const QString text =
        status >= 0 && status <= 3 ? QString::fromLatin1(kStatusTexts[status]) : QString();
    SetWidgetText(FindControl(kCtrlAlcStatus), text);
}

}  // namespace tx
