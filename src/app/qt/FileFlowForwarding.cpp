// What the file flows and the LUT editors ask of the main dialog, handed on to the members that
// do it.

#include <QComboBox>

#include "app/qt/CCtrlToolDlg.h"
#include "app/qt/ToolServices.h"
#include "lut/qt/LutEditors.h"

namespace tx {
namespace {
constexpr int kCtrlExposureMode = 1942, kCtrlBitAllocation = 1980, kCtrlTapGeometry = 2049,
              kCtrlClock = 4910;
}  // namespace

void CCtrlToolDlg::ShowLutEditors(bool show) {
    tx::ShowLutEditors({LutEditor(0), LutEditor(1), LutEditor(2)}, Model(), show);
}

bool CCtrlToolDlg::ReadAllLutTables() {
    return tx::ReadAllLutTables({LutEditor(0), LutEditor(1), LutEditor(2)}, Model(), this);
}

bool CCtrlToolDlg::ExposureModeShowsOff() const {
    if (const auto* list = qobject_cast<const QComboBox*>(FindControl(kCtrlExposureMode))) {
        return list->currentIndex() == 0;
    }
    return Params().GetDataValue(kCtrlExposureMode) == 0;
}

void CCtrlToolDlg::AfterExposureModeLine() {
    RebuildVideoSendModeList();
}

void CCtrlToolDlg::AfterImageFormatLine(int ctrlId, int value) {
    if (ctrlId == kCtrlBitAllocation) {
        m_BitAllocation = value;
    } else if (ctrlId == kCtrlTapGeometry) {
        m_SensorDigitizationTap = value;
    } else if (ctrlId == kCtrlClock) {
        m_SensClkFreq = value;
    }
    RebuildImageFormatLists();
}

void CCtrlToolDlg::ShowDatabaseValues() {
    ShowAllParams();
}

void CCtrlToolDlg::AfterSettingsFileApplied() {
    ApplyModelLayout();
    ApplyEnableRules();
}

void CCtrlToolDlg::AfterSequenceFileSent(int entry) {
    ReadSequenceEntry(entry);
}

}  // namespace tx
