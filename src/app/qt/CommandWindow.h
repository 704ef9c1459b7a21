#pragma once
// The command exchange's hidden window: its 25 ms timer takes lines that arrive while no
// exchange runs (late replies, unsolicited lines), so that they are logged. Exchanges block the
// user-interface thread, so a tick never falls inside one.

#include <QObject>
#include <QTimer>

namespace tx {

class Command;

class CommandWindow : public QObject {
    Q_OBJECT

  public:
    static constexpr int kTimerMs = 25;

    explicit CommandWindow(Command& command, QObject* parent = nullptr);

    void Start();
    void Stop();
    bool IsRunning() const { return timer_.isActive(); }

  private:
    void OnTimer();

    Command& command_;
    QTimer timer_;
    bool inTick_ = false;
};

}  // namespace tx
