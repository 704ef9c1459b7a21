#pragma once
// A transport that reaches nothing: nothing opens and no port is listed.

#include "link/Transport.h"
#include "platform/Clock.h"

namespace tx {

class UnavailableTransport final : public Transport {
  public:
    bool Open(int, int) override { return false; }
    bool SetBaudRate(int) override { return false; }
    void Close() override {}
    int Take(std::uint8_t*, int, std::uint32_t) override { return 0; }
    bool Write(const std::uint8_t*, int, std::uint32_t) override { return false; }
    int PortCount() override { return 0; }
    std::string PortName(int) override { return {}; }
    std::string DeviceName() const override { return {}; }
    // Never raised: a reader waits out its time-out instead of spinning.
    ArrivalSignal* Arrival() override { return &never_; }

  private:
    ArrivalSignal never_;
};

}  // namespace tx
