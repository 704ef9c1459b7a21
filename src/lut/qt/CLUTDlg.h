#pragma once
// One of the three LUT editors (red, green, blue): a modeless window that shows a camera
// look-up table as a curve, reads it from the camera and writes it back, and lets the user
// shape a new table by dragging edit points through which a smooth curve runs.
//
// In Edit Mode the table follows the edit points; in View Mode (after a read from the camera or
// a LUT file) the table is shown as it stands. Clear and Convert Editable return to Edit Mode.

#include <QPointer>

#include "lut/core/LutCurve.h"
#include "lut/core/LutTable.h"
#include "resources/LutEditorControls.h"
#include "ui/qt/CompanionDialog.h"

class QLabel;
class QLineEdit;
class QPainter;

namespace tx {

class LutPlot;
class UpDownButton;

class CLUTDlg : public CompanionDialog {
    Q_OBJECT

  public:
    static constexpr int kTemplateId = lutEditor::kDialog;
    static constexpr int kEditMode = 0;
    static constexpr int kViewMode = 1;

    // colour: 0 red, 1 green, 2 blue.
    CLUTDlg(int colour, ToolServices& services, QWidget* parent);

    // Builds the window from dialog 104, hidden, and registers it.
    void Create();

    // "Read Table Data": the camera's table into this editor; View Mode afterwards, also after
    // a failure. True when all 256 entries arrived.
    bool ReadTable();
    // "Write Table Data" with this editor's colour; the table goes into the camera's table of
    // `colour` (0 to 2; any other colour does nothing).
    void WriteTable(int colour);
    // "Write This Setting To All Other Color Tables": this table into every table the model
    // has (only the green one for a monochrome model), one full transfer each.
    void WriteToAllColourTables();
    // "Clear Table Data": the straight line between the corners, Edit Mode.
    void ClearTable();
    // "Convert Editable": n points on the current table, Edit Mode.
    void ConvertEditable(int n);
    // 0 Edit Mode, 1 View Mode; the label says which ("Unknown Mode" for anything else).
    void SetMode(int mode);
    int Mode() const { return viewMode_; }

    const LutTable& Levels() const { return outputLevels_; }
    void SetLevels(const LutTable& levels) { outputLevels_ = levels; }
    const LutEditPoints& EditPoints() const { return edit_; }
    // The spin button's position: the point count Convert Editable uses.
    int PointCountToAdd() const { return pointCount_; }
    void RedrawPlot();

    // The mouse over the plot with `buttons` held; `plot` in plot pixels.
    void OnPlotMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint plot);
    void PaintPlot(QPainter& painter);
    QWidget* Plot() const;

  public slots:
    // Enter does not close the editor.
    void accept() override {}

  private:
    void StepPointCount(int delta);
    // In Edit Mode the table is the curve's.
    void FollowPoints();

    const int colour_;
    LutEditPoints edit_;
    LutTable inputLevels_{};
    LutTable outputLevels_{};
    int viewMode_ = kEditMode;
    int pointCount_ = 8;
    QPointer<LutPlot> plot_;
    QPointer<QLabel> modeLabel_;
    QPointer<QLineEdit> pointCountField_;
    QPointer<UpDownButton> pointCountSpin_;
};

}  // namespace tx
