#include "dialogs/CTerminalDialog.h"

namespace tx {

CTerminalDialog::CTerminalDialog(ToolServices& services, QWidget* parent)
    : CompanionDialog(kTemplateId, services, parent) {}

}  // namespace tx
