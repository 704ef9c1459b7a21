// The main dialog's menu: each command by its id, and the commands whose dialogs and files come
// with their own code.

#include "app/qt/CCtrlToolDlg.h"
#include "app/qt/PageInput.h"
#include "dialogs/CAboutDialog.h"
#include "dialogs/CCameraIdDialog.h"
#include "dialogs/CUserIdDialog.h"
#include "files/qt/FileFlows.h"
#include "lut/qt/LutEditors.h"
#include "resources/DialogTemplate.h"
#include "resources/MenuIds.h"
#include "ui/qt/ToolServices.h"

namespace tx {

void CCtrlToolDlg::OnMenuCommand(int commandId) {
    if (commandId == menu::kExit) {
        close();  // asks first, outside any operation
        return;
    }
    input_->CommitTypedValue();
    BusyScope busy(*this);
    switch (commandId) {
        case menu::kOpen:
            OpenSettingsFile();
            break;
        case menu::kSaveAllData:
            SaveAllData();
            break;
        case menu::kSaveShippingData:
            SaveShippingData();
            break;
        case menu::kCompareWithFile:
            CompareWithFile();
            break;
        case menu::kReload:
            operations_->Reload();
            break;
        case menu::kLoadSettings:
            operations_->LoadSettings();
            break;
        case menu::kStoreSettings:
            operations_->StoreSettings();
            break;
        case menu::kEditUserId:
            EditUserId();
            break;
        case menu::kEditCameraId:
            EditCameraId();
            break;
        case menu::kOpenLutFile:
            OpenLutFile();
            break;
        case menu::kSaveLutFile:
            SaveLutFile();
            break;
        case menu::kLoadAllLut:
            LoadAllLutTables();
            break;
        case menu::kAbout:
            ShowAbout();
            break;
        case menu::kOpenCommunication:
            ShowCommunicationDialog();
            break;
        case menu::kOpenSequence:
            OpenSequenceFile();
            break;
        case menu::kSaveSequence:
            SaveSequenceFile();
            break;
        default:
            break;
    }
}

void CCtrlToolDlg::OpenSettingsFile() {
    fileFlows_->OpenSettingsFile();
}

void CCtrlToolDlg::SaveAllData() {
    fileFlows_->SaveAllData();
}

void CCtrlToolDlg::SaveShippingData() {
    fileFlows_->SaveShippingData();
}

void CCtrlToolDlg::CompareWithFile() {
    fileFlows_->CompareWithFile();
}

void CCtrlToolDlg::OpenLutFile() {
    fileFlows_->OpenLutFile();
}

void CCtrlToolDlg::SaveLutFile() {
    fileFlows_->SaveLutFile();
}

void CCtrlToolDlg::LoadAllLutTables() {
    tx::LoadAllLutTables(LutEditors(), Model(), services_.platform, services_.clock);
}

void CCtrlToolDlg::OpenSequenceFile() {
    fileFlows_->OpenSequenceFile();
}

void CCtrlToolDlg::SaveSequenceFile() {
    fileFlows_->SaveSequenceFile();
}

void CCtrlToolDlg::EditUserId() {
    CUserIdDialog(services_, this).DoModal();
}

void CCtrlToolDlg::EditCameraId() {
    CCameraIdDialog(services_, this).DoModal();
}

void CCtrlToolDlg::ShowAbout() {
    CAboutDialog(services_, this).DoModal();
}

}  // namespace tx
