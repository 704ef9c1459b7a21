/*
 * Runs a main-menu command by its id. Exit only closes the dialog. Every other id first commits
 * the value being typed, then runs inside a busy scope. The matching entry of a fixed table then
 * calls the file flows, the camera operations, a LUT helper or a modal dialog. An id that is not
 * in the table does nothing beyond the commit.
 */
#include "app/qt/MenuCommands.h"

#include "app/qt/CCtrlToolDlg.h"
#include "app/qt/PageInput.h"
#include "app/qt/QuitGuard.h"
#include "camera/CameraOperations.h"
#include "dialogs/CAboutDialog.h"
#include "dialogs/CCameraIdDialog.h"
#include "dialogs/CCommunicationDialog.h"
#include "dialogs/CUserIdDialog.h"
#include "files/qt/FileFlows.h"
#include "lut/qt/LutEditors.h"
#include "resources/MenuIds.h"
#include "ui/qt/ToolServices.h"

namespace tx {
namespace {

using Action = void (*)(CCtrlToolDlg& dialog, FileFlows& files);

// One table row: a menu id and a plain function pointer, so the table can be constexpr.
struct MenuEntry {
    int id;
    Action run;
};

// Searched in order, so the first row with an id wins.
constexpr MenuEntry kCommands[] = {
    {menu::kOpen, [](CCtrlToolDlg&, FileFlows& files) { files.OpenSettingsFile(); }},
    {menu::kSaveAllData, [](CCtrlToolDlg&, FileFlows& files) { files.SaveAllData(); }},
    {menu::kSaveShippingData, [](CCtrlToolDlg&, FileFlows& files) { files.SaveShippingData(); }},
    {menu::kCompareWithFile, [](CCtrlToolDlg&, FileFlows& files) { files.CompareWithFile(); }},
    {menu::kReload, [](CCtrlToolDlg& dialog, FileFlows&) { dialog.Operations().Reload(); }},
    {menu::kLoadSettings,
     [](CCtrlToolDlg& dialog, FileFlows&) { dialog.Operations().LoadSettings(); }},
    {menu::kStoreSettings,
     [](CCtrlToolDlg& dialog, FileFlows&) { dialog.Operations().StoreSettings(); }},
    {menu::kEditUserId,
     [](CCtrlToolDlg& dialog, FileFlows&) { CUserIdDialog(dialog.Services(), &dialog).DoModal(); }},
    {menu::kEditCameraId,
     [](CCtrlToolDlg& dialog, FileFlows&) {
         // Modal dialogs are built on the stack with the main dialog as parent and are gone once
         // DoModal returns.
         CCameraIdDialog(dialog.Services(), &dialog).DoModal();
     }},
    {menu::kOpenLutFile, [](CCtrlToolDlg&, FileFlows& files) { files.OpenLutFile(); }},
    {menu::kSaveLutFile, [](CCtrlToolDlg&, FileFlows& files) { files.SaveLutFile(); }},
    {menu::kLoadAllLut,
     [](CCtrlToolDlg& dialog, FileFlows&) {
         ToolServices& services = dialog.Services();
         // Reads every LUT table through the command link into the model and the editors.
         LoadAllLutTables(dialog.LutEditors(), services.core.model, services.platform,
                          services.core.command);
     }},
    {menu::kAbout,
     [](CCtrlToolDlg& dialog, FileFlows&) { CAboutDialog(dialog.Services(), &dialog).DoModal(); }},
    {menu::kOpenCommunication,
     [](CCtrlToolDlg& dialog, FileFlows&) {
         // The communication dialog may be absent, and then nothing happens. showNormal brings it
         // back from a minimized state before raise puts it in front.
         if (CCommunicationDialog* communication = dialog.CommunicationDialog()) {
             communication->showNormal();
             communication->raise();
         }
     }},
    {menu::kOpenSequence, [](CCtrlToolDlg&, FileFlows& files) { files.OpenSequenceFile(); }},
    {menu::kSaveSequence, [](CCtrlToolDlg&, FileFlows& files) { files.SaveSequenceFile(); }},
};

}  // namespace

void MenuCommands::Run(int commandId) {
    if (commandId == menu::kExit) {
        // Exit comes before the commit and the busy scope, so the question on close is asked
        // outside any operation.
        dialog_.close();  // asks first, outside any operation
        return;
    }
    // The typed value is committed first, so the command sees what was typed.
    dialog_.Input().CommitTypedValue();
    const QuitGuard::BusyScope busy(dialog_.Quit());
    for (const MenuEntry& command : kCommands) {
        if (command.id == commandId) {
            command.run(dialog_, files_);
            return;
        }
    }
}

}  // namespace tx
