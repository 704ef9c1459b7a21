#pragma once
// The LUT editor's plot: a sunken frame of 256 x 256 plot pixels inside, painted and handled
// by its editor.

#include <QFrame>

namespace tx {

class CLUTDlg;

class LutPlot : public QFrame {
    Q_OBJECT

  public:
    LutPlot(CLUTDlg& editor, QWidget* parent);

    // A position in the widget as plot pixels.
    QPoint ToPlot(QPoint widgetPos) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    CLUTDlg& editor_;
};

}  // namespace tx
