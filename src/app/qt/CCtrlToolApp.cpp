/*
 * Builds the services on the stack, runs the main dialog and then saves the settings.
 */
#include "app/qt/CCtrlToolApp.h"

#include "app/qt/CCtrlToolDlg.h"
#include "app/qt/TerminationSignals.h"
#include "platform/Clock.h"
#include "settings/qt/QtSettingsStore.h"
#include "ui/qt/Prompter.h"
#include "ui/qt/ToolServices.h"

namespace tx {

bool CCtrlToolApp::InitInstance() {
    QtPrompter prompter;
    SteadyClock clock;
    QtSettingsStore store;
    ToolServices services(prompter, clock, store);
    const TerminationSignals endOnSignal(services.platform);
    services.core.BeginRun();
    {
        CCtrlToolDlg dialog(services);
        dialog.DoModal();
    }
    // The link, the control mode and, last, the clean-shutdown marker.
    services.core.EndRun();
    return false;
}

}  // namespace tx
