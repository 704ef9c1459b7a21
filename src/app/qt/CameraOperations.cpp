// The main dialog's operations that move values between the camera, the parameter database and
// the page controls, and the camera-wide actions of the menu and the page buttons.

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

#include "app/qt/CCtrlToolDlg.h"
#include "camera/FlashArea.h"
#include "camera/ParamOperations.h"
#include "camera/ReadPlan.h"
#include "camera/SilenceRule.h"
#include "dialogs/CParameterAreaSelectDialog.h"
#include "model/CommandTable.h"
#include "model/UserBControls.h"
#include "pages/PageBinding.h"
#include "pages/PageControls.h"
#include "pages/qt/CTabSheetDialog.h"
#include "pages/qt/ControlAccess.h"
#include "pages/qt/WidgetControls.h"
#include "protocol/Command.h"
#include "resources/qt/UpDownButton.h"
#include "ui/qt/CProgressBarDialog.h"
#include "ui/qt/ToolServices.h"

namespace tx {
namespace {

using userB::kAlcStatus;
// Timeouts and pauses in milliseconds. Storing all areas uses a longer timeout per area than
// storing one.
constexpr std::uint32_t kStoreTimeoutMs = 8000, kStoreAllTimeoutMs = 10000, kStoreAllPauseMs = 20,
                        kResetTimeoutMs = 5000;

// Checks the radio button at `position` of the group that starts with `first` (the buttons that
// follow it among its siblings) and unchecks the others.
void CheckRadioInGroup(QRadioButton* first, int position) {
    // A button without a parent is its own group, so only position 0 checks it.
    QWidget* parent = first->parentWidget();
    if (parent == nullptr) {
        first->setChecked(position == 0);
        return;
    }
    const QList<QRadioButton*> siblings =
        parent->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
    // Positions count from `first` through the parent's later direct radio children. A position
    // past the end checks none.
    const auto start = std::find(siblings.begin(), siblings.end(), first);
    int index = 0;
    for (auto it = start; it != siblings.end(); ++it, ++index) {
        // Auto-exclusive buttons cannot be unchecked directly, so exclusivity is off while each
        // state is set and then restored.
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
    // Radio groups are a window-system matter; every other class is shown the pages' way.
    if (auto* radio = qobject_cast<QRadioButton*>(FindControl(ctrlId))) {
        // For a radio group, the value is the position of the button to check.
        CheckRadioInGroup(radio, value);
        return true;
    }
    return ShowControlValue(*controls_, ctrlId, value);
}

void CCtrlToolDlg::ShowAllParams() {
    ParamOps().ShowAllParams();
}

void CCtrlToolDlg::ShowChangedParams() {
    ParamOps().ShowChangedParams();
}

bool CCtrlToolDlg::ReadParam(int ctrlId) {
    return ParamOps().ReadParam(ctrlId);
}

void CCtrlToolDlg::ReadAllParams() {
    const bool factoryMode = ControlMode() == 1;
    // The progress counts every readable parameter in factory mode and only the user ones
    // otherwise.
    const int count =
        factoryMode ? Params().CountReadableParams() : Params().CountReadableUserParams();
    CProgressBarDialog& progress = services_.platform.Progress();
    progress.Open(this, QStringLiteral("Now, reading camera settings."));
    SilenceRule silence(Exchange(), services_.core.link, services_.core.status, services_.platform);
    int done = 0;
    for (int rowIndex : FullReadRows(Params(), Model(), factoryMode)) {
        const ParamEntry& row = Params().Row(rowIndex);
        const int ctrlId = row.ctrlId;
        int value = 0;
        // A failed query leaves the stored value unchanged, but the row still counts towards the
        // progress.
        if (Exchange().QueryValue(row.cmdId, value, kExchangeTimeoutMs)) {
            Params().SetDataValue(ctrlId, value);
            binding_->pages.userAFormat.StoreFormatValue(ctrlId, value);
        }
        // The position is a percentage. For example, with 50 rows, after 10 rows done is 1000 and
        // the bar is at 20.
        done += 100;
        progress.SetPos(count > 0 ? done / count : 0);
        services_.platform.PumpMessages();
        // "Cancel", a device that went away or a camera fallen silent: what was read stays read.
        if (Exchange().TransferStopped() || silence.Stopped()) {
            break;
        }
    }
    // Reload reads this and skips the format rules after a silent read.
    readFellSilent_ = silence.Tripped();
    progress.Close();
    // The progress dialog may leave another window active, so the main dialog is brought back to
    // the front.
    if (isVisible() && !isActiveWindow()) {
        activateWindow();
        raise();
    }
}

void CCtrlToolDlg::WriteChangedParams(std::uint32_t timeoutMs) {
    ParamOps().WriteChangedParams(timeoutMs);
}

void CCtrlToolDlg::ReloadAll() {
    BusyScope busy(*this);
    // All windows stay disabled from model identification to page derivation, so no input
    // interleaves with the exchange.
    services_.windows.EnableAll(false);
    Model().Identify();
    binding_->pages.factoryA.FillCameraModelList();
    ApplyModelLayout();
    ReadAllParams();
    ShowAllParams();
    Params().CommitDataValues();
    WriteChangedParams(kExchangeTimeoutMs);
    Params().CommitDataValues();
    DerivePages();
    services_.windows.EnableAll(true);
}

void CCtrlToolDlg::Reload() {
    ReloadAll();
    // When the camera fell silent during the read, the bypass rule and the vertical binning read
    // are skipped.
    if (readFellSilent_) {
        return;
    }
    binding_->pages.userAFormat.ApplyBypassRule();
    binding_->pages.userAFormat.ReadVerticalBinning();
}

int CCtrlToolDlg::ChooseFlashArea(int mode) {
    CParameterAreaSelectDialog dialog(this, mode, services_);
    if (dialog.DoModal() != QDialog::Accepted) {
        return -1;
    }
    const int area = dialog.AreaCode();
    // A cancelled dialog or an area outside 0..3 gives -1, and callers then do nothing.
    if (area < 0 || area > 3) {
        services_.platform.MessageBox("Selected invalid area !", {}, MsgIcon::Stop, MsgButtons::Ok);
        return -1;
    }
    return area;
}

void CCtrlToolDlg::LoadSettings() {
    const int area = ChooseFlashArea(CParameterAreaSelectDialog::ModeLoad);
    if (area >= 0 && LoadFlashArea(Exchange(), area, kExchangeTimeoutMs)) {
        ReloadAll();
    }
}

void CCtrlToolDlg::StoreSettings() {
    const int area = ChooseFlashArea(CParameterAreaSelectDialog::ModeStore);
    if (area < 0) {
        return;
    }
    if (StoreFlashArea(Exchange(), area, kStoreTimeoutMs)) {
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
    // Areas are stored from 3 down to 0 with a pause before each. A failure does not stop the
    // rest, and one message reports the outcome of all four.
    for (int area = 3; area >= 0; --area) {
        services_.clock.SleepMs(kStoreAllPauseMs);
        if (!StoreFlashArea(Exchange(), area, kStoreAllTimeoutMs)) {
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
    // The dialog closes only after the camera accepted the reset; a failed send leaves it open.
    if (!Exchange().WriteValue(cmd::CRS00, 1, kResetTimeoutMs)) {
        services_.platform.MessageBox("Failed sending \"Camera Reset Command\".", {}, MsgIcon::Stop,
                                      MsgButtons::Ok);
        return;
    }
    closeWithoutConfirm = 1;
    close();
}

void CCtrlToolDlg::ReadAlcStatus() {
    int status = 0;
    if (!Exchange().QueryLine(Command::FormatQuery(cmd::ALCST, true), status, kExchangeTimeoutMs,
                              true)) {
        return;
    }
    // Status values 0..3 pick a text; any other value blanks the control.
    static const char* const kStatusTexts[] = {"OFF", "AIC", "ASC", "AGC"};
    const QString text =
        status >= 0 && status <= 3 ? QString::fromLatin1(kStatusTexts[status]) : QString();
    SetWidgetText(FindControl(kAlcStatus), text);
}

}  // namespace tx
