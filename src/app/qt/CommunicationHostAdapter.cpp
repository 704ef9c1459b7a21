/*
 * Gives the communication dialog the main dialog's steps through the CommunicationHost interface.
 * Each override forwards to the start-up sequence, the control modes, the camera operations or the
 * file flows of the dialog. The adapter keeps only a reference to the dialog.
 */
#include "app/qt/CommunicationHostAdapter.h"

#include "app/qt/CCtrlToolDlg.h"
#include "app/qt/ControlModes.h"
#include "app/qt/StartUpSequence.h"
#include "files/qt/FileFlows.h"

namespace tx {
namespace {

class MainDialogCommunicationHost final : public CommunicationHost {
  public:
    explicit MainDialogCommunicationHost(CCtrlToolDlg& dialog) : dialog_(dialog) {}

    // Both flags are set together, so an established link also counts as a successful port search.
    void MarkLinkEstablished() override {
        dialog_.StartUp().SetLinkGood(true);
        dialog_.StartUp().SetPortSearchSucceeded(true);
    }
    void ApplyControlMode() override { dialog_.Modes().Apply(); }
    void ReloadAll() override { dialog_.Operations().ReloadAll(); }
    void InitPageContents() override { dialog_.StartUp().InitPageContents(); }
    void SaveAllData() override { dialog_.Files().SaveAllData(); }
    void OpenSettingsFile() override { dialog_.Files().OpenSettingsFile(); }

  private:
    CCtrlToolDlg& dialog_;
};

}  // namespace

std::unique_ptr<CommunicationHost> MakeCommunicationHost(CCtrlToolDlg& dialog) {
    return std::make_unique<MainDialogCommunicationHost>(dialog);
}

}  // namespace tx
