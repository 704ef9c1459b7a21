/*
 * Runs one colour's LUT editor window. Create builds the controls from the dialog template, swaps
 * the plot placeholder for a LutPlot and wires the buttons and the point-count spin to the table
 * actions. The editor keeps edit points, an input table and an output table. In Edit Mode,
 * FollowPoints rebuilds the output table from the points. The plot widget's paint and mouse
 * handlers call back into PaintPlot and OnPlotMouseMove. Each transfer sets up the wait cursor,
 * then disables the tool's windows, then hands progress to this editor, and undoes these in
 * reverse order.
 */
#include "lut/qt/CLUTDlg.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <functional>

#include "camera/CameraModel.h"
#include "lut/core/LutTransfer.h"
#include "lut/qt/LutPlot.h"
#include "resources/DialogTemplate.h"
#include "resources/LutEditorControls.h"
#include "resources/qt/TemplateBuilder.h"
#include "resources/qt/UpDownButton.h"
#include "ui/qt/ToolServices.h"

namespace tx {
namespace {

constexpr const char* kCaptions[kLutColours] = {"LUT Setting for Red", "LUT Setting for Green",
                                                "LUT Setting for Blue"};
const QColor kCurveColours[kLutColours] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
const QColor kGridColour(100, 50, 100);
constexpr int kGridDivisions = 10;
constexpr int kPointRadius = 4;
constexpr int kMinPoints = 2;
constexpr int kFirstPointCount = 8;
// Each editor stands a little further right and down than the one before.
constexpr int kPlacementStep = 50;

// An editor's transfers show their progress over the editor, not over the main dialog.
class ProgressOwnerScope {
  public:
    // Remembers the current owner before taking over. previous_ is a QPointer, so an owner
    // destroyed in the meantime is restored as null rather than as a dangling pointer.
    ProgressOwnerScope(QtPlatform& platform, QWidget* owner)
        : platform_(platform), previous_(platform.ProgressOwner()) {
        platform_.SetProgressOwner(owner);
    }
    ~ProgressOwnerScope() { platform_.SetProgressOwner(previous_.data()); }
    ProgressOwnerScope(const ProgressOwnerScope&) = delete;
    ProgressOwnerScope& operator=(const ProgressOwnerScope&) = delete;

