#pragma once
// The application's icon (icon resource 500), rendered from the SVG file that is also installed
// as the desktop icon, so that the window and the application menu show the same picture.

#include <QIcon>

namespace tx {

QIcon AppIcon();

}  // namespace tx
