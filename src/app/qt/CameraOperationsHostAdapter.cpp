/*
 * Lets the camera operations reach the main dialog through the CameraOperationsHost interface.
 * Each override forwards to the dialog, its tool services, the widget controls or the page
 * binding. All four are held by reference, so the adapter must not outlive them. The operations
 * use it to show values, hold the windows during an exchange, follow a model change, keep values
 * they read and ask the user for a flash area. MakeCameraOperationsHost builds it and hands it
 * back as the interface.
 */
#include "app/qt/CameraOperationsHostAdapter.h"

#include "app/qt/CCtrlToolDlg.h"
#include "app/qt/QuitGuard.h"
#include "dialogs/CParameterAreaSelectDialog.h"
#include "pages/PageBinding.h"
#include "pages/qt/WidgetControls.h"
#include "ui/qt/ToolServices.h"

namespace tx {
namespace {

class MainDialogOperationsHost final : public CameraOperationsHost {
  public:
    MainDialogOperationsHost(CCtrlToolDlg& dialog, ToolServices& services, WidgetControls& controls,
                             PageBinding& binding)
        : dialog_(dialog), services_(services), controls_(controls), binding_(binding) {}

    bool ShowParam(int ctrlId, int value) override { return controls_.ShowValue(ctrlId, value); }
    void ShowText(int ctrlId, const std::string& text) override { controls_.SetText(ctrlId, text); }
    // Holding marks the quit guard busy before the windows are disabled. Releasing enables the
    // windows first and ends the busy state last, so the busy span encloses the whole disabled
    // stretch. Calls are expected in pairs, true then false.
    void HoldWindows(bool held) override {
        if (held) {
            dialog_.Quit().BeginBusy();
            services_.windows.EnableAll(false);
        } else {
            services_.windows.EnableAll(true);
            dialog_.Quit().EndBusy();
        }
    }
    // The model list is filled before the layout is applied, so the layout follows the model now
    // in the list.
    void FollowModel() override {
        binding_.pages.factoryA.FillCameraModelList();
        binding_.ApplyModelLayout();
    }
    void TakeReadValue(int ctrlId, int value) override {
        binding_.pages.userAFormat.StoreFormatValue(ctrlId, value);
    }
    void AfterFullRead() override {
        // Only a visible dialog that has lost activation is brought forward; a hidden dialog stays
        // hidden.
        if (dialog_.isVisible() && !dialog_.isActiveWindow()) {
            dialog_.activateWindow();
            dialog_.raise();
        }
    }
    void DerivePages() override { binding_.DerivePages(); }
    void AfterReload() override {
        binding_.pages.userAFormat.ApplyBypassRule();
        binding_.pages.userAFormat.ReadVerticalBinning();
    }
    // Load opens the area dialog in load mode, and any other choice opens it in store mode. Cancel
    // or close gives nullopt, so the caller stores or loads nothing; Accepted gives the area code
    // chosen in the dialog.
    std::optional<int> ChooseFlashArea(FlashChoice choice) override {
        CParameterAreaSelectDialog dialog(&dialog_,
                                          choice == FlashChoice::Load
                                              ? CParameterAreaSelectDialog::ModeLoad
                                              : CParameterAreaSelectDialog::ModeStore,
                                          services_);
        if (dialog.DoModal() != QDialog::Accepted) {
            return std::nullopt;
        }
        return dialog.AreaCode();
    }
    // Closes through the quit guard without the usual question.
    void EndAfterReset() override { dialog_.Quit().CloseWithoutQuestion(); }

  private:
    CCtrlToolDlg& dialog_;
    ToolServices& services_;
    WidgetControls& controls_;
    PageBinding& binding_;
};

}  // namespace

std::unique_ptr<CameraOperationsHost> MakeCameraOperationsHost(CCtrlToolDlg& dialog,
                                                               ToolServices& services,
                                                               WidgetControls& controls,
                                                               PageBinding& binding) {
    return std::make_unique<MainDialogOperationsHost>(dialog, services, controls, binding);
}

}  // namespace tx
