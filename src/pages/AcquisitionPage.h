#pragma once
// Page "User A", upper and left part: trigger, exposure, gain, white balance and black level,
// the enabling rules that tie them together and the results of the camera's automatic runs.

#include <string>

#include "pages/PageRules.h"

namespace tx {

class AcquisitionPage : public PageRules {
  public:
    using PageRules::PageRules;

    void ApplyExposureModeRule();
    void ApplyExposureAutoRule();
    void ApplyGainAutoRule();
    void ReadExposureRange();
    void ReadExposureTime();
    void ShowAutoResult(int resultCode, const std::string& title);
    // Exposure mode list: the refusal and the write before the generic steps, the video send
    // mode after them.
    void OnExposureModeChanging();
    void AfterExposureModeChange();
    void OnWhiteBalanceChanging();
    void SoftTrigger();
    void ReadMinimumLimit(int buttonId);

  private:
    // Starts the camera's white balance and polls its result until it is no longer busy, or
    // until the camera stops answering; shows the result.
    void RunWhiteBalanceOnce();
};

}  // namespace tx
