/*
 * Paints the icon at three sizes so that Qt can pick the nearest one.
 */
#include "app/qt/AppIcon.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace tx {
namespace {

QPixmap Draw(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x20, 0x4a, 0x87));
    p.setPen(Qt::NoPen);
    // The corner radius is a sixth of the side, 8 at 48 pixels.
    p.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
    // The lens of a camera.
    p.setBrush(QColor(0xd0, 0xd8, 0xe8));
    // At 48 pixels the lens radius is 13.44 and the dark centre's is about 7.4.
    const double r = size * 0.28;
    p.drawEllipse(QPointF(size / 2.0, size / 2.0), r, r);
    p.setBrush(QColor(0x10, 0x20, 0x40));
    p.drawEllipse(QPointF(size / 2.0, size / 2.0), r * 0.55, r * 0.55);
    return pixmap;
}

}  // namespace

QIcon AppIcon() {
    QIcon icon;
    icon.addPixmap(Draw(16));
    icon.addPixmap(Draw(32));
    icon.addPixmap(Draw(48));
    return icon;
}

}  // namespace tx
