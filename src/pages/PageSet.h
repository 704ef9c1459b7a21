#pragma once
// The rules of all pages together, so that one page's rule can run another's.

#include <array>

#include "pages/FactoryAPage.h"
#include "pages/UserAFormatPage.h"
#include "pages/UserAPage.h"
#include "pages/UserBPage.h"
#include "pages/UserCPage.h"
#include "pages/UserDPage.h"

namespace tx {

class PageSet {
  public:
    explicit PageSet(PageContext& context)
        : acquisition(context, *this),
          imageFormat(context, *this),
          imageQuality(context, *this),
          inputsOutputs(context, *this),
          sequence(context, *this),
          factory(context, *this),
          context_(context) {}
    PageSet(const PageSet&) = delete;
    PageSet& operator=(const PageSet&) = delete;

    // Makes every page show what the parameter database, the identified model and the control
    // mode say, whatever the pages showed before, so that a camera state looks the same after
    // every path that brought it. In this order:
    //   1. the model layout: controls and list entries the model has, the model list, the LUT
    //      editors the model has;
    //   2. every database value in its control;
    //   3. DeriveRules.
    // It asks the camera nothing.
    void DeriveAll();
    // The pages' rules from what the controls show, in this order:
    //   1. image format: the tap geometry, bit allocation and clock lists from the database,
    //      the video processing bypass (which shows "Off" in the lists it takes away), the video
    //      send mode list for the exposure mode with the trigger mode's enabling;
    //   2. image quality: the LUT selector, the ALC and AWB area grids;
    //   3. acquisition: exposure mode, exposure auto, gain auto, white balance;
    //   4. sequence: the sequencer switch.
    // The bypass runs first because the rules after it read the lists it shows "Off".
    void DeriveRules();

    // Every page, in the order of the tabs.
    std::array<PageRules*, 6> All() {
        return {&acquisition, &imageFormat, &imageQuality, &inputsOutputs, &sequence, &factory};
    }

    UserAPage acquisition;
    UserAFormatPage imageFormat;
    UserBPage imageQuality;
    UserCPage inputsOutputs;
    UserDPage sequence;
    FactoryAPage factory;

  private:
    PageContext& context_;
};

}  // namespace tx
