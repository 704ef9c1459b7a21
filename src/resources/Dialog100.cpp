// The About dialog: the tool's name and version, the camera's identification data, the user id
// and device version editors, and the help files.

#include "resources/DialogTables.h"
#include "resources/TemplateWriter.h"

namespace tx::tables {

DialogTemplate Dialog100() {
    TemplateWriter w(100, "About This Control");
    w.StatusStrip(1690);

    w.Column(0);
    w.Picture(kStaticId);  // icon 501
    w.Label(1000, "", kSameLine);
    w.Label(kStaticId, "Version:");
    w.Label(1002, "", kSameLine);
    w.Label(1302, "Control tool for TX-7340 and TX-3860 cameras");
    w.Label(1708, "https://www.quorvel.example/");

    w.Group(kStaticId, "Camera Data")
        .Edit(1118, "Model Name", kReadOnly)
        .Edit(1111, "Firmware Version", kReadOnly)
        .Edit(1709, "FPGA Version", kReadOnly)
        .Edit(1114, "Camera ID", kReadOnly)
        .Edit(4961, "XML Version", kReadOnly)
        .Edit(4497, "Device Version", kNarrow)
        .LabelId(1871)
        .Label(kStaticId, ".", kSameCell)
        .Edit(4498, "", kNarrow | kSameCell)
        .Label(kStaticId, ".", kSameCell)
        .Edit(4499, "", kNarrow | kSameCell)
        .Label(kStaticId, ".", kSameCell)
        .Edit(4500, "", kNarrow | kSameCell)
        .Button(4501, "Save Dev Ver", kSameLine)
        .Edit(1170, "User ID", kDisabled)
        .Button(1710, "Save User ID", kDisabled | kSameLine)
        .Radio(1711, "Protect User ID")
        .Radio(1712, "Enable To Edit User ID", kSameLine)
        .EndGroup();
    w.Group(kStaticId, "Help").ListBox(1793, "Help File").Button(1221, "View Help File").EndGroup();

    w.Button(kIdOk, "OK", kDefaultButton);

    return w.Finish();
}

}  // namespace tx::tables
