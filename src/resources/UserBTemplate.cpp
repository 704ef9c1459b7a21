// Page "User B": the ALC and AWB measuring areas, LUT selection with single-entry access,
// shading, white blemish correction, the ALC status and the speeds.

#include "model/UserBControls.h"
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
    // A blank static fills the corner ahead of the four same-line column labels.
    w.Label(kStaticId, "");
    for (int c = 0; c < 4; ++c) {
        w.Label(positionLabels[c], kColumns[c], kSameLine);
    }
    // Each row label starts a new line, and that row's four check boxes follow on the same line.
    for (int r = 0; r < 4; ++r) {
        w.Label(positionLabels[4 + r], kRows[r]);
        // Rows run High to Low on screen, but ids rise from Low. Row r therefore starts at first +
        // 4 * (3 - r): High (r 0) gets first + 12 and Low (r 3) gets first.
        const int rowFirst = first + 4 * (3 - r);  // Right of this row
        for (int c = 0; c < 4; ++c) {
            // Columns run Left to Right while ids descend: in the High row, Left is first + 15 and
            // Right is first + 12. The boxes have no text.
            w.Check(rowFirst + (3 - c), "", kSameLine);
        }
    }
}

}  // namespace

DialogTemplate UserBTemplate() {
    TemplateWriter w(userB::kPage, "User B");

    w.Column(0);
    // Opened here and closed by the EndGroup chained after Select all, so every grid control
    // carries this caption.
    w.Group(kStaticId, "ALC Channel Area");
    // Eight kStaticId values, so the ALC grid's position labels get no ids.
    AreaGrid(
        w, userB::kAlcAreaFirst,
        {kStaticId, kStaticId, kStaticId, kStaticId, kStaticId, kStaticId, kStaticId, kStaticId});
    w.Check(userB::kAlcSelectAll, "Select all").EndGroup();
    // Unlike the ALC box, the AWB box and its eight position labels get ids, so code can address
    // them.
    w.Group(userB::kAwbAreaGroup, "AWB Channel Area");
    AreaGrid(w, userB::kAwbAreaFirst, userB::kAwbAreaLabels);
    w.Check(userB::kAwbSelectAll, "Select all").EndGroup();

    w.Column(1);
    // After Open LUT Table, a blank static and the Index and Data headings form one line. Each R,
    // G, B row then holds the index pair, the data pair, Read and Write, with the last three
    // marked kSameLine. The LabelId after the index pair names the row's R, G or B static, not the
    // data field's empty label.
    w.Group(kStaticId, "LUT")
        .List(userB::kLutSelector, "LUT selector", {"Off", "Gamma", "UserLUT"})
        .List(userB::kGamma, "Gamma Selector", {"0.45", "0.60", "1.00"})
        .LabelId(userB::kGammaLabel)
        .Button(userB::kOpenLutTable, "Open LUT Table")
        .Label(kStaticId, "")
        .Label(kStaticId, "Index", kSameLine)
        .Label(kStaticId, "Data", kSameLine)
        .EditSpin(userB::kLutRIndex, userB::kLutRIndexSpin, "R")
        .LabelId(userB::kLutRLabel)
        .EditSpin(userB::kLutRData, userB::kLutRDataSpin, "", kSameLine)
        .Button(userB::kLutRRead, "Read", kSameLine)
        .Button(userB::kLutRWrite, "Write", kSameLine)
        .EditSpin(userB::kLutGIndex, userB::kLutGIndexSpin, "G")
        .LabelId(userB::kLutGLabel)
        .EditSpin(userB::kLutGData, userB::kLutGDataSpin, "", kSameLine)
        .Button(userB::kLutGRead, "Read", kSameLine)
        .Button(userB::kLutGWrite, "Write", kSameLine)
        .EditSpin(userB::kLutBIndex, userB::kLutBIndexSpin, "B")
        .LabelId(userB::kLutBLabel)
        .EditSpin(userB::kLutBData, userB::kLutBDataSpin, "", kSameLine)
        .Button(userB::kLutBRead, "Read", kSameLine)
        .Button(userB::kLutBWrite, "Write", kSameLine)
        .EndGroup();
    w.Group(kStaticId, "Shading")
        .List(userB::kShadingCorrection, "Shading Correction", {"Off", "User1", "User2", "User3"})
        .List(userB::kShadingMode, "Correction Mode", {"Flat Shading", "Color Shading"})
        .Button(userB::kRecalibrateShading, "Recalibrate Shading")
        .EndGroup();
    w.Group(kStaticId, "ALC Status")
        .Edit(userB::kAlcStatus, "", kReadOnly)
        .Button(userB::kReadAlcStatus, "Read", kSameLine)
        .EndGroup();
    w.Group(kStaticId, "Speed")
        .EditSpin(userB::kAlcSpeed, userB::kAlcSpeedSpin, "ALC Speed")
        .EditSpin(userB::kAwbSpeed, userB::kAwbSpeedSpin, "AWB Speed")
        .LabelId(userB::kAwbSpeedLabel)
        .EndGroup();

    w.Column(2);
    // Holds only the white blemish set. The threshold pair has an empty label, so its box caption
    // "Threshold White" is the only text naming it.
    w.Group(kStaticId, "Blemish")
        .List(userB::kBlemishWhiteEnable, "Blemish White Enable", {"false", "true"})
        .Group(kStaticId, "Threshold White")
        .EditSpin(userB::kThresholdWhite, userB::kThresholdWhiteSpin, "")
        .Button(userB::kRecalibrateWhite, "ReCalibrate White", kSameLine)
        .EndGroup()
        .Group(kStaticId, "White Horizontal Address")
        .EditSpin(userB::kWhiteHIndex, userB::kWhiteHIndexSpin, "No")
        .EditSpin(userB::kWhiteHPosition, userB::kWhiteHPositionSpin, "H Position")
        .Button(userB::kWhiteHRead, "Read")
        .Button(userB::kWhiteHWrite, "Write", kSameLine)
        .EndGroup()
        .Group(kStaticId, "White Vertical Address")
        .EditSpin(userB::kWhiteVIndex, userB::kWhiteVIndexSpin, "No")
        .EditSpin(userB::kWhiteVPosition, userB::kWhiteVPositionSpin, "V Position")
        .Button(userB::kWhiteVRead, "Read")
        .Button(userB::kWhiteVWrite, "Write", kSameLine)
        .EndGroup()
        .Group(kStaticId, "Compensation number")
        .Edit(userB::kCompensationNumber, "", kReadOnly)
        .Button(userB::kReadCompensation, "Read", kSameLine)
        .EndGroup()
        .EndGroup();

    // Every Group above is matched by an EndGroup, so Finish does not throw.
    return w.Finish();
}

}  // namespace tx::tables
