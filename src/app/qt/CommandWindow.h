#pragma once
// The command exchange's hidden window: it takes lines that arrive while no exchange runs (late
// replies, unsolicited lines), so that they are logged, and notices a device that went away.
// It runs only when there is something to take: on a link that receives by itself (a tty) it
// sleeps until the link's wake-up descriptor turns readable; on a link whose bytes only come by
// reading (a Camera Link library) it looks every 25 ms while bytes come, and less and less often,
// down to four times a second, while the link stays quiet. A tick that falls into an exchange (the
// window system has its turns while the exchange waits) finds it busy and takes nothing; it looks
// again a moment later.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <cstdint>

class QSocketNotifier;

namespace tx {

class Command;
class LinkManager;

class CommandWindow : public QObject {
    Q_OBJECT

  public:
    static constexpr int kTimerMs = 25;
    static constexpr int kQuietTimerMs = 250;

    CommandWindow(Command& command, LinkManager& link, QObject* parent = nullptr);
    ~CommandWindow() override;

    void Start();
    void Stop();
    bool IsRunning() const { return running_; }
    // Whether it looks every 25 ms (true) or sleeps until bytes arrive (false).
    bool Polls() const { return timer_.isActive(); }
    int PollIntervalMs() const { return timer_.interval(); }

  private:
    // Chooses between the wake-up descriptor and the timer for the link now in use.
    void Rearm();
    void OnArrival();
    void OnTick();
    void QueueTick(int delayMs);

    Command& command_;
    LinkManager& link_;
    QTimer timer_;
    QPointer<QSocketNotifier> notifier_;
    int watchedFd_ = -1;
    bool running_ = false;
    bool tickQueued_ = false;
    std::uint64_t takenAtLastTick_ = 0;
};

}  // namespace tx
