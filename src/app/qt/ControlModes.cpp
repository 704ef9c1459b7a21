/*
 * Shows and switches the control mode kept in CoreServices. Apply rebuilds the tabs, sets the
 * Utility menu, writes pending parameters and refreshes the communication dialog's factory
 * controls. Toggle flips the mode, applies it and reloads when the camera answers.
 */
#include "app/qt/ControlModes.h"
#include "app/qt/ModeTabs.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/qt/CCtrlToolDlg.h"
#include "app/qt/QuitGuard.h"
#include "camera/CameraOperations.h"
#include "dialogs/CCommunicationDialog.h"
#include "model/CommandTable.h"
#include "ui/qt/ToolServices.h"

namespace tx {
namespace {
constexpr std::uint32_t kModeQueryTimeoutMs = 2500;
}  // namespace

void ControlModes::Apply() {
    CoreServices& core = dialog_.Services().core;
    // Mode 1 is factory; any other value gives the user menu state.
    const bool factory = core.ControlMode() == 1;
    dialog_.Tabs().Rebuild();
    if (QAction* utility = dialog_.UtilityMenu()) {
        utility->setEnabled(factory);
        // The popup's own state: enabling the window again (after a reload) would otherwise
        // enable the popup and with it its entry in the menu bar.
        if (QMenu* popup = utility->menu()) {
            popup->setEnabled(factory);
        }
    }
    if (QMenuBar* menuBar = dialog_.MenuBar()) {
        menuBar->update();
    }
    // Pending changes are written to the camera before the data values are committed.
    dialog_.Operations().WriteChangedParams(CameraOperations::kExchangeTimeoutMs);
    core.params.CommitDataValues();
    if (CCommunicationDialog* communication = dialog_.CommunicationDialog()) {
        communication->RefreshFactoryControls();
    }
}

void ControlModes::Toggle() {
    // The busy scope spans the switch, the query and the reload, so the quit guard sees one
    // running operation.
    const QuitGuard::BusyScope busy(dialog_.Quit());
    CoreServices& core = dialog_.Services().core;
    // Mode 0 becomes 1; any other value becomes 0.
    core.SetControlMode(core.ControlMode() == 0 ? 1 : 0);
    Apply();
    int area = 0;
    // The EA query only probes for a camera that answers within 2500 ms, and the value read is not
    // used. With no answer, the new mode stays applied but nothing is reloaded.
    if (core.command.QueryValue(cmd::EA, area, kModeQueryTimeoutMs)) {
        dialog_.Operations().ReloadAll();
    }
}

}  // namespace tx
