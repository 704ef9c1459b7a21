#include "app/qt/LinkWatcher.h"

#include <QApplication>
#include <QWidget>

#include "camera/CoreServices.h"
#include "ui/qt/QtPlatform.h"

namespace tx {

LinkWatcher::LinkWatcher(CoreServices& core, QtPlatform& platform, QWidget* host,
                         std::function<void()> reload)
    : QObject(host), core_(core), platform_(platform), host_(host), reload_(std::move(reload)) {
    timer_.setInterval(kRetryMs);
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

void LinkWatcher::TryReopen() {
    if (!core_.link.DeviceGone()) {
        // Opened again by other means (the communication dialog), or changed altogether.
        timer_.stop();
        core_.command.EndGoneReport();
        return;
    }
    if (!HostIsIdle()) {
        return;
    }
    {
        // The device may come back in a state that refuses its settings; that is one more
        // failed try, not a box a second.
        const QtPlatform::QuietBoxes quiet(platform_);
        if (!core_.link.Reopen()) {
            return;
        }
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
