// The user id dialog.

#include "resources/DialogTables.h"
#include "resources/TemplateWriter.h"

namespace tx::tables {

DialogTemplate Dialog118() {
    TemplateWriter w(118, "User Id");
    w.StatusStrip(1694);
    w.Edit(1193, "User ID");
    w.Button(1206, "Save", kSameLine);
    w.Button(kIdOk, "OK", kDefaultButton);
    return w.Finish();
}

}  // namespace tx::tables
