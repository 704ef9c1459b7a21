#pragma once
// A link for a harness: each text sent is answered at once by `respond`, and the bytes wait to
// be taken as a camera's would.

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "link/Transport.h"
#include "platform/Clock.h"

namespace txfuzz {

class FuzzTransport final : public tx::Transport {
  public:
    bool Open(int, int) override { return true; }
    bool SetBaudRate(int) override { return true; }
    void Close() override {}
    int Take(std::uint8_t* dest, int count, std::uint32_t) override {
        // At once, as a driver hands over its buffer: a loop per byte would be the harness's
        // own cost, traced by the fuzzer at every comparison.
        const std::size_t copied =
            std::min(static_cast<std::size_t>(std::max(count, 0)), pending_.size() - next_);
        std::memcpy(dest, pending_.data() + next_, copied);
        next_ += copied;
        return static_cast<int>(copied);
    }
    bool Write(const std::uint8_t* bytes, int count, std::uint32_t) override {
        if (respond) {
            Feed(respond(std::string(reinterpret_cast<const char*>(bytes),
                                     static_cast<std::size_t>(count))));
        }
        return true;
    }
    int PortCount() override { return 1; }
    std::string PortName(int) override { return "fuzz"; }
    tx::ArrivalSignal* Arrival() override { return &arrival_; }
    int Waiting() override { return static_cast<int>(pending_.size() - next_); }
    std::string DeviceName() const override { return "fuzz"; }

    void Feed(const std::string& bytes) {
        pending_.erase(0, next_);
        next_ = 0;
        pending_ += bytes;
        arrival_.Notify();
    }

    std::function<std::string(const std::string& sent)> respond;

  private:
    std::string pending_;
    std::size_t next_ = 0;
    tx::ArrivalSignal arrival_;
};

}  // namespace txfuzz
