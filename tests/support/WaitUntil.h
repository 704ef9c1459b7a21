#pragma once
// Polls until something another thread or process does has happened, or the time is up.

#include <chrono>
#include <functional>
#include <thread>

namespace txtest {

// Whether `done` held within `ms` milliseconds.
inline bool WaitUntil(const std::function<bool()>& done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace txtest
