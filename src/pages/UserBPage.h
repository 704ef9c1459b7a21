#pragma once
// Page "User B": the ALC and AWB areas, the LUT selector and gamma, the LUT and blemish table
// entries, shading and blemish recalibration.

#include "pages/PageRules.h"

namespace tx {

class UserBPage : public PageRules {
  public:
    using PageRules::PageRules;

    bool OnButton(int ctrlId) override;
    bool IsDeferred(int ctrlId) const override;
    void BeforeListChange(int ctrlId) override;
    void AfterCheckToggle(int ctrlId) override;

    enum Area { AreaAlc = 0, AreaAwb = 1 };

    // This page's part of PageSet::DeriveRules: the LUT selector rule and the area grids, which
    // the video processing bypass takes away.
    void Derive();
    void ApplyLutSelectorRule();
    void ApplyAreaSelectAll(int area);
    // "Read" and "Write" of one entry of a camera table: the LUT entries and the white blemish
    // addresses of this page, and the factory page's blemish addresses.
    void ReadTableEntry(int readButtonId);
    void WriteTableEntry(int writeButtonId);
    void RecalibrateShading();
    void RecalibrateWhite();
    // The compensation numbers of this page and of the factory page.
    void ReadCompensationNumber(int buttonId);
    void OpenLutTable();
    void ReadAlcStatus();
};

}  // namespace tx
