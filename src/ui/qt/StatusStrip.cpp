#include "ui/qt/StatusStrip.h"

#include <QLabel>

#include "link/OnlineStatus.h"

namespace tx {

void ShowStatusStrip(QWidget* strip, int bitmapId) {
    // Told after every exchange; restyling a strip that shows this already would re-lay-out its
    // window for nothing.
    if (strip == nullptr || StatusStripBitmap(strip) == bitmapId) {
        return;
    }
    const bool online = bitmapId == kBitmapOnline;
    strip->setProperty("bitmapId", bitmapId);
    strip->setFixedHeight(14);
    // Dark enough behind white for a contrast of at least 4.5 to 1 (5.1 and 6.2).
    strip->setStyleSheet(online ? QStringLiteral("background-color:#2e7d32;color:white;")
                                : QStringLiteral("background-color:#616161;color:white;"));
    if (auto* label = qobject_cast<QLabel*>(strip)) {
        label->setAlignment(Qt::AlignCenter);
        label->setText(online ? QStringLiteral("Online") : QStringLiteral("Offline"));
    }
}

int StatusStripBitmap(const QWidget* strip) {
    return strip != nullptr ? strip->property("bitmapId").toInt() : 0;
}

}  // namespace tx
