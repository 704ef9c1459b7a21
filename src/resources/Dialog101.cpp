// The camera id dialog: ten one-character fields in a row.

#include <string>

#include "resources/DialogTables.h"
#include "resources/TemplateWriter.h"

namespace tx::tables {

DialogTemplate Dialog101() {
    static const int kFields[] = {1172, 1176, 1178, 1180, 1184, 1191, 1196, 1202, 1209, 1219};

    TemplateWriter w(101, "Camera Id");
    w.StatusStrip(1691);
    w.Group(kStaticId, "Camera Id");
    int position = 0;
    for (int id : kFields) {
        ++position;
        w.Edit(id, "", kNarrow | (position == 1 ? kStyleNone : kSameLine))
            .AccessibleName("Camera Id character " + std::to_string(position));
    }
    w.Button(1537, "Save").EndGroup();
    w.Button(kIdOk, "OK", kDefaultButton);
    return w.Finish();
}

}  // namespace tx::tables
