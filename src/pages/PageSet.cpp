/*
 * The model layout and the database values reach the controls before any page's Derive reads what
 * they show.
 */
#include "pages/PageSet.h"

#include "pages/ModelLayout.h"
#include "pages/PageContext.h"

namespace tx {

void PageSet::DeriveAll() {
    ApplyModelLayout(context_, factoryA);
    context_.ShowAllParams();
    DeriveRules();
}

void PageSet::DeriveRules() {
    userAFormat.Derive();
    userB.Derive();
    userA.Derive();
    userD.Derive();
}

}  // namespace tx
