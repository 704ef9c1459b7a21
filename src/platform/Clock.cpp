#include "platform/Clock.h"

#include <chrono>
#include <thread>

namespace tx {

void ArrivalSignal::Notify() {
    {
        std::lock_guard lock(mutex_);
        ++count_;
    }
    changed_.notify_all();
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
