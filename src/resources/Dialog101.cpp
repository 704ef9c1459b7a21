// The camera id dialog: ten one-character fields in a row.

#include <string>

#include "resources/CameraIdControls.h"
#include "resources/DialogTables.h"
#include "resources/TemplateWriter.h"

namespace tx::tables {

DialogTemplate Dialog101() {
    TemplateWriter w(cameraId::kDialog, "Camera Id");
    w.StatusStrip(cameraId::kStatusStrip);
    // The group stays open until EndGroup, which comes after the save button.
    w.Group(kStaticId, "Camera Id");
    int position = 0;
    for (int id : cameraId::kCharacters) {
        ++position;
        // The first field opens the line and the other nine join it. Having no label, each gets a
        // numbered accessible name, 1 to 10 from the left.
        w.Edit(id, "", kNarrow | (position == 1 ? kStyleNone : kSameLine))
            .AccessibleName("Camera Id character " + std::to_string(position));
    }
    w.Button(cameraId::kSave, "Save").EndGroup();
    w.Button(kIdOk, "OK", kDefaultButton);
    return w.Finish();
}

}  // namespace tx::tables
