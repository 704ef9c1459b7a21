#pragma once
// What the window tool calls a parameter: the name of the row's control on its page, and the
// page's title. Both come from the dialog templates, the page from the parameter database.

#include <string>

namespace tx {

class ParamDatabase;

struct ParamLabel {
    std::string label;  // empty for a row that no page holds
    std::string page;   // "User A"; empty for a row that no page holds
};

ParamLabel LabelOfRow(const ParamDatabase& params, int rowIndex);
// The label of the first row of the control; empty ones for a control of no row.
ParamLabel LabelOfControl(const ParamDatabase& params, int ctrlId);

}  // namespace tx
