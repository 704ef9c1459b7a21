/*
 * Keeps the registered dialogs' status strips in step with the link. A dialog gets the current
 * picture as it registers, and on each change every strip is repainted before any change callback
 * runs.
 */
#include "link/OnlineStatus.h"

#include <algorithm>

namespace tx {

void OnlineStatusNotifier::Register(COnlineStatusUpdater* updater) {
    if (updater->HasStatusStrip()) {
        updater->SetStatusStrip(bitmap_);
    }
    updaters_.push_back(updater);
}

void OnlineStatusNotifier::Unregister(COnlineStatusUpdater* updater) {
    updaters_.erase(std::remove(updaters_.begin(), updaters_.end(), updater), updaters_.end());
}

void OnlineStatusNotifier::Notify(int bitmap, bool online) {
    bitmap_ = bitmap;
    // A notification may make a dialog unregister itself; walk a copy.
    const std::vector<COnlineStatusUpdater*> updaters = updaters_;
    for (auto* updater : updaters) {
        if (updater->HasStatusStrip()) {
            updater->SetStatusStrip(bitmap_);
        }
    }
    for (auto* updater : updaters) {
        if (updater->HasStatusStrip() &&
            std::find(updaters_.begin(), updaters_.end(), updater) != updaters_.end()) {
            // Only dialogs still registered after the earlier callbacks hear of the change.
            updater->OnOnlineStatusChanged(online);
        }
    }
}

}  // namespace tx
