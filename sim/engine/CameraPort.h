#pragma once
// A simulated camera seen from its serial line: bytes go in, reply bytes come out when they
// are due. Every way into the simulator (the pty front end, the substitute Camera Link
// libraries, tests in one process) drives a CameraPort; the camera's behaviour itself lives in
// CameraEngine.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace txsim {

struct Faults {
    bool noAnswer = false;     // lines are taken but never answered
    std::uint32_t lateMs = 0;  // every reply goes out this much later
    bool garble = false;       // replies are replaced by a line of noise
    bool noLineFeed = false;   // replies end in CR without LF
    bool overlong = false;     // replies are preceded by 1100 bytes without a line feed
    std::string unsolicited;   // sent once, unasked, as its own line before the next reply
    // The camera goes away this long after the first byte from the host: the line hangs up
    // (pty) or the port's reference stops being valid (Camera Link libraries). 0: never.
    std::uint32_t hangupMs = 0;
    // Instead of its replies the camera trickles one byte every this many ms, without a line
    // end, from the first line it is sent on. 0: replies as usual.
    std::uint32_t dripMs = 0;
    // The camera answers this many lines, then takes every further line without an answer, as
    // a camera that falls silent in the middle of a read. 0: it never falls silent.
    std::uint32_t silentAfter = 0;
};

struct PortOptions {
    std::string model = "TX-7340C-NRLX";
    std::string logPath;             // traffic log: "RX <line>" / "TX <line>"; empty for none
    std::uint32_t replyDelayMs = 0;  // wait before each reply
    int baud = 0;                    // 0: no pacing; else a line at this rate, 10 bits a byte
};

class CameraEngine;

class CameraPort {
  public:
    explicit CameraPort(PortOptions options = {});
    ~CameraPort();
    CameraPort(const CameraPort&) = delete;
    CameraPort& operator=(const CameraPort&) = delete;

    // Bytes from the host. A line is handled when its LF is in (after its wire time when paced).
    void Write(const char* data, std::size_t size);
    // Copies at most `size` reply bytes that are due, waiting up to `timeoutMs` for the first.
    std::size_t Read(char* dest, std::size_t size, std::uint32_t timeoutMs);
    // Milliseconds until the next reply byte is due; -1 when nothing is queued.
    int NextDueInMs();
    // The same in microseconds, for front ends that pace a fast line byte by byte.
    long long NextDueInUs();

    void SetFaults(const Faults& faults);
    // True once the hang-up fault has struck: the camera takes and sends nothing any more.
    bool HungUp();
    // The rate the camera speaks at (BDRT changes it after its COMPLETE); 0 when not paced.
    int BaudRate() const;
    void SetBaudRate(int baud);

    CameraEngine& Engine();
    // For tests of the pacing: the port's notion of now. With a time source set, Read does not
    // wait; it returns what is due at the source's now.
    using TimeSource = std::function<std::chrono::steady_clock::time_point()>;
    void SetTimeSource(TimeSource now);
    // The engine, reached safely while other threads drive the port (the pty front end does).
    void WithEngine(const std::function<void(CameraEngine&)>& action);
    Faults CurrentFaults() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace txsim
