/*
 * Names a database row by its control's shown name and its page's caption, both looked up in the
 * dialog template of the row's page.
 */
#include "pages/ParamLabels.h"

#include "model/ParamDatabase.h"
#include "resources/DialogTemplate.h"

namespace tx {

ParamLabel LabelOfRow(const ParamDatabase& params, int rowIndex) {
    const DialogTemplate* page = FindDialogTemplate(params.PageOf(rowIndex));
    if (page == nullptr) {
        return {};
    }
    const ControlTemplate* control = page->Find(params.Row(rowIndex).ctrlId);
    // A page that lacks the control still gives its caption, with an empty label.
    return {control != nullptr ? control->ShownName() : std::string(), page->caption};
}

ParamLabel LabelOfControl(const ParamDatabase& params, int ctrlId) {
    for (int row = 0; row < params.RowCount(); ++row) {
        if (params.Row(row).ctrlId == ctrlId) {
            return LabelOfRow(params, row);
        }
    }
    return {};
}

}  // namespace tx
