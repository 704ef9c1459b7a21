#include "ui/qt/ScreenFit.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace tx {

namespace {

// A title bar and borders, before the window manager has said how large they are.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 48;

}  // namespace

void FitToScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    const QSize room = area.size() - QSize(kFrameWidth, kFrameHeight);
    // A window given a size of its own keeps it where the screen has room.
    const QSize wanted = window.testAttribute(Qt::WA_Resized)
                             ? window.size()
                             : window.sizeHint().expandedTo(window.minimumSizeHint());
    window.resize(wanted.boundedTo(room).expandedTo(window.minimumSize()));
    const QPoint at(
        std::clamp(window.x(), area.left(),
                   std::max(area.left(), area.right() - window.width() - kFrameWidth)),
        std::clamp(window.y(), area.top(),
                   std::max(area.top(), area.bottom() - window.height() - kFrameHeight)));
    window.move(at);
}

}  // namespace tx
