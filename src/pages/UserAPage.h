#pragma once
// Page "User A", upper and left part: trigger, exposure, gain, white balance and black level,
// the enabling rules that tie them together and the results of the camera's automatic runs.

#include <string>

#include "pages/PageRules.h"

namespace tx {

class UserAPage : public PageRules {
  public:
    using PageRules::PageRules;

    bool OnButton(int ctrlId) override;
    void BeforeListChange(int ctrlId) override;
    void AfterListChange(int ctrlId) override;

    // This page's part of PageSet::DeriveRules: the exposure, exposure auto, gain auto and white
    // balance rules.
    void Derive();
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
    // Exposure auto list: its limits, and whether the list itself stays reachable.
    void OnExposureAutoChanging();
    void SoftTrigger();
    void ReadMinimumLimit(int buttonId);

  private:
    // The exposure time and the exposure auto list, by the exposure mode.
    void EnableExposureControls();
    // The digital gains are the user's only while the white balance shows "Off".
    void ApplyWhiteBalanceRule();
    // Starts the camera's white balance and polls its result until it is no longer busy, or
    // until the camera stops answering; shows the result.
    void RunWhiteBalanceOnce();
};

}  // namespace tx
