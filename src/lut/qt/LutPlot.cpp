#include "lut/qt/LutPlot.h"

#include <QMouseEvent>
#include <QPainter>

#include "lut/core/LutCurve.h"
#include "lut/qt/CLUTDlg.h"

namespace tx {
namespace {
constexpr int kFrameWidth = 2;
}  // namespace

LutPlot::LutPlot(CLUTDlg& editor, QWidget* parent) : QFrame(parent), editor_(editor) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(kFrameWidth);
    // 256 x 256 plot pixels inside the sunken edge.
    setFixedSize(kPlotSize + 2 * kFrameWidth, kPlotSize + 2 * kFrameWidth);
    setAutoFillBackground(true);
    setAccessibleName(QStringLiteral("LUT curve"));
}

QPoint LutPlot::ToPlot(QPoint widgetPos) const {
    return widgetPos - contentsRect().topLeft();
}

void LutPlot::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.translate(contentsRect().topLeft());
    editor_.PaintPlot(painter);
}

void LutPlot::mouseMoveEvent(QMouseEvent* event) {
    // Points change while the mouse moves with a button held; a click alone changes nothing.
    editor_.OnPlotMouseMove(event->buttons(), event->modifiers(),
                            ToPlot(event->position().toPoint()));
}

}  // namespace tx
