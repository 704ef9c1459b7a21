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
    strip->setStyleSheet(online ? QStringLiteral("background-color:#3c9a3c;color:white;")
                                : QStringLiteral("background-color:#9a9a9a;color:white;"));
    if (auto* label = qobject_cast<QLabel*>(strip)) {
        label->setAlignment(Qt::AlignCenter);
        label->setText(online ? QStringLiteral("Online") : QStringLiteral("Offline"));
    }
}

int StatusStripBitmap(const QWidget* strip) {
    return strip != nullptr ? strip->property("bitmapId").toInt() : 0;
}

}  // namespace tx
