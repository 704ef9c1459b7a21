#include "app/qt/LinkWatcher.h"

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <string>

#include "camera/CoreServices.h"
#include "ui/qt/QtPlatform.h"

namespace tx {

LinkWatcher::LinkWatcher(CoreServices& core, QtPlatform& platform, QWidget* host,
                         std::function<void()> reload)
    : QObject(host), core_(core), platform_(platform), host_(host), reload_(std::move(reload)) {
    timer_.setInterval(pacing_.IntervalMs());
    connect(&timer_, &QTimer::timeout, this, &LinkWatcher::TryReopen);
    core_.status.Register(this);
}

LinkWatcher::~LinkWatcher() {
    core_.status.Unregister(this);
}

void LinkWatcher::OnOnlineStatusChanged(bool online) {
    if (!online && core_.link.DeviceGone() && !timer_.isActive()) {
        timer_.start();
    }
}

bool LinkWatcher::HostIsIdle() const {
    if (core_.command.Busy() || platform_.Terminating()) {
        return false;
    }
    if (host_ == nullptr) {
        return true;
    }
    const QWidget* modal = QApplication::activeModalWidget();
    return host_->isEnabled() && (modal == nullptr || modal == host_->window());
}

void LinkWatcher::PaceTries(std::uint32_t tookMs) {
    const bool report = pacing_.Took(tookMs);
    timer_.setInterval(pacing_.IntervalMs());
    if (!report) {
        return;
    }
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f s", tookMs / 1000.0);
    platform_.ShowNotice(core_.link.DeviceName() + ": opening the port again took " + seconds +
                             "; while the device stays away it is tried less and less often, "
                             "at last every " +
                             std::to_string(RetryPacing::kMaxMs / 1000) + " s.",
                         {}, MsgIcon::Exclamation);
}

void LinkWatcher::TryReopen() {
    // Nothing here may run inside an operation, nor inside the window system's turn in a wait.
    if (!HostIsIdle()) {
        return;
    }
    if (!core_.link.DeviceGone()) {
        // Opened again by other means (the communication dialog), or changed altogether.
        timer_.stop();
        core_.command.EndGoneReport();
        return;
    }
    const std::uint32_t started = core_.clock.TickMs();
    bool opened = false;
    {
        // The device may come back in a state that refuses its settings; that is one more
        // failed try, not a box a second.
        const QtPlatform::QuietBoxes quiet(platform_);
        opened = core_.link.Reopen();
    }
    PaceTries(core_.clock.TickMs() - started);
    if (!opened) {
        return;
    }
    timer_.stop();
    const bool identified = core_.model.Identify();
    if (core_.link.DeviceGone()) {
        // It failed again at once: the same loss, reported already. Tries go on.
        timer_.start();
        return;
    }
    // Back, whether or not the camera answers: the notice of its loss is over.
    core_.command.EndGoneReport();
    if (identified && reload_) {
        reload_();
    }
}

}  // namespace tx
