#pragma once
// The rules of all pages together, so that one page's rule can run another's.

#include "pages/AcquisitionPage.h"
#include "pages/FactoryPage.h"
#include "pages/ImageFormatPage.h"
#include "pages/ImageQualityPage.h"
#include "pages/InputsOutputsPage.h"
#include "pages/SequencePage.h"

namespace tx {

class PageSet {
  public:
    explicit PageSet(PageContext& context)
        : acquisition(context, *this),
          imageFormat(context, *this),
          imageQuality(context, *this),
          inputsOutputs(context, *this),
          sequence(context, *this),
          factory(context, *this) {}
    PageSet(const PageSet&) = delete;
    PageSet& operator=(const PageSet&) = delete;

    AcquisitionPage acquisition;
    ImageFormatPage imageFormat;
    ImageQualityPage imageQuality;
    InputsOutputsPage inputsOutputs;
    SequencePage sequence;
    FactoryPage factory;
};

}  // namespace tx
