#pragma once
// Serves one simulated camera on a pseudo-terminal: the tool opens the slave side as if it were
// a serial port, a background thread moves bytes between the master side and a CameraPort.
// The slave may be opened and closed by clients any number of times; the server keeps its own
// slave descriptor so that the master never sees a hang-up in between. When the last client
// has closed, the line behaves as a serial port does: what was still queued is dropped, and
// the exclusive use a client asked for (TIOCEXCL) ends, which a pseudo-terminal would
// otherwise keep for as long as it exists.

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "engine/CameraPort.h"

namespace txsim {

class PtyServer {
  public:
    // Opens the pseudo-terminal and starts serving; throws std::runtime_error when the system
    // gives no pseudo-terminal. `onHangUp` runs on the server's thread once the hang-up fault
    // has closed the line.
    explicit PtyServer(PortOptions options = {}, std::function<void()> onHangUp = {});
    // Stops serving and closes the pseudo-terminal.
    ~PtyServer();
    PtyServer(const PtyServer&) = delete;
    PtyServer& operator=(const PtyServer&) = delete;

    // The device a client opens, e.g. /dev/pts/7.
    const std::string& SlavePath() const { return slavePath_; }
    // The camera behind the line: faults, rate, and the engine (through WithEngine).
    CameraPort& Port() { return port_; }

    void Stop();
    // True once the hang-up fault has closed the line: the client sees a hang-up, and the
    // device is gone when the client closes it.
    bool HungUp() const { return hungUp_; }

  private:
    void Run();
    // True when the last client has just closed.
    bool OnOpenOrClose();
    // The descriptors of the line that clients hold, in every process.
    int CountClients() const;

    CameraPort port_;
    int master_ = -1;
    int slave_ = -1;
    int wake_[2] = {-1, -1};
    int watch_ = -1;  // inotify: clients opening and closing the slave
    int clients_ = 0;
    std::string slavePath_;
    std::function<void()> onHangUp_;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> hungUp_{false};
    std::thread thread_;
};

}  // namespace txsim
