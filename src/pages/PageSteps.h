#pragma once
// The steps that the binding and the pages' rules both take: reading the value a control shows,
// taking a list's change into the database and the camera, and the spin ranges from the rows.

namespace tx {

class PageContext;
class PageControls;

// How a list gives its value: the chosen entry's item value, where that is 0 the entry's
// position; or the item value as it is, 0 included.
enum class ListValue { ItemOrPosition, Item };

// The value a control shows, by its class; -1 when no control holds the id or a list has no
// selection.
int ControlValue(const PageControls& controls, int ctrlId,
                 ListValue list = ListValue::ItemOrPosition);
// A list's change once its own rules have passed: stores the value the control shows, shows
// what changed, writes it unless `write` is false, and commits.
void StoreShowWrite(PageContext& context, int ctrlId, bool write = true,
                    ListValue list = ListValue::ItemOrPosition);
// Sets every spin button's range from its row.
void ApplySpinRanges(PageContext& context);

}  // namespace tx
