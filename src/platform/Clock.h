#pragma once
// Millisecond time for every camera-facing wait. Ticks are 32 bits and wrap; callers take
// differences unsigned. Waiting for received bytes goes through the clock too, so that a
// fake clock can run time-outs without real waiting.

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace tx {

// Raised by a transport whenever bytes arrive (or its device goes away), so that a reader
// waiting for a reply wakes at once instead of polling.
class ArrivalSignal {
  public:
    ArrivalSignal() = default;
    ~ArrivalSignal();
    ArrivalSignal(const ArrivalSignal&) = delete;
    ArrivalSignal& operator=(const ArrivalSignal&) = delete;

    void Notify();
    std::uint64_t Count() const;
    // Waits until Count() differs from `seen` or `ms` have passed; returns true on a change.
    bool WaitChange(std::uint64_t seen, std::uint32_t ms);

    // A descriptor that turns readable on Notify, for an event loop that sleeps until something
    // arrives; -1 when the system gives none. Acknowledge makes it quiet again.
    int WakeDescriptor();
    void Acknowledge();

  private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t count_ = 0;
    int wakeFd_ = -1;
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::uint32_t TickMs() = 0;
    virtual void SleepMs(std::uint32_t ms) = 0;
    // Waits up to `ms` for `signal` to move past `seen`. Without a signal it simply sleeps.
    virtual void WaitForArrival(ArrivalSignal* signal, std::uint64_t seen, std::uint32_t ms) = 0;
    // A blocking call outside the clock (a library read with its own time-out) has spent up to
    // `ms`. Real time has passed by itself; a fake clock moves on.
    virtual void AccountForWait(std::uint32_t /*ms*/) {}
};

class SteadyClock final : public Clock {
  public:
    std::uint32_t TickMs() override;
    void SleepMs(std::uint32_t ms) override;
    void WaitForArrival(ArrivalSignal* signal, std::uint64_t seen, std::uint32_t ms) override;
};

// Time that moves only when someone sleeps or waits: time-outs run at once in tests.
class FakeClock final : public Clock {
  public:
    explicit FakeClock(std::uint32_t start = 0) : now_(start) {}
    std::uint32_t TickMs() override { return now_; }
    void SleepMs(std::uint32_t ms) override { now_ += ms; }
    void WaitForArrival(ArrivalSignal* signal, std::uint64_t seen, std::uint32_t ms) override;
    void AccountForWait(std::uint32_t ms) override { now_ += ms; }
    void Advance(std::uint32_t ms) { now_ += ms; }

  private:
    std::uint32_t now_;
};

}  // namespace tx
