// The main dialog: the tab control that holds the pages, the status strip and menu 601.

#include "resources/DialogTables.h"
#include "resources/TemplateWriter.h"

namespace tx::tables {

DialogTemplate Dialog103() {
    TemplateWriter w(103, "Control Tool Body");
    w.Menu(kMainMenuId).StatusStrip(1695);
    w.Tab(1798);
    return w.Finish();
}

}  // namespace tx::tables
