// The flash area selection. The dialog replaces the list entries and the message text when it
// opens, by load or store mode.

#include "resources/DialogTables.h"
#include "resources/FlashAreaControls.h"
#include "resources/TemplateWriter.h"

namespace tx::tables {

DialogTemplate Dialog106() {
    TemplateWriter w(flashArea::kDialog, "Parameter Flash Area Select");
    w.StatusStrip(flashArea::kStatusStrip);
    w.Label(flashArea::kText, "");
    w.List(flashArea::kList, "", {"Factory", "User 1", "User 2", "User 3"})
        .AccessibleName("Flash area");
    w.Button(kIdOk, "OK", kDefaultButton);
    w.Button(kIdCancel, "Cancel", kSameLine);
    return w.Finish();
}

}  // namespace tx::tables
