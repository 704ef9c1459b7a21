#pragma once
// Brings back a link whose device went away. While the link is offline for that reason, it
// tries to open the same device again about once a second, without a message per try, also while
// the notice of the loss is shown; once it opens, it identifies the camera, takes the notice away
// and, when the camera answered, reloads the pages as "Reload" does. A device that opens and
// fails again at once is the same loss: no new message, and the tries go on. A USB serial
// adapter that is pulled and plugged in again needs no restart of the tool, nor anyone at it.
// A try that takes long (a Camera Link library that blocks in its open; the window stays alive
// meanwhile) is reported once, and the tries that follow come less and less often.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <functional>

#include "link/OnlineStatus.h"
#include "link/RetryPacing.h"

class QWidget;

namespace tx {

class CoreServices;
class QtPlatform;

class LinkWatcher : public QObject, public COnlineStatusUpdater {
    Q_OBJECT

  public:
    // `host` is the main dialog, which owns the watcher: nothing is tried while it is disabled
    // (an operation runs) or another modal window is up. `reload` does what "Reload" does.
    LinkWatcher(CoreServices& core, QtPlatform& platform, QWidget* host,
                std::function<void()> reload);
    ~LinkWatcher() override;

    bool HasStatusStrip() const override { return true; }
    void SetStatusStrip(int /*bitmapId*/) override {}
    void OnOnlineStatusChanged(bool online) override;

    // The time between two tries now.
    int RetryMs() const { return timer_.interval(); }

  private:
    void TryReopen();
    bool HostIsIdle() const;
    // Spaces the tries by how long the last took.
    void PaceTries(std::uint32_t tookMs);

    CoreServices& core_;
    QtPlatform& platform_;
    QPointer<QWidget> host_;
    std::function<void()> reload_;
    QTimer timer_;
    RetryPacing pacing_;
};

}  // namespace tx
