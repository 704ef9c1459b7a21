// The main dialog: the tab control that holds the pages, the status strip and menu 601.

#include "resources/DialogTables.h"
#include "resources/MainDialogControls.h"
#include "resources/TemplateWriter.h"

namespace tx::tables {

DialogTemplate Dialog103() {
    TemplateWriter w(mainDialog::kDialog, "Control Tool Body");
    w.Menu(kMainMenuId).StatusStrip(mainDialog::kStatusStrip);
    w.Tab(mainDialog::kTabs);
    return w.Finish();
}

}  // namespace tx::tables
