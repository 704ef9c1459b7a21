#include "app/qt/CommandWindow.h"

#include "protocol/Command.h"

namespace tx {

CommandWindow::CommandWindow(Command& command, QObject* parent)
    : QObject(parent), command_(command) {
    timer_.setInterval(kTimerMs);
    connect(&timer_, &QTimer::timeout, this, &CommandWindow::OnTimer);
}

void CommandWindow::Start() {
    timer_.start();
}

void CommandWindow::Stop() {
    timer_.stop();
}

void CommandWindow::OnTimer() {
    // A message box opened while a line is taken runs its own event loop; the tick that comes
    // through it must not take bytes from the middle of the same line.
    if (inTick_) {
        return;
    }
    inTick_ = true;
    command_.OnTimer();
    inTick_ = false;
}

}  // namespace tx
