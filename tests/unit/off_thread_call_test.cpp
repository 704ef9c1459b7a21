// A call that may block runs on a thread of its own while the caller's windows keep their turns;
// a tool that is ending waits for it no longer.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/OffThreadCall.h"
#include "platform/Platform.h"

namespace {

using namespace std::chrono_literals;

class TurnCounter final : public tx::Platform {
  public:
    tx::MsgAnswer MessageBox(const std::string&, const std::string&, tx::MsgIcon,
                             tx::MsgButtons) override {
        return tx::MsgAnswer::Ok;
    }
    void KeepWindowsAlive() override { ++turns; }
    bool Ending() override { return turns >= endAfterTurns; }

    int turns = 0;
    int endAfterTurns = 1 << 30;
};

TEST(CallOffThread, TheCallerKeepsItsTurnsUntilTheCallEnds) {
    TurnCounter platform;
    const auto caller = std::this_thread::get_id();
    std::thread::id ranOn;
    const bool ended = tx::CallOffThread(platform, [&] {
        ranOn = std::this_thread::get_id();
        std::this_thread::sleep_for(100ms);
    });
    EXPECT_TRUE(ended);
    EXPECT_NE(ranOn, caller);
    // Looked up at least every 10 ms of the call's 100 ms.
    EXPECT_GE(platform.turns, 5);
}

TEST(CallOffThread, AnEndingToolLeavesTheCallToReleaseWhatItGotAlone) {
    TurnCounter platform;
    platform.endAfterTurns = 1;
    auto release = std::make_shared<std::atomic<bool>>(false);
    auto released = std::make_shared<std::atomic<bool>>(false);
    const auto start = std::chrono::steady_clock::now();
    const bool ended = tx::CallOffThread(
        platform,
        [release] {
            while (!*release) {
                std::this_thread::sleep_for(1ms);
            }
        },
        [released] { *released = true; });
    EXPECT_FALSE(ended);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_FALSE(*released);
    // The library call returns at last: what it got is released on its own thread.
    *release = true;
    for (int i = 0; i < 2000 && !*released; ++i) {
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(*released);
}

}  // namespace
