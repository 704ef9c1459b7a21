// Page "User B": the ALC and AWB measuring areas, LUT selection with single-entry access,
// shading, white blemish correction, the ALC status and the speeds.

#include "resources/DialogTables.h"
#include "resources/TemplateWriter.h"

namespace tx::tables {

namespace {

// A 4 x 4 grid of area boxes; ids run from Low/Right (first) to High/Left (first + 15), and
// the grid shows High at the top and Left on the left. positionLabels: the ids of the column
// labels Left..Right, then of the row labels High..Low.
void AreaGrid(TemplateWriter& w, int first, const int (&positionLabels)[8]) {
    static const char* const kColumns[] = {"Left", "Mid-Left", "Mid-Right", "Right"};
    static const char* const kRows[] = {"High", "Mid-High", "Mid-Low", "Low"};
    w.Label(kStaticId, "");
    for (int c = 0; c < 4; ++c) {
        w.Label(positionLabels[c], kColumns[c], kSameLine);
    }
    for (int r = 0; r < 4; ++r) {
        w.Label(positionLabels[4 + r], kRows[r]);
        const int rowFirst = first + 4 * (3 - r);  // Right of this row
        for (int c = 0; c < 4; ++c) {
            w.Check(rowFirst + (3 - c), "", kSameLine);
        }
    }
}

}  // namespace

DialogTemplate Dialog113() {
    TemplateWriter w(113, "User B");

    w.Column(0);
    w.Group(kStaticId, "ALC Channel Area");
    AreaGrid(
        w, 4021,
        {kStaticId, kStaticId, kStaticId, kStaticId, kStaticId, kStaticId, kStaticId, kStaticId});
    w.Check(4626, "Select all").EndGroup();
    w.Group(4978, "AWB Channel Area");
    AreaGrid(w, 4037, {4979, 4980, 4981, 4982, 4983, 4984, 4985, 4986});
    w.Check(4627, "Select all").EndGroup();

    w.Column(1);
    w.Group(kStaticId, "LUT")
        .List(2015, "LUT selector", {"Off", "Gamma", "UserLUT"})
        .List(4911, "Gamma Selector", {"0.45", "0.60", "1.00"})
        .LabelId(2541)
        .Button(2214, "Open LUT Table")
        .Label(kStaticId, "")
        .Label(kStaticId, "Index", kSameLine)
        .Label(kStaticId, "Data", kSameLine)
        .EditSpin(4603, 4604, "R")
        .LabelId(4976)
        .EditSpin(4605, 4606, "", kSameLine)
        .Button(4607, "Read", kSameLine)
        .Button(4608, "Write", kSameLine)
        .EditSpin(4609, 4610, "G")
        .LabelId(4993)
        .EditSpin(4611, 4612, "", kSameLine)
        .Button(4613, "Read", kSameLine)
        .Button(4614, "Write", kSameLine)
        .EditSpin(4616, 4617, "B")
        .LabelId(4977)
        .EditSpin(4618, 4619, "", kSameLine)
        .Button(4620, "Read", kSameLine)
        .Button(4621, "Write", kSameLine)
        .EndGroup();
    w.Group(kStaticId, "Shading")
        .List(2046, "Shading Correction", {"Off", "User1", "User2", "User3"})
        .List(2561, "Correction Mode", {"Flat Shading", "Color Shading"})
        .Button(2047, "Recalibrate Shading")
        .EndGroup();
    w.Group(kStaticId, "ALC Status")
        .Edit(2565, "", kReadOnly)
        .Button(2564, "Read", kSameLine)
        .EndGroup();
    w.Group(kStaticId, "Speed")
        .EditSpin(2601, 6201, "ALC Speed")
        .EditSpin(5004, 5005, "AWB Speed")
        .LabelId(5003)
        .EndGroup();

    w.Column(2);
    w.Group(kStaticId, "Blemish")
        .List(2019, "Blemish White Enable", {"false", "true"})
        .Group(kStaticId, "Threshold White")
        .EditSpin(2052, 6202, "")
        .Button(2051, "ReCalibrate White", kSameLine)
        .EndGroup()
        .Group(kStaticId, "White Horizontal Address")
        .EditSpin(2056, 6203, "No")
        .EditSpin(2062, 6204, "H Position")
        .Button(2146, "Read")
        .Button(2068, "Write", kSameLine)
        .EndGroup()
        .Group(kStaticId, "White Vertical Address")
        .EditSpin(2072, 6205, "No")
        .EditSpin(2074, 6206, "V Position")
        .Button(2147, "Read")
        .Button(2069, "Write", kSameLine)
        .EndGroup()
        .Group(kStaticId, "Compensation number")
        .Edit(4917, "", kReadOnly)
        .Button(4916, "Read", kSameLine)
        .EndGroup()
        .EndGroup();

    return w.Finish();
}

}  // namespace tx::tables
