// The command exchange against the simulated camera over a real pseudo-terminal, with the
// simulator's traffic log as the record of what went over the wire.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "camera/CoreServices.h"
#include "engine/PtyServer.h"
#include "model/CommandTable.h"
#include "support/MemorySettingsStore.h"
#include "support/ScriptedPlatform.h"

namespace {

namespace fs = std::filesystem;

// Reads the simulator's traffic log one line per entry. If the file does not exist, the stream
// fails at once and the result is empty.
std::vector<std::string> ReadLog(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Each test gets its own simulated camera and traffic log. The core is opened on it only when the
// test calls Connect, with the clock that test needs.
class PtyExchange : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep concurrent runs and separate tests from reading
        // each other's log.
        log = fs::temp_directory_path() /
              ("tx-exchange-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log");
        // Clears any log left by an earlier run before the camera starts writing, so ReadLog sees
        // only this test's traffic.
        fs::remove(log);
        txsim::PortOptions options;
        options.model = "TX-7340C-NRLX";
        options.logPath = log.string();
        camera = std::make_unique<txsim::PtyServer>(options);
    }
    void TearDown() override { fs::remove(log); }

    // The core on the camera's pty, with the given clock.
    std::unique_ptr<tx::CoreServices> Connect(tx::Clock& clock) {
        // The core shares the fixture's platform and store. The platform records the message boxes
        // and the Tx/Rx lines that the tests compare.
        auto core = std::make_unique<tx::CoreServices>(platform, clock, store);
        // Selects the COM-port mode before the device is opened, so exchanges go through comPort.
        core->link.SetModeOnly(tx::ModeComPort);
        // EXPECT rather than ASSERT because gtest's fatal assertions can only be used in functions
        // returning void.
        EXPECT_TRUE(core->comPort.OpenDevice(camera->SlavePath(), "COM1", 115200));
        return core;
    }

    fs::path log;
    std::unique_ptr<txsim::PtyServer> camera;
    txtest::ScriptedPlatform platform;
    txtest::MemorySettingsStore store;
    // Connect is handed one of these two clocks: real time for most tests, the fake one where a
    // time-out must pass without real waiting.
    tx::SteadyClock steady;
    tx::FakeClock fake;
};

TEST_F(PtyExchange, QueryWriteAndReadBack) {
    auto core = Connect(steady);
    int value = 0;
    // The last argument is the time-out in milliseconds, as the fake-clock test shows by measuring
    // it.
    ASSERT_TRUE(core->command.WriteValue(tx::cmd::PE, 5000, 2500));
    ASSERT_TRUE(core->command.QueryValue(tx::cmd::PE, value, 2500));
    EXPECT_EQ(value, 5000);
    std::string model;
    ASSERT_TRUE(core->command.QueryString(tx::cmd::MD, model, 1000));
    EXPECT_EQ(model, "TX-7340C-NRLX");
    EXPECT_TRUE(core->status.IsOnline());
    // No message box means no exchange reported an error.
    EXPECT_TRUE(platform.boxes.empty());
    // The camera side logs what it received as RX and what it sent as TX, mirroring the tool's own
    // Tx/Rx lines below.
    EXPECT_EQ(ReadLog(log),
              (std::vector<std::string>{"RX PE=5000", "TX COMPLETE", "RX PE?", "TX PE=5000",
                                        "RX MD?", "TX MD=TX-7340C-NRLX"}));
    EXPECT_EQ(platform.log,
              (std::vector<std::string>{"Tx: PE=5000", "Rx: COMPLETE", "Tx: PE?", "Rx: PE=5000",
                                        "Tx: MD?", "Rx: MD=TX-7340C-NRLX"}));
}

TEST_F(PtyExchange, RefusedWriteShowsTheCamerasText) {
    auto core = Connect(steady);
    EXPECT_FALSE(core->command.WriteValue(tx::cmd::PE, 5, 2500));  // below the exposure's range
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].caption, "Communication Error");
    // rfind(x, 0) returns 0 only when the text starts with x. The box therefore carries the
    // camera's refusal, not an acknowledgement.
    EXPECT_NE(platform.boxes[0].text.rfind("COMPLETE", 0), 0u);
    // A refusal is still an answer, so the camera stays online.
    EXPECT_TRUE(core->status.IsOnline());
    const auto traffic = ReadLog(log);
    ASSERT_EQ(traffic.size(), 2u);
    EXPECT_EQ(traffic[0], "RX PE=5");
    // The box shows exactly the line the camera sent.
    EXPECT_EQ(traffic[1], "TX " + platform.boxes[0].text);
}

TEST_F(PtyExchange, GarbledReplyIsReportedForTheQuery) {
    auto core = Connect(steady);
    txsim::Faults faults;
    faults.garble = true;
    camera->Port().SetFaults(faults);
    int value = 0;
    EXPECT_FALSE(core->command.QueryValue(tx::cmd::PE, value, 2500));
    ASSERT_EQ(platform.boxes.size(), 1u);
    const std::string& text = platform.boxes[0].text;
    // Guards the substr below, which would throw if the text were shorter than the 8-character
    // suffix.
    ASSERT_GE(text.size(), 8u);
    EXPECT_EQ(text.substr(text.size() - 8), " for PE?");
}