  private:
    QtPlatform& platform_;
    QPointer<QWidget> previous_;
};

// Puts the widget that the last build added to the window's layout above the status strip.
void MoveLastAboveStrip(QWidget* window) {
    // Only a box layout with at least two items is reordered. takeAt hands back the layout item,
    // which is deleted, while the widget stays a child of the window. The widget then goes in at
    // index 0 with stretch 1, so it takes the spare height.
    auto* root = qobject_cast<QBoxLayout*>(window->layout());
    if (root == nullptr || root->count() < 2) {
        return;
    }
    QLayoutItem* item = root->takeAt(root->count() - 1);
    QWidget* content = item->widget();
    delete item;
    if (content != nullptr) {
        root->insertWidget(0, content, 1);
    }
}

}  // namespace

CLUTDlg::CLUTDlg(int colour, ToolServices& services, QWidget* parent)
    : CompanionDialog(kTemplateId, services, parent), colour_(colour) {
    tx::ClearTable(edit_);
}

void CLUTDlg::Create() {
    if (IsCreated()) {
        return;
    }
    CompanionDialog::Create();
    if (const DialogTemplate* t = FindDialogTemplate(kTemplateId)) {
        DialogTemplate body = *t;
        body.statusStripId = kStaticId;  // the companion frame has it already
        const BuiltTemplate built = TemplateBuilder::Build(body, this);
        MoveLastAboveStrip(this);

        if (QWidget* placeholder = built.Control(lutEditor::kPlot)) {
            // The plot gets the placeholder's parent. replaceWidget returns the placeholder's
            // layout item, which is deleted, and the placeholder itself is deleted after that.
            plot_ = new LutPlot(*this, placeholder->parentWidget());
            plot_->setProperty("ctrlId", lutEditor::kPlot);
            if (QLayout* layout = placeholder->parentWidget()->layout()) {
                delete layout->replaceWidget(placeholder, plot_);
            }
            delete placeholder;
        }
        // The resource breaks this button's long text over two lines.
        if (auto* writeAll =
                qobject_cast<QPushButton*>(built.Control(lutEditor::kWriteAllButton))) {
            writeAll->setText(QStringLiteral("Write This Setting To All\nOther Color Tables"));
        }
        modeLabel_ = qobject_cast<QLabel*>(built.Control(lutEditor::kModeLabel));
        if (modeLabel_ != nullptr) {
            modeLabel_->setMinimumWidth(
                modeLabel_->fontMetrics().horizontalAdvance(QStringLiteral("Unknown Mode")));
        }
        pointCountField_ = qobject_cast<QLineEdit*>(built.Control(lutEditor::kPointCountField));
        pointCountSpin_ = qobject_cast<UpDownButton*>(built.Control(lutEditor::kPointCountSpin));
        // Convert Editable reads pointCount_ at click time, so it uses the spin's current count,
        // not the count at Create. A control that is missing or is not a push button is left
        // unwired.
        const std::pair<int, std::function<void()>> buttons[] = {
            {lutEditor::kReadButton, [this] { ReadTable(); }},
            {lutEditor::kWriteButton, [this] { WriteTable(colour_); }},
            {lutEditor::kClearButton, [this] { ClearTable(); }},
            {lutEditor::kConvertButton, [this] { ConvertEditable(pointCount_); }},
            {lutEditor::kWriteAllButton, [this] { WriteToAllColourTables(); }},
        };
        for (const auto& [id, action] : buttons) {
            if (auto* button = qobject_cast<QPushButton*>(built.Control(id))) {
                connect(button, &QPushButton::clicked, this, action);
            }
        }
    }
    // The plot has a fixed size; the window never shrinks below what shows all of it.
    if (layout() != nullptr) {
        layout()->setSizeConstraint(QLayout::SetMinimumSize);
    }
    if (colour_ >= 0 && colour_ < kLutColours) {
        setWindowTitle(QString::fromLatin1(kCaptions[colour_]));
    }
    // Moves 50 pixels per step on each axis, one step more per colour: red by (50,50), green by
    // (100,100), blue by (150,150).
    move(pos() + QPoint(kPlacementStep, kPlacementStep) * (colour_ + 1));

    tx::ClearTable(edit_);
    inputLevels_ = InputLevels();
    pointCount_ = kFirstPointCount;
    if (pointCountSpin_ != nullptr) {
        pointCountSpin_->SetRange(kMinPoints, kMaxEditPoints);
        pointCountSpin_->SetPosition(pointCount_);
        connect(pointCountSpin_.data(), &UpDownButton::stepped, this, &CLUTDlg::StepPointCount);
    }
    if (pointCountField_ != nullptr) {
        pointCountField_->setText(QString::number(pointCount_));
    }
    SetMode(kEditMode);
}

QWidget* CLUTDlg::Plot() const {
    return plot_.data();
}

void CLUTDlg::StepPointCount(int delta) {
    // Clamps rather than wraps: with 2 points, a step of -1 stays at 2. Both the spin and the text
    // field then show the clamped count.
    pointCount_ = std::clamp(pointCount_ + delta, kMinPoints, kMaxEditPoints);
    if (pointCountSpin_ != nullptr) {
        pointCountSpin_->SetPosition(pointCount_);
    }
    if (pointCountField_ != nullptr) {
        pointCountField_->setText(QString::number(pointCount_));
    }
}

void CLUTDlg::SetMode(int mode) {
    viewMode_ = mode;
    if (modeLabel_ != nullptr) {
        modeLabel_->setText(mode == kEditMode   ? QStringLiteral("Edit Mode")
                            : mode == kViewMode ? QStringLiteral("View Mode")
                                                : QStringLiteral("Unknown Mode"));
    }
}

void CLUTDlg::RedrawPlot() {
    if (plot_ != nullptr) {
        plot_->update();
    }
}

// Only Edit Mode recomputes. In View Mode, outputLevels_ keeps what was read or set, even though
// the edit points may still change.
void CLUTDlg::FollowPoints() {
    if (viewMode_ == kEditMode) {
        outputLevels_ = ComputeTableFromPoints(edit_, inputLevels_);
    }
}

// The transfer fills a copy, and outputLevels_ takes that copy whatever the result, so entries
// read before a failure are kept. The progress scope closes before the mode switch and redraw.
bool CLUTDlg::ReadTable() {
    QtPlatform& platform = services_.platform;
    platform.BeginWaitCursor();
    services_.windows.EnableAll(false);
    // Read beside the table: a paint while the editor is still in Edit Mode would put the
    // curve's levels over the entries read so far.
    LutTable levels = outputLevels_;
    TransferResult result = TransferResult::Failed;
    {
        ProgressOwnerScope owner(platform, this);
        result = ReadLutTable(services_.core.command, platform, colour_, levels);
    }
    outputLevels_ = levels;
    SetMode(kViewMode);
    RedrawPlot();
    services_.windows.EnableAll(true);
    platform.EndWaitCursor();
    return result == TransferResult::Done;
}

// An out-of-range colour returns before the cursor or windows change, so nothing needs undoing.
// The transfer's result is dropped.
void CLUTDlg::WriteTable(int colour) {
    if (colour < 0 || colour >= kLutColours) {
        return;
    }
    QtPlatform& platform = services_.platform;
    platform.BeginWaitCursor();
    services_.windows.EnableAll(false);
    {
        ProgressOwnerScope owner(platform, this);
        WriteLutTable(services_.core.command, platform, colour, outputLevels_);
    }
    services_.windows.EnableAll(true);
    platform.EndWaitCursor();
}

// Each WriteTable brackets its own transfer, so the windows are enabled again briefly between
// colours.
void CLUTDlg::WriteToAllColourTables() {
    // A failing transfer does not keep the next one from running.
    for (int colour : ModelLutColours(services_.core.model)) {
        WriteTable(colour);
    }
}

void CLUTDlg::ClearTable() {
    tx::ClearTable(edit_);
    // Edit Mode is set before FollowPoints, which rebuilds outputLevels_ only in that mode.
    SetMode(kEditMode);
    FollowPoints();
    RedrawPlot();
}

void CLUTDlg::ConvertEditable(int n) {
    // The new points come from outputLevels_ before FollowPoints overwrites it with the curve
    // through them.
    tx::ConvertEditable(edit_, outputLevels_, n);
    SetMode(kEditMode);
    FollowPoints();
    RedrawPlot();
}

void CLUTDlg::OnPlotMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                              QPoint plot) {
    // Coordinates from 0 to kPlotSize inclusive are accepted. buttons must be exactly one button,
    // so left and right held together do nothing. Shift or Ctrl blocks editing; other modifiers do
    // not. A left drag always counts as a change, a right drag only when DeletePoint removes a
    // point.
    if (plot.x() < 0 || plot.x() > kPlotSize || plot.y() < 0 || plot.y() > kPlotSize) {
        return;
    }
    const bool plain = (modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) == 0;
    const PlotPoint at{plot.x(), plot.y()};
    bool changed = false;
    if (buttons == Qt::LeftButton && plain) {
        AddOrMovePoint(edit_, at);
        changed = true;
    } else if (buttons == Qt::RightButton && plain) {
        changed = DeletePoint(edit_, at);
    }
    // In View Mode the hidden points change all the same, without a visible effect.
    if (changed) {
        FollowPoints();
        RedrawPlot();
    }
}

