// The LUT editor: operations and usage on the left, the curve plot with its axis labels on the
// right. The editor itself moves and sizes the plot.

#include "resources/DialogTables.h"
#include "resources/LutEditorControls.h"
#include "resources/TemplateWriter.h"

namespace tx::tables {

DialogTemplate Dialog104() {
    TemplateWriter w(lutEditor::kDialog, "LUT Setting");
    w.StatusStrip(lutEditor::kStatusStrip);

    w.Column(0);
    w.Group(kStaticId, "Operation")
        .Button(lutEditor::kReadButton, "Read Table Data")
        .Button(lutEditor::kWriteButton, "Write Table Data")
        .Button(lutEditor::kClearButton, "Clear Table Data")
        .Button(lutEditor::kWriteAllButton, "Write This Setting To All Other Color Tables",
                kMultiline)
        .EndGroup();
    w.Group(kStaticId, "Change To Edit Mode")
        .EditSpin(lutEditor::kPointCountField, lutEditor::kPointCountSpin,
                  "Edit Point\nCount To Add", kReadOnly)
        .Button(lutEditor::kConvertButton, "Convert Editable")
        .EndGroup();
    w.Group(kStaticId, "Current Mode Status").Label(lutEditor::kModeLabel, "Edit Mode").EndGroup();
    w.Group(kStaticId, "Usage Descritption")
        .Label(kStaticId, "<< Add edit point >>\n  Left mouse click\n  on LUT line")
        .Label(kStaticId, "<< Delete edit point >>\n  Right mouse click\n  at edit point")
        .Label(kStaticId,
               "<< Move LUT line >>\n  Move with keeping left\n  mouse click on\n  edit point.")
        .EndGroup();
    w.List(lutEditor::kTableType, "Table Type", {"Liner", "0.6", "0.45", "Gamma", "LUT"},
           kHidden | kDisabled);

    // Output levels up the left side of the plot, input levels along its foot.
    w.Column(1);
    w.Label(kStaticId, "4095");
    w.Label(kStaticId, "2048", kStacked);
    w.Label(kStaticId, "0", kStacked);
    w.Picture(lutEditor::kPlot, kSunken | kSameLine);
    w.Label(kStaticId, "");
    w.Label(kStaticId, "0", kSameLine);
    w.Label(kStaticId, "128", kSameCell);
    w.Label(kStaticId, "255", kSameCell);

    return w.Finish();
}

}  // namespace tx::tables
