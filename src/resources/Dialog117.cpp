// The terminal: the command line over the log in the first column, the buttons in the second.
// The builder's layouts give the log whatever room a resize brings.

#include "resources/DialogTables.h"
#include "resources/TemplateWriter.h"
#include "resources/TerminalControls.h"

namespace tx::tables {

DialogTemplate Dialog117() {
    TemplateWriter w(terminal::kDialog, "RS-232C TERMINAL");
    w.StatusStrip(terminal::kStatusStrip);

    w.Column(0);
    w.Edit(terminal::kCommand, "").AccessibleName("Command");
    w.ListBox(terminal::kLog).AccessibleName("Log");

    w.Column(1);
    w.Button(terminal::kClose, "Close");
    w.Button(terminal::kSend, "Send", kDefaultButton);
    w.Button(terminal::kClear, "Clear");
    w.Button(terminal::kSave, "Save");
    w.Button(terminal::kRead, "Read");

    return w.Finish();
}

}  // namespace tx::tables
