// Faults on the line against the simulated camera over a real pseudo-terminal and through the
// substitute Camera Link libraries: a camera that goes away, one that trickles bytes, a stray
// line, each measured against its deadline.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <thread>

#include "camera/CoreServices.h"
#include "camera/ReadPlan.h"
#include "clserial_env.h"
#include "engine/PtyServer.h"
#include "link/ClSerial2000Transport.h"
#include "link/ClSerial2001Transport.h"
#include "link/ClSerialV11Transport.h"
#include "support/MemorySettingsStore.h"
#include "support/ScriptedCore.h"
#include "support/ScriptedPlatform.h"
#include "support/UnavailableTransport.h"

namespace {

using Steady = std::chrono::steady_clock;

// Whole milliseconds elapsed; duration_cast truncates, so 299.9 ms reads as 299.
long long MsSince(Steady::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - start).count();
}

// CPU time used by all threads of the process, used to detect a thread spinning on a dead line.
double ProcessCpuSeconds() {
    timespec ts{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

class PtyFaults : public ::testing::Test {
  protected:
    // The faults are set before the core opens the line, so the very first exchange already runs
    // under them.
    void Serve(const txsim::Faults& faults) {
        camera = std::make_unique<txsim::PtyServer>(txsim::PortOptions{});
        camera->Port().SetFaults(faults);
        core = std::make_unique<tx::CoreServices>(platform, clock, store);
        core->link.SetModeOnly(tx::ModeComPort);
        ASSERT_TRUE(core->comPort.OpenDevice(camera->SlavePath(), "COM1", 115200));
    }

    txtest::ScriptedPlatform platform;
    txtest::MemorySettingsStore store;
    tx::SteadyClock clock;
    std::unique_ptr<txsim::PtyServer> camera;
    std::unique_ptr<tx::CoreServices> core;
};

TEST_F(PtyFaults, AHungUpLineEndsTheReceiveThreadAndFailsEveryExchangeAtOnce) {
    txsim::Faults faults;
    // The line hangs up 100 ms in, so the first query below still gets its answer.
    faults.hangupMs = 100;
    Serve(faults);
    int value = 0;
    ASSERT_TRUE(core->command.QueryValue(tx::cmd::PE, value, 2500));
    // Waits up to 2 s (200 × 10 ms) for the simulator to report the hang-up.
    for (int i = 0; i < 200 && !camera->HungUp(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(camera->HungUp());

    // Nothing spins on the dead line.
    const double cpuBefore = ProcessCpuSeconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Less than 0.1 s of CPU over 300 ms of wall time means no thread is busy-looping.
    EXPECT_LT(ProcessCpuSeconds() - cpuBefore, 0.1);
    EXPECT_TRUE(core->link.DeviceGone());

    const auto start = Steady::now();
    EXPECT_FALSE(core->command.QueryValue(tx::cmd::PE, value, 2500));
    EXPECT_FALSE(core->command.WriteValue(tx::cmd::PE, 5000, 2500));
    // Both exchanges together take under 100 ms, not the 2500 ms time-out each: the gone device
    // fails them at once.
    EXPECT_LT(MsSince(start), 100);
    // One box for the two failures, naming the device path.
    EXPECT_EQ(platform.BoxTexts(),
              std::vector<std::string>{camera->SlavePath() + ": the device went away"});
    EXPECT_FALSE(core->status.IsOnline());
    EXPECT_TRUE(core->command.TransferStopped());
}

TEST_F(PtyFaults, TheReplysDeadlineHoldsWhileBytesTrickleIn) {
    txsim::Faults faults;
    faults.dripMs = 2;
    Serve(faults);
    const auto start = Steady::now();
    int value = 0;
    // A 300 ms time-out for a reply that arrives one byte every 2 ms.
    EXPECT_FALSE(core->command.QueryValue(tx::cmd::PE, value, 300));
    // Without the deadline the bytes would run on to the 1024-byte overflow, 2 s and more.
    const long long took = MsSince(start);
    EXPECT_GE(took, 295);  // whole milliseconds of the tick counter
    EXPECT_LT(took, 1000);
    // gtest streams the message only on failure, so front() is only reached when a box exists.
    EXPECT_TRUE(platform.boxes.empty()) << platform.boxes.front().text;
    EXPECT_FALSE(core->status.IsOnline());
}

TEST_F(PtyFaults, OneStrayLineCostsOneExchangeAndNoMore) {
    Serve({});
    // The model must be identified first, because the rows of the full read depend on it.
    ASSERT_TRUE(core->model.Identify());
    const std::vector<int> rows = tx::FullReadRows(core->params, core->model, false);
    int failures = 0;
    // The stray line is switched on before the fourth query. Exactly one of the twelve fails.
    for (std::size_t i = 0; i < 12; ++i) {
        if (i == 3) {
            txsim::Faults faults;
            faults.unsolicited = "HELLO";
            camera->Port().SetFaults(faults);
        }
        int value = 0;
        failures += core->command.QueryValue(core->params.Row(rows[i]).cmdId, value, 2500) ? 0 : 1;
    }
    EXPECT_EQ(failures, 1);
    ASSERT_EQ(platform.boxes.size(), 1u);
    // The box starts with the stray text and names the query it spoiled.
    EXPECT_EQ(platform.boxes[0].text.rfind("HELLO for ", 0), 0u);
    // The reply that came after the stray line was logged before the next send, not taken for
    // its reply.
    const auto hello = std::find(platform.log.begin(), platform.log.end(), "Rx: HELLO");
    ASSERT_NE(hello, platform.log.end());
    // Bounds check before hello[1] and hello[2] are read.
    ASSERT_LT(hello + 2, platform.log.end());
    EXPECT_EQ(hello[1].rfind("Rx: ", 0), 0u);
    EXPECT_EQ(hello[2].rfind("Tx: ", 0), 0u);
}

// The same faults through a substitute Camera Link library, switched on in its environment.
class ClSerialFaults : public txtest::ClSerialEnvTest,
                       protected txtest::ClSerialLinkParts<tx::SteadyClock> {
  protected:
    // Saves the caller's fault switch so TearDown can restore it after the tests overwrite it.
    void SetUp() override {
        ClSerialEnvTest::SetUp();
        // If the base skipped the test, nothing is saved.
        if (IsSkipped()) {
            return;
        }
        const char* saved = std::getenv("TXCAMSIM_FAULTS");
        savedFaults_ = saved != nullptr ? std::optional<std::string>(saved) : std::nullopt;
    }
    void TearDown() override {
        if (savedFaults_) {
            setenv("TXCAMSIM_FAULTS", savedFaults_->c_str(), 1);
        } else {
            unsetenv("TXCAMSIM_FAULTS");
        }
        ClSerialEnvTest::TearDown();
    }

    // The link manager comes from the inherited link parts.
    tx::LinkManager& link = manager;
    tx::OnlineStatusNotifier status;
    // Members are built in declaration order, so link and status exist before command takes them.
    tx::Command command{link, status, platform, clock};

  private:
    std::optional<std::string> savedFaults_;
};

TEST_F(ClSerialFaults, APortThatGoesAwayFailsEveryExchangeAtOnce) {
    // The switch is set in the environment before the port is opened.
    setenv("TXCAMSIM_FAULTS", "hangup=100", 1);
    ASSERT_TRUE(link.Open(tx::ModeCameraLinkV11, 9600, 0));
    ASSERT_EQ(link.GetPortCount(), 1);
    int value = 0;
    ASSERT_TRUE(command.QueryValue(tx::cmd::PE, value, 2500));
    // 150 ms is past the 100 ms hang-up.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    const auto start = Steady::now();
    EXPECT_FALSE(command.QueryValue(tx::cmd::PE, value, 2500));
    EXPECT_FALSE(command.QueryValue(tx::cmd::PE, value, 2500));
    // Both queries fail in under 100 ms together, not after their 2500 ms time-outs.
    EXPECT_LT(MsSince(start), 100);
    EXPECT_TRUE(link.DeviceGone());
    // One box for both failures, naming the port.
    EXPECT_EQ(platform.BoxTexts(),
              std::vector<std::string>{link.GetPortName(0) + ": the device went away"});
}

// The same deadline check as over the pty, through the Camera Link library.
TEST_F(ClSerialFaults, TheReplysDeadlineHoldsWhileBytesTrickleIn) {
    setenv("TXCAMSIM_FAULTS", "drip=2", 1);
    ASSERT_TRUE(link.Open(tx::ModeCameraLinkV11, 9600, 0));
    const auto start = Steady::now();
    int value = 0;
    EXPECT_FALSE(command.QueryValue(tx::cmd::PE, value, 300));
    // Without the deadline the bytes would run on to the 1024-byte overflow, 2 s and more.
    const long long took = MsSince(start);
    EXPECT_GE(took, 295);  // whole milliseconds of the tick counter
    EXPECT_LT(took, 1000);
    EXPECT_TRUE(platform.boxes.empty()) << platform.boxes.front().text;
}

TEST_F(ClSerialFaults, ABadSwitchIsLeftOutAndThePortServes) {
    // "boom" is an unknown switch. Opening still succeeds, and a 20 ms delay is well inside the
    // 2500 ms time-out.
    setenv("TXCAMSIM_FAULTS", "boom;late=20", 1);
    ASSERT_TRUE(link.Open(tx::ModeCameraLinkV11, 9600, 0));
    int value = 0;
    EXPECT_TRUE(command.QueryValue(tx::cmd::PE, value, 2500));
}

}  // namespace
