// The LUT editor: operations and usage on the left, the curve plot with its axis labels on the
// right. The editor itself moves and sizes the plot.

#include "resources/DialogTables.h"
#include "resources/TemplateWriter.h"

namespace tx::tables {

DialogTemplate Dialog104() {
    TemplateWriter w(104, "LUT Setting");
    w.StatusStrip(1693);

    w.Column(0);
    w.Group(kStaticId, "Operation")
        .Button(2215, "Read Table Data")
        .Button(1638, "Write Table Data")
        .Button(1641, "Clear Table Data")
        .Button(1644, "Write This Setting To All Other Color Tables", kMultiline)
        .EndGroup();
    w.Group(kStaticId, "Change To Edit Mode")
        .EditSpin(2219, 2220, "Edit Point\nCount To Add", kReadOnly)
        .Button(1643, "Convert Editable")
        .EndGroup();
    w.Group(kStaticId, "Current Mode Status").Label(2221, "Edit Mode").EndGroup();
    w.Group(kStaticId, "Usage Descritption")
        .Label(kStaticId, "<< Add edit point >>\n  Left mouse click\n  on LUT line")
        .Label(kStaticId, "<< Delete edit point >>\n  Right mouse click\n  at edit point")
        .Label(kStaticId,
               "<< Move LUT line >>\n  Move with keeping left\n  mouse click on\n  edit point.")
        .EndGroup();
    w.List(1635, "Table Type", {"Liner", "0.6", "0.45", "Gamma", "LUT"}, kHidden | kDisabled);

    // Output levels up the left side of the plot, input levels along its foot.
    w.Column(1);
    w.Label(kStaticId, "4095");
    w.Label(kStaticId, "2048", kStacked);
    w.Label(kStaticId, "0", kStacked);
    w.Picture(1642, kSunken | kSameLine);
    w.Label(kStaticId, "");
    w.Label(kStaticId, "0", kSameLine);
    w.Label(kStaticId, "128", kSameCell);
    w.Label(kStaticId, "255", kSameCell);

    return w.Finish();
}

}  // namespace tx::tables
