// The communication dialog: line status, link choice, settings files, flash areas and the
// message list.

#include <string>
#include <vector>

#include "resources/CommunicationControls.h"
#include "resources/DialogTables.h"
#include "resources/TemplateWriter.h"

namespace tx::tables {

DialogTemplate Dialog102() {
    // The port list offers the fixed names COM1 to COM16, whatever ports the system actually has.
    std::vector<std::string> ports;
    for (int n = 1; n <= 16; ++n) {
        ports.push_back("COM" + std::to_string(n));
    }

    TemplateWriter w(communication::kDialog, "Communication");
    w.StatusStrip(communication::kStatusStrip);

    w.Column(0);
    // The status icon and its text share one line, and the text reads Offline in the template.
    w.Group(kStaticId, "Line Status")
        .Picture(communication::kStatusIcon)
        .Label(communication::kStatusText, "Offline", kSameLine)
        .EndGroup();
    // Auto and the Ports button join the port list's line by kSameLine. The category and baud
    // lists each start a line of their own.
    w.Group(kStaticId, "Communication Port")
        .List(communication::kCategory, "Category",
              {"Com Port", "Camera Link spec. 2000", "Camera Link spec. 2001",
               "Camera Link spec. ver.1.1"})
        .List(communication::kPort, "Port", ports)
        .Button(communication::kAuto, "Auto", kSameLine)
        // Which tty device stands behind each COM name.
        .Button(communication::kPorts, "Ports\u2026", kSameLine)
        .List(communication::kBaud, "Baud Rate",
              {"9600bps", "19200bps", "38400bps", "57600bps", "115200bps"})
        .LabelId(communication::kBaudLabel)
        .EndGroup();
    w.Group(kStaticId, "Files")
        .Button(communication::kWriteSettings, "Write To File...")
        .Button(communication::kReadSettings, "Read To FIle....", kSameLine)
        .EndGroup();
    // The area list has no label, so its accessible name, Flash area, is what a screen reader says
    // for it. Store and Load share the next line.
    w.Group(kStaticId, "Factory And User Setting In Camera")
        .List(communication::kArea, "",
              {"Factory Data", "User 1 Data", "User 2 Data", "User 3 Data"})
        .AccessibleName("Flash area")
        .Button(communication::kStore, "Store")
        .Button(communication::kLoad, "Load", kSameLine)
        .EndGroup();
    // The current area group and each of its controls are created hidden and disabled.
    w.Group(kStaticId, "Current Area", kHidden | kDisabled)
        .Label(communication::kCurrentArea, "", kHidden | kDisabled)
        .Button(communication::kGetArea, "Get Area", kHidden | kDisabled | kSameLine)
        .EndGroup();

    // The message list takes the second column alone. It has neither a label nor an accessible
    // name, so AccessibleNames composes its name from the group caption and headings around it.
    w.Column(1);
    w.Group(kStaticId, "ControlTool Message")
        .ListBox(communication::kMessages)
        .Button(communication::kWriteMessages, "Write To File")
        .Button(communication::kClearMessages, "Clear", kSameLine)
        .EndGroup();

    return w.Finish();
}

}  // namespace tx::tables
