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
        : userA(context, *this),
          userAFormat(context, *this),
          userB(context, *this),
          userC(context, *this),
          userD(context, *this),
          factoryA(context, *this),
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
    //   1. userAFormat: the tap geometry, bit allocation and clock lists from the database,
    //      the video processing bypass (which shows "Off" in the lists it takes away), the video
    //      send mode list for the exposure mode with the trigger mode's enabling;
    //   2. userB: the LUT selector, the ALC and AWB area grids;
    //   3. userA: exposure mode, exposure auto, gain auto, white balance;
    //   4. userD: the sequencer switch.
    // The bypass runs first because the rules after it read the lists it shows "Off".
    void DeriveRules();

    // Every page, in the order of the tabs.
    std::array<PageRules*, 6> All() {
        return {&userA, &userAFormat, &userB, &userC, &userD, &factoryA};
    }

    UserAPage userA;
    UserAFormatPage userAFormat;
    UserBPage userB;
    UserCPage userC;
    UserDPage userD;
    FactoryAPage factoryA;

  private:
    PageContext& context_;
};

}  // namespace tx
