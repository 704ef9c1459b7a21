// The terminal: the command line over the log in the first column, the buttons in the second.
// The builder's layouts give the log whatever room a resize brings.

#include "resources/DialogTables.h"
#include "resources/TemplateWriter.h"

namespace tx::tables {

DialogTemplate Dialog117() {
    TemplateWriter w(117, "RS-232C TERMINAL");
    w.StatusStrip(1696);

    w.Column(0);
    w.Edit(1001, "").AccessibleName("Command");
    w.ListBox(1004).AccessibleName("Log");

    w.Column(1);
    w.Button(1007, "Close");
    w.Button(1003, "Send", kDefaultButton);
    w.Button(1006, "Clear");
    w.Button(1008, "Save");
    w.Button(1009, "Read");

    return w.Finish();
}

}  // namespace tx::tables
