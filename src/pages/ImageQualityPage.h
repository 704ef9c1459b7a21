#pragma once
// Page "User B": the ALC and AWB areas, the LUT selector and gamma, the LUT and blemish table
// entries, shading and blemish recalibration.

#include "pages/PageRules.h"

namespace tx {

class ImageQualityPage : public PageRules {
  public:
    using PageRules::PageRules;

    enum Area { AreaAlc = 0, AreaAwb = 1 };

    void ApplyLutSelectorRule();
    void ApplyAreaSelectAll(int area);
    void ReadTableEntry(int readButtonId);
    void WriteTableEntry(int writeButtonId);
    void RecalibrateShading();
    void RecalibrateWhite();
    void ReadCompensationNumber(int buttonId);
    void OpenLutTable();
};

}  // namespace tx
