// The camera id dialog: ten one-character fields in a row.

#include "resources/DialogTables.h"
#include "resources/TemplateWriter.h"

namespace tx::tables {

DialogTemplate Dialog101() {
    static const int kFields[] = {1172, 1176, 1178, 1180, 1184, 1191, 1196, 1202, 1209, 1219};

    TemplateWriter w(101, "Camera Id");
    w.StatusStrip(1691);
    w.Group(kStaticId, "Camera Id");
    bool first = true;
    for (int id : kFields) {
        w.Edit(id, "", kNarrow | (first ? kStyleNone : kSameLine));
        first = false;
    }
    w.Button(1537, "Save").EndGroup();
    w.Button(kIdOk, "OK", kDefaultButton);
    return w.Finish();
}

}  // namespace tx::tables
