/*
 * Each method defined here has an empty body, so a call returns at once and changes no control,
 * camera value or database row, whatever its arguments.
 */
#include "pages/AcquisitionPage.h"

#include "pages/PageContext.h"
#include "pages/PageSet.h"
#include "pages/UserAControls.h"

namespace tx {

void AcquisitionPage::ApplyExposureModeRule() {}
void AcquisitionPage::ApplyExposureAutoRule() {}
void AcquisitionPage::ApplyGainAutoRule() {}
void AcquisitionPage::ReadExposureRange() {}
void AcquisitionPage::ReadExposureTime() {}
void AcquisitionPage::ShowAutoResult(int /*resultCode*/, const std::string& /*title*/) {}
void AcquisitionPage::OnExposureModeChanging() {}
void AcquisitionPage::AfterExposureModeChange() {}
void AcquisitionPage::OnWhiteBalanceChanging() {}
void AcquisitionPage::SoftTrigger() {}
void AcquisitionPage::ReadMinimumLimit(int /*buttonId*/) {}

}  // namespace tx
