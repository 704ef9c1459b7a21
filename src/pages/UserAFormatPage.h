#pragma once
// Page "User A", right and lower part: tap geometry, bit allocation and clock with their
// checks, the image geometry, binning, the video processing bypass, the video send mode, the
// test image and the temperature.

#include "pages/PageRules.h"

namespace tx {

class UserAFormatPage : public PageRules {
  public:
    using PageRules::PageRules;

    bool OnButton(int ctrlId) override;
    void BeforeEditTaken(int ctrlId) override;
    void AfterEditWritten(int ctrlId) override;
    void BeforeListChange(int ctrlId) override;
    bool AcceptsListChange(int ctrlId) override;
    void AfterListChange(int ctrlId) override;
    bool SendsItemValue(int ctrlId) const override;

    void RebuildImageFormatLists();
    void ReadSensorTaps();
    void ReadImageGeometry();
    void RebuildVideoSendModeList();
    // After a bypass change and a Reload: the camera asked again for what the bypass hid when
    // it is off, then the rules of all pages derived.
    void ApplyBypassRule();
    // The camera's values of what the bypass takes away, asked again while it is off.
    void ReadBypassedValues();
    // This page's part of PageSet::DeriveRules: the format lists, the bypass, the video send
    // mode list and the trigger mode's enabling.
    void Derive();
    // False refuses the choice: nothing is stored or sent.
    bool CheckImageFormatChange(int ctrlId);
    void AfterImageFormatChange();
    void AfterBypassChange();
    void AfterVideoSendModeChange();
    void ReadVerticalBinning();
    void RoundGeometryText(int ctrlId);
    void ReadTemperature();

    // The last accepted format, set from the camera by a full read or a settings file.
    void ResetFormatState();
    void StoreFormatValue(int ctrlId, int value);

    int m_SensorDigitizationTap = 0;
    int m_BitAllocation = 0;
    int m_SensClkFreq = 0;
    int m_VideoBypass = 0;

  private:
    void ShowBypass();
    void DeriveVideoSendModeList();
};

}  // namespace tx
