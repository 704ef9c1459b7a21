#pragma once
// The clock list's entries by item value. The connection fills the list with them before the
// camera's clock is known; the image format rules fill it again each time they rebuild it.

#include "pages/PageControls.h"

namespace tx {

inline const Entries kClockEntries = {{"84.85MHz", 0}, {"74.25MHz", 1}, {"37.12MHz", 2}};

}  // namespace tx
