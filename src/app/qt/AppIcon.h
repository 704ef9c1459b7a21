#pragma once
// The application's icon (icon resource 500), drawn rather than loaded: the tool ships no
// image files.

#include <QIcon>

namespace tx {

QIcon AppIcon();

}  // namespace tx
