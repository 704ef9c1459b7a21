#pragma once
// What the pages show for the identified model.

namespace tx {

class FactoryAPage;
class PageContext;

// Shows the controls the model has and hides the others, keeps the colour-only list entries for
// colour models only, selects the model in the factory page's list and leaves open only the LUT
// editors the model has.
void ApplyModelLayout(PageContext& context, FactoryAPage& factory);

}  // namespace tx
