/*
 * ArrivalSignal counts arrivals under one mutex and wakes two kinds of waiter: threads blocked in
 * WaitChange, and an event loop watching the eventfd that WakeDescriptor creates on first use.
 * SteadyClock takes the steady clock's milliseconds cut to 32 bits, which wrap after about 49.7
 * days. FakeClock's wait never blocks: it returns at once if the count already moved, and
 * otherwise advances its time by the whole wait.
 */
#include "platform/Clock.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace tx {

ArrivalSignal::~ArrivalSignal() {
    if (wakeFd_ >= 0) {
        ::close(wakeFd_);
    }
}

// The eventfd write happens under the lock, so it cannot race WakeDescriptor creating the
// descriptor or Acknowledge draining it.
void ArrivalSignal::Notify() {
    {
        std::lock_guard lock(mutex_);
        ++count_;
        if (wakeFd_ >= 0) {
            const std::uint64_t one = 1;
            [[maybe_unused]] auto written = ::write(wakeFd_, &one, sizeof one);
        }
    }
    changed_.notify_all();
}

int ArrivalSignal::WakeDescriptor() {
    std::lock_guard lock(mutex_);
    if (wakeFd_ < 0) {
        wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    }
    return wakeFd_;
}

// A single read of a plain eventfd returns and resets the sum of all Notify writes; being
// nonblocking, it returns at once when none are pending.
void ArrivalSignal::Acknowledge() {
    std::lock_guard lock(mutex_);
    if (wakeFd_ >= 0) {
        std::uint64_t count = 0;
        [[maybe_unused]] auto read = ::read(wakeFd_, &count, sizeof count);
    }
}

std::uint64_t ArrivalSignal::Count() const {
    std::lock_guard lock(mutex_);
    return count_;
}

bool ArrivalSignal::WaitChange(std::uint64_t seen, std::uint32_t ms) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return count_ != seen; });
}

std::uint32_t SteadyClock::TickMs() {
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void SteadyClock::SleepMs(std::uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SteadyClock::WaitForArrival(ArrivalSignal* signal, std::uint64_t seen, std::uint32_t ms) {
    if (signal == nullptr) {
        SleepMs(ms);
        return;
    }
    signal->WaitChange(seen, ms);
}

void FakeClock::WaitForArrival(ArrivalSignal* signal, std::uint64_t seen, std::uint32_t ms) {
    if (signal != nullptr && signal->Count() != seen) {
        return;
    }
    now_ += ms;
}

}  // namespace tx
