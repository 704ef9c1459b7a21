// The substitute Camera Link library as the library of a grabber that blocks a while: its port
// init (TXCAMSIM_INIT_DELAY_MS), the slow board that the benchmarks open against, and its
// listing of ports (TXCAMSIM_LIST_DELAY_MS), which the caller waits out with its turns.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "clserial_env.h"
#include "platform/Clock.h"

namespace {

using Steady = std::chrono::steady_clock;

class ClSerialInitDelay : public txtest::ClSerialEnvTest,
                          protected txtest::ClSerialLinkParts<tx::SteadyClock> {
  protected:
    static constexpr const char* kSwitch = "TXCAMSIM_INIT_DELAY_MS";

    void TearDown() override {
        manager.Close();
        ClSerialEnvTest::TearDown();
    }
};

TEST_F(ClSerialInitDelay, OpeningThePortTakesTheDelayAndABadValueIsReportedAndIgnored) {
    setenv(kSwitch, "200", 1);
    const auto start = Steady::now();
    ASSERT_TRUE(manager.Open(tx::ModeCameraLinkV11, 9600, 0));
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - start).count(),
              200);
    manager.Close();

    const struct {
        const char* value;
        bool reported;
    } cases[] = {{"soon", true}, {"99999999", true}, {"-5", true}, {"", false}};
    for (const auto& c : cases) {
        setenv(kSwitch, c.value, 1);
        testing::internal::CaptureStderr();
        const bool opened = manager.Open(tx::ModeCameraLinkV11, 9600, 0);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(opened) << c.value;
        EXPECT_EQ(said.find("TXCAMSIM_INIT_DELAY_MS") != std::string::npos, c.reported)
            << c.value << ": " << said;
        manager.Close();
    }
}

// A library that takes its time to count its boards is listed on a thread of its own: the
// caller keeps its turns meanwhile, and the list is the library's.
TEST_F(ClSerialInitDelay, ListingThePortsLeavesTheCallerItsTurns) {
    setenv("TXCAMSIM_LIST_DELAY_MS", "200", 1);
    SetPorts("TX-7340C-NRLX;TX-3860M-NRLX");
    const auto caller = std::this_thread::get_id();
    bool turnsOnTheCaller = true;
    platform.duringTurn = [&] { turnsOnTheCaller &= std::this_thread::get_id() == caller; };
    const struct {
        tx::Transport* transport;
        std::vector<std::string> entries;
    } cases[] = {
        {&spec2001, {"Simulated Camera Link"}},
        {&ver11,
         {"Simulated Camera Link - Port 0 (TX-7340C-NRLX)",
          "Simulated Camera Link - Port 1 (TX-3860M-NRLX)"}},
    };
    for (const auto& c : cases) {
        platform.turns = 0;
        ASSERT_EQ(c.transport->PortCount(), static_cast<int>(c.entries.size()));
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            EXPECT_EQ(c.transport->PortName(static_cast<int>(i)), c.entries[i]);
        }
        EXPECT_GE(platform.turns, 1) << c.entries[0];
    }
    EXPECT_TRUE(turnsOnTheCaller);
    EXPECT_TRUE(platform.boxes.empty());
}

}  // namespace
