/*
 * Defines the inputs-and-outputs page's counter actions, each keyed by the id of the pressed
 * button.
 */
#include "pages/InputsOutputsPage.h"

#include "pages/PageContext.h"
#include "pages/UserCControls.h"

namespace tx {

void InputsOutputsPage::ResetCounter(int /*buttonId*/) {}
void InputsOutputsPage::ReadCounter(int /*buttonId*/) {}

}  // namespace tx
