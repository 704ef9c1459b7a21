/*
 * Reads the value a control shows according to its class, takes a list's change into the database
 * and the camera, and copies spin ranges from the database rows. StoreShowWrite stores whatever
 * ControlValue reads, so a stored list value follows the same item-or-position rule.
 */
#include "pages/PageSteps.h"

#include "model/ParamDatabase.h"
#include "pages/PageContext.h"
#include "pages/PageControls.h"

namespace tx {

int ControlValue(const PageControls& controls, int ctrlId, ListValue list) {
    switch (controls.ClassOf(ctrlId)) {
        case ControlClass::Edit:
            // Text such as "12abc" reads 12, and an empty or non-numeric text reads 0.
            return LeadingInt(controls.Text(ctrlId));
        case ControlClass::Spin:
            return controls.SpinPosition(ctrlId);
        case ControlClass::List: {
            const int index = controls.Selection(ctrlId);
            if (index < 0) {
                return -1;
            }
            const int item = controls.ItemValue(ctrlId, index);
            if (list == ListValue::Item) {
                return item;
            }
            // With item values 0, 0, 5, position 1 gives 1 and position 2 gives 5; with
            // ListValue::Item, position 1 gives 0.
            return item == 0 ? index : item;
        }
        case ControlClass::CheckBox:
        case ControlClass::RadioButton:
            return controls.IsChecked(ctrlId) ? 1 : 0;
        case ControlClass::PushButton:
        case ControlClass::Other:
            break;
    }
    return -1;
}

void StoreShowWrite(PageContext& context, int ctrlId, bool write, ListValue list) {
    // The value is stored first so that ShowChangedParams and WriteChangedParams see it as
    // changed; committing comes last, after the optional write.
    context.Params().SetDataValue(ctrlId, ControlValue(context.Controls(), ctrlId, list));
    context.ShowChangedParams();
    if (write) {
        context.WriteChangedParams(PageContext::kExchangeTimeoutMs);
    }
    context.Params().CommitDataValues();
}

void ApplySpinRanges(PageContext& context) {
    ParamDatabase& params = context.Params();
    PageControls& controls = context.Controls();
    for (int i = 0; i < params.RowCount(); ++i) {
        const ParamEntry& row = params.Row(i);
        if (row.kind != KindSpin) {
            continue;
        }
        const int spinId = controls.SpinOf(row.ctrlId);
        // A row without a spin or without a data range leaves the spin's range as it was.
        int min = 0;
        int max = 0;
        if (spinId >= 0 && params.GetDataRange(row.ctrlId, min, max)) {
            controls.SetSpinRange(spinId, min, max);
        }
    }
}

}  // namespace tx
