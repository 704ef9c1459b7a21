// What the file flows and the LUT editors ask of the main dialog, handed on to the members that
// do it.

#include <QComboBox>

#include "app/qt/CCtrlToolDlg.h"
#include "lut/qt/LutEditors.h"
#include "model/UserAControls.h"
#include "pages/PageBinding.h"
#include "ui/qt/ToolServices.h"

namespace tx {
namespace {
constexpr int kCtrlExposureMode = userA::kExposureMode;
}  // namespace

bool CCtrlToolDlg::ReadAllLutTables() {
    return tx::ReadAllLutTables(LutEditors(), Model());
}

bool CCtrlToolDlg::ExposureModeShowsOff() const {
    if (const auto* list = qobject_cast<const QComboBox*>(FindControl(kCtrlExposureMode))) {
        return list->currentIndex() == 0;
    }
    return Params().GetDataValue(kCtrlExposureMode) == 0;
}

void CCtrlToolDlg::AfterExposureModeLine() {
    binding_->pages.userAFormat.RebuildVideoSendModeList();
}

void CCtrlToolDlg::AfterImageFormatLine(int ctrlId, int value) {
    binding_->pages.userAFormat.StoreFormatValue(ctrlId, value);
    binding_->pages.userAFormat.RebuildImageFormatLists();
}

void CCtrlToolDlg::ShowDatabaseValues() {
    ShowAllParams();
}

void CCtrlToolDlg::AfterSettingsFileApplied(bool cameraTookLines) {
    // The camera changes other values as it takes some lines (binning halves the geometry, a
    // sequence send mode sets the trigger mode): the pages show what it holds now, as after
    // a fresh start.
    if (cameraTookLines && linkGood != 0) {
        ReloadAll();
    } else {
        DerivePages();
    }
}

void CCtrlToolDlg::AfterSequenceFileSent(int entry) {
    binding_->pages.userD.ReadSequenceEntry(entry);
    DerivePages();
}

}  // namespace tx
