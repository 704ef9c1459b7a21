// The pages' own rules: the steps each page adds before and after the generic binding, its
// enabling rules and its special buttons. The binding calls each of them at its fixed place.

#include "app/qt/CCtrlToolDlg.h"

namespace tx {

// ---- "User A": acquisition ----
void CCtrlToolDlg::ApplyExposureModeRule() {}
void CCtrlToolDlg::ApplyExposureAutoRule() {}
void CCtrlToolDlg::ApplyGainAutoRule() {}
void CCtrlToolDlg::ReadExposureRange() {}
void CCtrlToolDlg::ReadExposureTime() {}
void CCtrlToolDlg::ShowAutoResult(int /*resultCode*/, const std::string& /*title*/) {}
void CCtrlToolDlg::OnExposureModeChanging() {}
void CCtrlToolDlg::AfterExposureModeChange() {}
void CCtrlToolDlg::OnWhiteBalanceChanging() {}
void CCtrlToolDlg::SoftTrigger() {}
void CCtrlToolDlg::ReadMinimumLimit(int /*buttonId*/) {}

// ---- "User A": image format and video output ----
void CCtrlToolDlg::RebuildImageFormatLists() {}
void CCtrlToolDlg::ReadSensorTaps() {}
void CCtrlToolDlg::ReadImageGeometry() {}
void CCtrlToolDlg::RebuildVideoSendModeList() {}
void CCtrlToolDlg::ApplyBypassRule() {}
bool CCtrlToolDlg::CheckImageFormatChange(int /*ctrlId*/) {
    return true;
}
void CCtrlToolDlg::AfterImageFormatChange() {}
void CCtrlToolDlg::AfterBypassChange() {}
void CCtrlToolDlg::AfterVideoSendModeChange() {}
void CCtrlToolDlg::ReadVerticalBinning() {}
void CCtrlToolDlg::RoundGeometryText(int /*ctrlId*/) {}
void CCtrlToolDlg::ReadTemperature() {}

// ---- "User B": image quality ----
void CCtrlToolDlg::ApplyLutSelectorRule() {}
void CCtrlToolDlg::ApplyAreaSelectAll(int /*area*/) {}
void CCtrlToolDlg::ReadTableEntry(int /*readButtonId*/) {}
void CCtrlToolDlg::WriteTableEntry(int /*writeButtonId*/) {}
void CCtrlToolDlg::RecalibrateShading() {}
void CCtrlToolDlg::RecalibrateWhite() {}
void CCtrlToolDlg::ReadCompensationNumber(int /*buttonId*/) {}
void CCtrlToolDlg::OpenLutTable() {}

// ---- "User C": inputs and outputs ----
void CCtrlToolDlg::ResetCounter(int /*buttonId*/) {}
void CCtrlToolDlg::ReadCounter(int /*buttonId*/) {}

// ---- "User D": sequence ----
void CCtrlToolDlg::ReadSequenceEntry(int /*entry*/) {}
void CCtrlToolDlg::WriteSequenceEntry() {}
bool CCtrlToolDlg::IsSequenceControlSupported(int /*ctrlId*/) const {
    return true;
}
void CCtrlToolDlg::OnSequenceEntryNumberCommit() {}
void CCtrlToolDlg::LimitSequenceGeometry(int /*ctrlId*/) {}
void CCtrlToolDlg::AdjustSequenceBinning(int /*ctrlId*/) {}
void CCtrlToolDlg::ApplySequencerSwitch() {}
void CCtrlToolDlg::ReadSequenceIndex() {}
void CCtrlToolDlg::ResetSequencer() {}

// ---- "Factory A" ----
void CCtrlToolDlg::ShowTerminal() {}
void CCtrlToolDlg::WriteCameraModelId() {}
void CCtrlToolDlg::RecalibrateBlemish(int /*buttonId*/) {}
void CCtrlToolDlg::ReadXmlVersion() {}

}  // namespace tx
