#pragma once
// Windows that open as large as their contents ask, as far as their screen has room: on a
// laptop's screen, or at a large scale, a window is no larger than the screen's free area and
// stands wholly on it (its pages scroll instead).

class QWidget;

namespace tx {

// Sizes a window to its size hint (or the size it was given), bounded by the free area of its
// screen less room for the window frame, never below its minimum, and moves it onto that area.
void FitToScreen(QWidget& window);

}  // namespace tx
