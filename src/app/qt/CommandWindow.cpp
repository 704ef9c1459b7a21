#include "app/qt/CommandWindow.h"

#include <QSocketNotifier>
#include <algorithm>

#include "link/LinkManager.h"
#include "platform/Clock.h"
#include "protocol/Command.h"

namespace tx {

CommandWindow::CommandWindow(Command& command, LinkManager& link, QObject* parent)
    : QObject(parent), command_(command), link_(link) {
    timer_.setInterval(kTimerMs);
    connect(&timer_, &QTimer::timeout, this, &CommandWindow::OnTick);
}

CommandWindow::~CommandWindow() {
    Stop();
}

void CommandWindow::Start() {
    running_ = true;
    link_.SetChangeListener([this] { Rearm(); });
    Rearm();
}

void CommandWindow::Stop() {
    running_ = false;
    link_.SetChangeListener({});
    timer_.stop();
    delete notifier_.data();
    watchedFd_ = -1;
}

void CommandWindow::Rearm() {
    ArrivalSignal* arrival = running_ ? link_.Arrival() : nullptr;
    const int fd = arrival != nullptr ? arrival->WakeDescriptor() : -1;
    if (fd != watchedFd_) {
        delete notifier_.data();
        watchedFd_ = fd;
        if (fd >= 0) {
            notifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
            connect(notifier_.data(), &QSocketNotifier::activated, this, &CommandWindow::OnArrival);
        }
    }
    if (running_ && fd < 0) {
        takenAtLastTick_ = command_.BytesTaken();
        timer_.start(kTimerMs);
    } else {
        timer_.stop();
    }
    // Bytes that came before the watch began are not announced again.
    if (fd >= 0) {
        QueueTick(0);
    }
}

void CommandWindow::QueueTick(int delayMs) {
    if (tickQueued_) {
        return;
    }
    tickQueued_ = true;
    QTimer::singleShot(delayMs, this, [this] {
        tickQueued_ = false;
        OnTick();
    });
}

void CommandWindow::OnArrival() {
    if (ArrivalSignal* arrival = link_.Arrival()) {
        arrival->Acknowledge();
    }
    OnTick();
}

void CommandWindow::OnTick() {
    if (!running_) {
        return;
    }
    if (watchedFd_ < 0) {
        command_.OnTimer();
        // A quiet library link is looked at less and less often; a byte taken, by a tick or by
        // an exchange, brings the quick look back.
        const bool quiet = command_.BytesTaken() == takenAtLastTick_;
        takenAtLastTick_ = command_.BytesTaken();
        const int interval = quiet ? std::min(timer_.interval() * 2, kQuietTimerMs) : kTimerMs;
        if (interval != timer_.interval()) {
            timer_.setInterval(interval);
        }
        return;
    }
    if (command_.Busy()) {
        // A box of the exchange is up; look again once it may have gone.
        QueueTick(kTimerMs);
        return;
    }
    command_.OnTimer();
    // One line a tick, as ever; when more are waiting, the next tick follows once the event
    // loop has had its turn, without a new arrival to announce them.
    if (command_.BytesWaiting() && !link_.DeviceGone()) {
        QueueTick(0);
    }
}

}  // namespace tx
