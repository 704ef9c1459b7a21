// The progress dialog: a message and a bar from 0 to 100. It has no caption.

#include "resources/DialogTables.h"
#include "resources/ProgressControls.h"
#include "resources/TemplateWriter.h"

namespace tx::tables {

DialogTemplate Dialog105() {
    TemplateWriter w(progress::kDialog, "");
    w.Label(progress::kText, "");
    w.Progress(progress::kBar);
    return w.Finish();
}

}  // namespace tx::tables
