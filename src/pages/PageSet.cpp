#include "pages/PageSet.h"

#include "pages/ModelLayout.h"
#include "pages/PageContext.h"

namespace tx {

void PageSet::DeriveAll() {
    ApplyModelLayout(context_, factory);
    context_.ShowAllParams();
    DeriveRules();
}

void PageSet::DeriveRules() {
    imageFormat.Derive();
    imageQuality.Derive();
    acquisition.Derive();
    sequence.Derive();
}

}  // namespace tx