void CLUTDlg::PaintPlot(QPainter& painter) {
    const int size = kPlotSize;
    // With a 256-pixel plot the step is 25. Vertical lines fall at x = 0, 25, ..., 250, and
    // horizontal lines at y = 255, 230, ..., 5, counted up from the bottom edge.
    const int step = size / kGridDivisions;
    painter.setPen(QPen(kGridColour, 1));
    for (int x = 0; x < size; x += step) {
        painter.drawLine(x, 0, x, size);
    }
    for (int y = size - 1; y >= 0; y -= step) {
        painter.drawLine(0, y, size, y);
    }
    PlotPoint start{0, kPlotSize};
    // Points are drawn as 8-pixel circles with the grid pen. Each Edit Mode paint also rebuilds
    // the table and starts the curve at the first point; otherwise the curve starts at the
    // bottom-left corner.
    if (viewMode_ == kEditMode) {
        for (int i = 0; i < edit_.count; ++i) {
            const PlotPoint p = edit_.points[static_cast<std::size_t>(i)];
            painter.drawEllipse(
                QRect(p.x - kPointRadius, p.y - kPointRadius, 2 * kPointRadius, 2 * kPointRadius));
        }
        FollowPoints();
        start = edit_.points[0];
    }
    // Keeps the pen colour index in range even for a colour_ outside 0..2.
    const int colour = std::clamp(colour_, 0, kLutColours - 1);
    painter.setPen(QPen(kCurveColours[colour], 2));
    QPolygon line;
    for (const PlotPoint& p : CurvePath(inputLevels_, outputLevels_, start)) {
        line << QPoint(p.x, p.y);
    }
    painter.drawPolyline(line);
}

}  // namespace tx
