#pragma once
// The simulator's traffic log: one "RX <line>" or "TX <line>" per line, appended and written
// through at once, so that a test can read the file the moment an exchange is over. Several
// simulated ports (and processes) may share one file; each line goes out in one write.

#include <mutex>
#include <string>
#include <string_view>

namespace txsim {

class TrafficLog {
  public:
    TrafficLog() = default;
    explicit TrafficLog(const std::string& path);
    ~TrafficLog();
    TrafficLog(const TrafficLog&) = delete;
    TrafficLog& operator=(const TrafficLog&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    void Received(std::string_view line) { Append("RX ", line); }
    void Sent(std::string_view line) { Append("TX ", line); }

  private:
    void Append(std::string_view prefix, std::string_view line);

    int fd_ = -1;
    std::mutex mutex_;
};

}  // namespace txsim