TEST_F(PtyExchange, SilentCameraTimesOutOnTheFakeClock) {
    auto core = Connect(fake);
    txsim::Faults faults;
    faults.noAnswer = true;
    camera->Port().SetFaults(faults);
    // Forced online first, so the time-out's switch to offline can be seen.
    core->status.SetOnline();
    const std::uint32_t start = fake.TickMs();
    int value = 0;
    EXPECT_FALSE(core->command.QueryValue(tx::cmd::PE, value, 2500));
    // The fake clock advanced by at least the full 2500 ms time-out before the query gave up.
    EXPECT_GE(fake.TickMs() - start, 2500u);
    EXPECT_FALSE(core->status.IsOnline());
    EXPECT_FALSE(core->model.Identify());
    // A silent camera takes the link offline without a message box.
    EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(PtyExchange, OverlongLineOverflowsTheBuffer) {
    auto core = Connect(steady);
    txsim::Faults faults;
    faults.overlong = true;
    camera->Port().SetFaults(faults);
    int value = 0;
    EXPECT_FALSE(core->command.QueryValue(tx::cmd::PE, value, 2500));
    // Other boxes may follow the overflow; only the first is checked.
    ASSERT_GE(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text, "RS-232C receiving buffer overflowed");
    EXPECT_EQ(platform.boxes[0].caption, "Communication Error");
}

TEST_F(PtyExchange, LateLineIsDrainedByTheTimer) {
    auto core = Connect(steady);
    int exposure = 0;
    // A good query first gives the current exposure, which the late reply will also carry.
    ASSERT_TRUE(core->command.QueryValue(tx::cmd::PE, exposure, 2500));
    txsim::Faults faults;
    // 300 ms is well past the 100 ms time-out below, so the reply arrives after that query has
    // failed.
    faults.lateMs = 300;
    camera->Port().SetFaults(faults);
    int value = 0;
    EXPECT_FALSE(core->command.QueryValue(tx::cmd::PE, value, 100));
    EXPECT_FALSE(core->status.IsOnline());
    // Cleared so that only the line drained by the timer is compared.
    platform.log.clear();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Polls the timer every 25 ms, for up to 5 s, until the late line is picked up.
    while (core->command.ReceivedLines().empty() && std::chrono::steady_clock::now() < deadline) {
        core->command.OnTimer();
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ASSERT_EQ(core->command.ReceivedLines().size(), 1u);
    const std::string late = "PE=" + std::to_string(exposure);
    EXPECT_EQ(core->command.ReceivedLines().front(), late);
    EXPECT_EQ(platform.log, (std::vector<std::string>{"Rx: " + late}));
    // The next exchange starts afresh.
    camera->Port().SetFaults({});
    // Succeeds with the right value, so the drained late line was not taken as this query's reply.
    EXPECT_TRUE(core->command.QueryValue(tx::cmd::PE, value, 2500));
    EXPECT_EQ(value, exposure);
}

// A burst larger than the ring waits in the driver: every byte arrives, in order.
TEST(ComPortRing, BurstLargerThanTheRingLosesNothing) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    // Raw mode on the pty so the driver passes every byte unchanged, with no echo or line editing.
    struct termios tio {};
    ::tcgetattr(master, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(master, TCSANOW, &tio);
    const std::string slave = ::ptsname(master);

    txtest::ScriptedPlatform platform;
    tx::ComPortTransport port(platform, {});
    ASSERT_TRUE(port.OpenDevice(slave, "COM1", 115200));

    std::string burst;
    // 3000 bytes cycling A to Z, so a lost or reordered byte shows in the comparison.
    for (int i = 0; i < 3000; ++i) {
        burst += static_cast<char>('A' + i % 26);
    }
    // Retries short or failed writes, because the pty's buffer fills while the reader is not yet
    // taking bytes.
    std::thread writer([&] {
        std::size_t sent = 0;
        while (sent < burst.size()) {
            const ssize_t n = ::write(master, burst.data() + sent, burst.size() - sent);
            if (n > 0) {
                sent += static_cast<std::size_t>(n);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    });
    std::string received;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Let the ring fill up before taking anything.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The ring never holds more than kRingSize - 1 unread bytes; the rest of the burst waits in
    // the driver.
    EXPECT_LE(port.Unread(), tx::ComPortTransport::kRingSize - 1);
    while (received.size() < burst.size() && std::chrono::steady_clock::now() < deadline) {
        std::uint8_t chunk[100];
        // Returns the number of bytes taken, 0 when none are waiting; the loop then sleeps
        // briefly.
        const int got = port.Take(chunk, 100, 0);
        received.append(reinterpret_cast<const char*>(chunk), static_cast<std::size_t>(got));
        if (got == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    writer.join();
    EXPECT_EQ(received, burst);
    // After Close, Take yields nothing and Write fails.
    port.Close();
    std::uint8_t byte = 0;
    EXPECT_EQ(port.Take(&byte, 1, 0), 0);
    EXPECT_FALSE(port.Write(&byte, 1, 0));
    ::close(master);
}

TEST(ComPortRing, MissingPortFailsSilently) {
    txtest::ScriptedPlatform platform;
    // The resolver maps every port name to a path that does not exist.
    tx::ComPortTransport port(platform, [](const std::string&) { return "/dev/does-not-exist"; });
    // Fails without raising a message box.
    EXPECT_FALSE(port.Open(15, 9600));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_EQ(port.PortName(0), "COM1");
    // Index 16 is past the 16 ports, so 15 is the last valid index and 16 gives "ERROR".
    EXPECT_EQ(port.PortName(16), "ERROR");
    EXPECT_EQ(port.PortCount(), 16);
    // A device that is not a terminal opens but refuses the line settings.
    EXPECT_FALSE(port.OpenDevice("/dev/null", "COM4", 9600));
    // Unlike the missing path, this failure is reported in a box naming the port and the failing
    // step.
    EXPECT_EQ(
        platform.BoxTexts(),
        (std::vector<std::string>{"Failed to initialize COM4 port!\nError in GetCommState()"}));
}

}  // namespace
