/*
 * Passes the online status's bitmap id to the dialog's status strip.
 */
#include "app/qt/StatusStripUpdater.h"

#include "ui/qt/StatusStrip.h"

namespace tx {

void StatusStripUpdater::SetStatusStrip(int bitmapId) {
    ShowStatusStrip(strip_.data(), bitmapId);
}

}  // namespace tx
