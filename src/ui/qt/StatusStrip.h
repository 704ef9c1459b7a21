#pragma once
// Draws the online/offline strip along a dialog's bottom edge: a thin coloured band with a word,
// grey "Offline" for bitmap 302 and green "Online" for bitmap 303.

class QWidget;

namespace tx {

void ShowStatusStrip(QWidget* strip, int bitmapId);
// The bitmap a strip shows now, or 0 when it shows none.
int StatusStripBitmap(const QWidget* strip);

}  // namespace tx
