// The About dialog: the tool's name and version, the camera's identification data, the user id
// and device version editors, and the help files.

#include "resources/AboutControls.h"
#include "resources/DialogTables.h"
#include "resources/TemplateWriter.h"

namespace tx::tables {

DialogTemplate Dialog100() {
    TemplateWriter w(about::kDialog, "About This Control");
    w.StatusStrip(about::kStatusStrip);

    w.Column(0);
    w.Picture(kStaticId);  // icon 501
    // The title and the version value have empty text in the template, and each joins the line of
    // the control before it through kSameLine.
    w.Label(about::kTitle, "", kSameLine);
    w.Label(kStaticId, "Version:");
    w.Label(about::kVersion, "", kSameLine);
    w.Label(about::kDescription, "Control tool for TX-7340 and TX-3860 cameras");
    w.Label(about::kLink, "https://www.quorvel.example/");

    // Most fields here are read-only; the user id field and its save button start disabled. The
    // three unlabelled version fields after Device Version share its cell through kSameCell, with
    // the dot labels between them. AccessibleNames therefore counts them as pieces 2 to 4 of that
    // cell and names each after the first field, adding ", part 2" to ", part 4". The two radios
    // share one line.
    w.Group(kStaticId, "Camera Data")
        .Edit(about::kModel, "Model Name", kReadOnly)
        .Edit(about::kFirmware, "Firmware Version", kReadOnly)
        .Edit(about::kFpga, "FPGA Version", kReadOnly)
        .Edit(about::kCameraId, "Camera ID", kReadOnly)
        .Edit(about::kXml, "XML Version", kReadOnly)
        .Edit(about::kDeviceVersion[0], "Device Version", kNarrow)
        .LabelId(about::kDeviceVersionLabel)
        .Label(kStaticId, ".", kSameCell)
        .Edit(about::kDeviceVersion[1], "", kNarrow | kSameCell)
        .Label(kStaticId, ".", kSameCell)
        .Edit(about::kDeviceVersion[2], "", kNarrow | kSameCell)
        .Label(kStaticId, ".", kSameCell)
        .Edit(about::kDeviceVersion[3], "", kNarrow | kSameCell)
        .Button(about::kSaveDeviceVersion, "Save Dev Ver", kSameLine)
        .Edit(about::kUserId, "User ID", kDisabled)
        .Button(about::kSaveUserId, "Save User ID", kDisabled | kSameLine)
        .Radio(about::kProtect, "Protect User ID")
        .Radio(about::kEnableEdit, "Enable To Edit User ID", kSameLine)
        .EndGroup();
    // A labelled list box of help files. The button below it lacks kSameLine, so it takes a line
    // of its own.
    w.Group(kStaticId, "Help")
        .ListBox(about::kHelpList, "Help File")
        .Button(about::kViewHelp, "View Help File")
        .EndGroup();

    // The default button sits outside both groups, in column 0.
    w.Button(kIdOk, "OK", kDefaultButton);

    return w.Finish();
}

}  // namespace tx::tables
