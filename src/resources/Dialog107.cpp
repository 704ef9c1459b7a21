// Page "Factory A": factory gains and black levels, factory blemish correction, XML version,
// camera model id, boot area, the camera's baud rate and the factory buttons.

#include "resources/DialogTables.h"
#include "resources/TemplateWriter.h"

namespace tx::tables {

namespace {

// Control ids for one blemish group, filled positionally by the brace lists in Dialog107, so the
// field order must match them: the caption, the threshold trio, six horizontal ids, six vertical
// ids, then the compensation pair. The white list gives threshold 4892, spin 6505, and
// compensation 4919 with its Read 4918.
struct BlemishIds {
    const char* caption;
    int threshold, thresholdSpin, recalibrate;
    int hNo, hNoSpin, hPos, hPosSpin, hWrite, hRead;
    int vNo, vNoSpin, vPos, vPosSpin, vWrite, vRead;
    int compensation, compensationRead;
};

// Writes one blemish group holding three nested groups; each Group is closed by its own EndGroup,
// and the last one closes the outer caption. The Horizontal and Vertical captions recur in every
// call, and DialogTemplate::ParentGroupIndex resolves them by searching backward, so it finds the
// nearest earlier group of that name.
void Blemish(TemplateWriter& w, const BlemishIds& b) {
    w.Group(kStaticId, b.caption)
        .EditSpin(b.threshold, b.thresholdSpin, "Threshold")
        .Button(b.recalibrate, "ReCalibrate", kSameLine)
        .Group(kStaticId, "Horizontal")
        .EditSpin(b.hNo, b.hNoSpin, "No")
        .EditSpin(b.hPos, b.hPosSpin, "H Position")
        .Button(b.hWrite, "Write")
        .Button(b.hRead, "Read", kSameLine)
        .EndGroup()
        .Group(kStaticId, "Vertical")
        .EditSpin(b.vNo, b.vNoSpin, "No")
        .EditSpin(b.vPos, b.vPosSpin, "V Position")
        .Button(b.vWrite, "Write")
        .Button(b.vRead, "Read", kSameLine)
        .EndGroup()
        .Group(kStaticId, "Compensation number")
        .Edit(b.compensation, "", kReadOnly)
        .Button(b.compensationRead, "Read", kSameLine)
        .EndGroup()
        .EndGroup();
}

}  // namespace

DialogTemplate Dialog107() {
    TemplateWriter w(107, "Factory A");

    w.Column(0);
    // Each colour row pairs an edit with the spin id one above it (5134 with 5135) and adds a
    // label, 5152 to 5155 in row order. The two All rows take their spins from the 6501 run
    // instead.
    w.Group(kStaticId, "Factory Gain")
        .EditSpin(5130, 6501, "Factory Gain Analog All")
        .EditSpin(5132, 6502, "Factory Gain Digital All")
        .EditSpin(5134, 5135, "Factory Gain Digital Red")
        .LabelId(5152)
        .EditSpin(5136, 5137, "Factory Gain Digital Blue")
        .LabelId(5153)
        .EditSpin(5138, 5139, "Factory Gain Digital GR")
        .LabelId(5154)
        .EditSpin(5140, 5141, "Factory Gain Digital GB")
        .LabelId(5155)
        .EndGroup();
    // Same layout as the gain group, with labels 5156 to 5159.
    w.Group(kStaticId, "Black Level for Factory")
        .EditSpin(5142, 6503, "Factroy Black Offset All")
        .EditSpin(4493, 6504, "Factroy Black Level Raw All")
        .EditSpin(5144, 5145, "Factroy Black Level Raw Red")
        .LabelId(5156)
        .EditSpin(5146, 5147, "Factroy Black Level Raw Blue")
        .LabelId(5157)
        .EditSpin(5148, 5149, "Factroy Black Level Raw GR")
        .LabelId(5158)
        .EditSpin(5150, 5151, "Factroy Black Level Raw GB")
        .LabelId(5159)
        .EndGroup();

    w.Column(1);
    Blemish(w, {"Blemish White", 4892, 6505, 4891, 4894, 6506, 4896, 6507, 4898, 4899, 4900, 6508,
                4902, 6509, 4904, 4905, 4919, 4918});

    w.Column(2);
    Blemish(w, {"Blemish Black", 2092, 6510, 2299, 2094, 6511, 2096, 6512, 2151, 2152, 2098, 6513,
                2100, 6514, 2153, 2154, 4921, 4920});

    w.Column(3);
    // Three narrow read-only fields joined by dot labels show the version, and Write starts
    // disabled.
    w.Group(kStaticId, "XML Version")
        .Edit(4931, "", kReadOnly | kNarrow)
        .Label(kStaticId, ".", kSameCell)
        .Edit(4932, "", kReadOnly | kNarrow | kSameCell)
        .Label(kStaticId, ".", kSameCell)
        .Edit(4933, "", kReadOnly | kNarrow | kSameCell)
        .Button(4934, "Read")
        .Button(4935, "Write", kDisabled | kSameLine)
        .EndGroup();
    // The model list is given no entries here.
    w.Group(kStaticId, "Camera Model").List(2548, "", {}).Button(1020, "Set", kSameLine).EndGroup();
    w.Group(kStaticId, "Boot Area Set").List(2105, "", {"Default Area", "Update Area"}).EndGroup();
    w.Group(kStaticId, "Camera")
        .List(2061, "Baud Rate", {"9600bps", "19200bps", "38400bps", "57600bps", "115200bps"})
        .Button(1016, "Terminal")
        .Button(1018, "Camera Reset")
        .Button(1105, "Store All")
        .EndGroup();
    // The temperature factor group and its field are both written hidden.
    w.Group(kStaticId, "Temperature Factor", kHidden).EditSpin(5009, 6515, "", kHidden).EndGroup();

    return w.Finish();
}

}  // namespace tx::tables
