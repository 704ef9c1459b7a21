/*
 * Holds weak pointers to registered windows, so EnableAll can switch them together and skip any
 * already deleted.
 */
#include "ui/qt/WindowRegistry.h"

#include <QWidget>
#include <algorithm>

namespace tx {

void WindowRegistry::Register(QWidget* window) {
    windows_.emplace_back(window);
}

void WindowRegistry::Unregister(QWidget* window) {
    // Entries whose window was deleted are dropped too, so the list does not keep dead pointers.
    windows_.erase(std::remove_if(windows_.begin(), windows_.end(),
                                  [window](const QPointer<QWidget>& w) {
                                      return w.isNull() || w.data() == window;
                                  }),
                   windows_.end());
}

void WindowRegistry::EnableAll(bool enable) {
    for (const QPointer<QWidget>& w : windows_) {
        if (!w.isNull()) {
            w->setEnabled(enable);
        }
    }
}

}  // namespace tx
