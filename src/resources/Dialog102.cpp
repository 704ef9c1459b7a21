// The communication dialog: line status, link choice, settings files, flash areas and the
// message list.

#include <string>
#include <vector>

#include "resources/DialogTables.h"
#include "resources/TemplateWriter.h"

namespace tx::tables {

DialogTemplate Dialog102() {
    std::vector<std::string> ports;
    for (int n = 1; n <= 16; ++n) {
        ports.push_back("COM" + std::to_string(n));
    }

    TemplateWriter w(102, "Communication");
    w.StatusStrip(1692);

    w.Column(0);
    w.Group(kStaticId, "Line Status").Picture(1697).Label(1688, "Offline", kSameLine).EndGroup();
    w.Group(kStaticId, "Communication Port")
        .List(1012, "Category",
              {"Com Port", "Camera Link spec. 2000", "Camera Link spec. 2001",
               "Camera Link spec. ver.1.1"})
        .List(1005, "Port", ports)
        .Button(1796, "Auto", kSameLine)
        // Which tty device stands behind each COM name.
        .Button(1797, "Ports\u2026", kSameLine)
        .List(1165, "Baud Rate", {"9600bps", "19200bps", "38400bps", "57600bps", "115200bps"})
        .LabelId(1061)
        .EndGroup();
    w.Group(kStaticId, "Files")
        .Button(1699, "Write To File...")
        .Button(1700, "Read To FIle....", kSameLine)
        .EndGroup();
    w.Group(kStaticId, "Factory And User Setting In Camera")
        .List(1159, "", {"Factory Data", "User 1 Data", "User 2 Data", "User 3 Data"})
        .AccessibleName("Flash area")
        .Button(1703, "Store")
        .Button(1704, "Load", kSameLine)
        .EndGroup();
    w.Group(kStaticId, "Current Area", kHidden | kDisabled)
        .Label(1702, "", kHidden | kDisabled)
        .Button(1701, "Get Area", kHidden | kDisabled | kSameLine)
        .EndGroup();

    w.Column(1);
    w.Group(kStaticId, "ControlTool Message")
        .ListBox(1705)
        .Button(1706, "Write To File")
        .Button(1707, "Clear", kSameLine)
        .EndGroup();

    return w.Finish();
}

}  // namespace tx::tables
