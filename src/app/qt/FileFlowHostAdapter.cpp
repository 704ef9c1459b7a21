/*
 * Lets the file flows and the LUT editors reach the main dialog through the FileFlowHost
 * interface. The adapter holds only a reference to the dialog and reaches the pages through the
 * dialog's binding on each call. It supplies the owner window for file dialogs, the exposure-mode
 * state and the LUT editors. It also runs the page steps after a settings file or a sequence file:
 * a reload from the camera or a fresh derivation of the pages.
 */
#include "app/qt/FileFlowHostAdapter.h"

#include <QComboBox>

#include "app/qt/CCtrlToolDlg.h"
#include "app/qt/StartUpSequence.h"
#include "camera/CameraOperations.h"
#include "lut/qt/LutEditors.h"
#include "model/UserAControls.h"
#include "pages/PageBinding.h"
#include "ui/qt/ToolServices.h"

namespace tx {
namespace {

constexpr int kCtrlExposureMode = userA::kExposureMode;

class MainDialogFileFlowHost final : public FileFlowHost {
  public:
    explicit MainDialogFileFlowHost(CCtrlToolDlg& dialog) : dialog_(dialog) {}

    QWidget* FileDialogOwner() override { return &dialog_; }
    // A combo box answers with what is on screen; without one, the stored data value decides. Both
    // count 0 as off.
    bool ExposureModeShowsOff() const override {
        if (const auto* list =
                qobject_cast<const QComboBox*>(dialog_.FindControl(kCtrlExposureMode))) {
            return list->currentIndex() == 0;
        }
        return dialog_.Services().core.params.GetDataValue(kCtrlExposureMode) == 0;
    }
    CLUTDlg* LutEditor(int colour) const override { return dialog_.LutEditor(colour); }
    bool ReadAllLutTables() override {
        return tx::ReadAllLutTables(dialog_.LutEditors(), dialog_.Services().core.model);
    }

    void AfterExposureModeLine() override { Pages().userAFormat.RebuildVideoSendModeList(); }
    // The value is stored before the lists are rebuilt, so the rebuilt lists reflect it.
    void AfterImageFormatLine(int ctrlId, int value) override {
        Pages().userAFormat.StoreFormatValue(ctrlId, value);
        Pages().userAFormat.RebuildImageFormatLists();
    }
    void ShowDatabaseValues() override { dialog_.Operations().ShowAllParams(); }
    void AfterSettingsFileApplied(bool cameraTookLines) override {
        // The camera changes other values as it takes some lines (binning halves the geometry,
        // a sequence send mode sets the trigger mode): the pages show what it holds now, as
        // after a fresh start.
        if (cameraTookLines && dialog_.StartUp().LinkGood()) {
            dialog_.Operations().ReloadAll();
        } else {
            dialog_.Binding().DerivePages();
        }
    }
    // The sent entry is read back before the pages are derived, so the derived pages include it.
    void AfterSequenceFileSent(int entry) override {
        Pages().userD.ReadSequenceEntry(entry);
        dialog_.Binding().DerivePages();
    }

  private:
    // Looked up through the binding each time rather than kept.
    PageSet& Pages() { return dialog_.Binding().pages; }

    CCtrlToolDlg& dialog_;
};

}  // namespace

std::unique_ptr<FileFlowHost> MakeFileFlowHost(CCtrlToolDlg& dialog) {
    return std::make_unique<MainDialogFileFlowHost>(dialog);
}

}  // namespace tx
