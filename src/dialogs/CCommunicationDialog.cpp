#include "dialogs/CCommunicationDialog.h"

namespace tx {

CCommunicationDialog::CCommunicationDialog(ToolServices& services, QWidget* parent)
    : CompanionDialog(kTemplateId, services, parent) {}

void CCommunicationDialog::RefreshFactoryControls() {}

}  // namespace tx
