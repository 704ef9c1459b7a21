// Page "User D": one sequencer entry at a time, the sequencer's global settings and the
// multi-ROI grid.

#include <string>

#include "resources/DialogTables.h"
#include "resources/TemplateWriter.h"

namespace tx::tables {

DialogTemplate Dialog115() {
    TemplateWriter w(115, "User D");

    w.Column(0);
    // The AOI Index list, which has no entries, and the Repetition field are written hidden and
    // disabled, ahead of the visible rows.
    w.Group(kStaticId, "Sequence mode settings")
        .List(6450, "AOI Index", {}, kHidden | kDisabled)
        .EditSpin(4649, 6401, "Repetition", kHidden | kDisabled)
        .EditSpin(5079, 5080, "Index")
        .EditSpin(5081, 6402, "Frame Count")
        .EditSpin(5083, 6403, "Next Index")
        .EditSpin(5085, 6404, "Width")
        .EditSpin(5087, 6405, "Height")
        .EditSpin(5089, 6406, "OffsetX")
        .EditSpin(5091, 6407, "OffsetY")
        .EditSpin(5093, 6408, "Gain")
        .EditSpin(5095, 6409, "Exp Time")
        .List(5097, "H binning", {"Off", "x2"})
        .LabelId(5001)
        .List(5098, "V binning", {"Off", "x2"})
        .LabelId(5002)
        .List(5099, "Lut Enable", {"Off", "ON"})
        .EditSpin(5100, 6410, "Black Level")
        .EditSpin(5102, 5103, "Gain Red")
        .LabelId(4998)
        .EditSpin(5104, 5105, "Gain Blue")
        .LabelId(4999)
        .Button(5106, "Write")
        .EndGroup();

    w.Column(1);
    // Camera Reset reuses id 1018, the same id as the Camera Reset button on the Factory A page.
    w.Group(kStaticId, "Sequencer")
        .List(5176, "On/Off", {"Off", "On"})
        .List(5177, "Mode Select", {"Trigger Sequence", "Command Sequence"})
        .List(4909, "LUT mode", {"Gamma", "LUT"})
        .EditSpin(5178, 6411, "Set Start")
        .EditSpin(5179, 6412, "Set Selector")
        .Edit(4907, "Current Index", kReadOnly)
        .Button(4906, "Read Index", kSameLine)
        .Button(4908, "Reset")
        .Button(1018, "Camera Reset")
        .EndGroup();

    w.Column(2);
    // Six settings of four regions; the ids run in steps of two per region, row by row.
    static const char* const kRows[] = {"Width",    "Height",   "Offset X",
                                        "Offset Y", "H Enable", "V Enable"};
    // The header row begins with an empty label so that the headings Index 1 to Index 4 sit over
    // the region columns.
    w.Group(kStaticId, "Multi ROI").Label(kStaticId, "");
    for (int region = 1; region <= 4; ++region) {
        w.Label(kStaticId, "Index " + std::to_string(region), kSameLine);
    }
    int spin = 6421;
    // Each edit id is 5012 + 8 * row + 2 * region, so Width of region 1 is 5012 and V Enable of
    // region 4 is 5012 + 40 + 6 = 5058. The spins count up from 6421 to 6444 across the 24 fields.
    // Id 5012 is also the id of the Iris group on the User E page.
    for (int row = 0; row < 6; ++row) {
        w.Label(kStaticId, kRows[row]);
        for (int region = 0; region < 4; ++region) {
            w.EditSpin(5012 + 8 * row + 2 * region, spin++, "", kSameLine | kDigitsOnly);
        }
    }
    w.EndGroup();

    return w.Finish();
}

}  // namespace tx::tables
