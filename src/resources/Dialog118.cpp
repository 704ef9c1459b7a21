// The user id dialog.

#include "resources/DialogTables.h"
#include "resources/TemplateWriter.h"
#include "resources/UserIdControls.h"

namespace tx::tables {

// The id field shares its line with Save, and OK below it is the default button; the status strip
// is written first.
DialogTemplate Dialog118() {
    TemplateWriter w(userId::kDialog, "User Id");
    w.StatusStrip(userId::kStatusStrip);
    w.Edit(userId::kField, "User ID");
    w.Button(userId::kSave, "Save", kSameLine);
    w.Button(kIdOk, "OK", kDefaultButton);
    return w.Finish();
}

}  // namespace tx::tables
