/*
 * Adapts the main dialog to the PageContext interface used by the page rules. Service accessors
 * forward to the core services, the platform and the clock that the dialog holds. Parameter reads,
 * writes, resets and stores go to the dialog's camera operations. LUT editor calls go to free
 * functions together with the camera model. MakePageContext returns an owning pointer to an object
 * that holds only references, so the dialog must outlive it.
 */
#include "app/qt/PageContextAdapter.h"

#include "app/qt/CCtrlToolDlg.h"
#include "app/qt/StartUpSequence.h"
#include "camera/CameraOperations.h"
#include "dialogs/CTerminalDialog.h"
#include "lut/qt/LutEditors.h"
#include "pages/qt/WidgetControls.h"
#include "ui/qt/ToolServices.h"

namespace tx {
namespace {

class MainDialogPageContext final : public PageContext {
  public:
    // The core services are fetched once here. Later calls reach them through this reference
    // rather than through the dialog.
    explicit MainDialogPageContext(CCtrlToolDlg& dialog)
        : dialog_(dialog), core_(dialog.Services().core) {}

    ParamDatabase& Params() override { return core_.params; }
    Command& Exchange() override { return core_.command; }
    LinkManager& Link() override { return core_.link; }
    // Link state comes from the start-up sequence's record, not from asking the link itself.
    bool LinkGood() override { return dialog_.StartUp().LinkGood(); }
    Platform& Ui() override { return dialog_.Services().platform; }
    Clock& Time() override { return dialog_.Services().clock; }
    CameraModel& Model() override { return core_.model; }
    PageControls& Controls() override { return dialog_.Controls(); }

    // Shows a value in the control without asking the camera. The result is the page controls'
    // answer.
    bool ShowParam(int ctrlId, int value) override {
        return dialog_.Controls().ShowValue(ctrlId, value);
    }
    void ShowAllParams() override { dialog_.Operations().ShowAllParams(); }
    void ShowChangedParams() override { dialog_.Operations().ShowChangedParams(); }
    bool ReadParam(int ctrlId) override { return dialog_.Operations().ReadParam(ctrlId); }
    void WriteChangedParams(std::uint32_t timeoutMs) override {
        dialog_.Operations().WriteChangedParams(timeoutMs);
    }
    void ReadAlcStatus() override { dialog_.Operations().ReadAlcStatus(); }
    void CameraReset() override { dialog_.Operations().CameraReset(); }
    void StoreAll() override { dialog_.Operations().StoreAll(); }

    // Both methods use one function, and only the visibility flag differs; the model is passed so
    // the editors can match it.
    void ShowLutEditors() override { tx::ShowLutEditors(dialog_.LutEditors(), core_.model, true); }
    void HideLutEditors() override { tx::ShowLutEditors(dialog_.LutEditors(), core_.model, false); }
    void LutEditorsFollowModel() override {
        tx::LutEditorsFollowModel(dialog_.LutEditors(), core_.model);
    }
    void ShowTerminal() override {
        // The terminal dialog may be absent, and then this call does nothing.
        if (CTerminalDialog* terminal = dialog_.TerminalDialog()) {
            terminal->ShowTerminal();
        }
    }

  private:
    CCtrlToolDlg& dialog_;
    CoreServices& core_;
};

}  // namespace

// The returned context keeps references to the dialog and its services.
std::unique_ptr<PageContext> MakePageContext(CCtrlToolDlg& dialog) {
    return std::make_unique<MainDialogPageContext>(dialog);
}

}  // namespace tx
