// The window tool as a process: SIGTERM, SIGINT and SIGHUP end it as a confirmed close does, so
// that the link is closed and the saved settings and the clean-shutdown marker are written.

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/PtyServer.h"

namespace {

namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

std::size_t CountLines(const fs::path& path, const std::string& prefix = {}) {
    std::ifstream in(path);
    std::size_t n = 0;
    for (std::string line; std::getline(in, line);) {
        n += line.rfind(prefix, 0) == 0 ? 1 : 0;
    }
    return n;
}

struct SignalCase {
    const char* name;
    int signal;
    int baud;                        // the camera's line; 0 unpaced
    std::size_t atLines;             // the signal comes once the camera has logged this many lines
    bool afterStartUp;               // ... or once the start-up has gone quiet
    std::uint32_t replyDelayMs = 0;  // the camera works this long before each reply
};

void PrintTo(const SignalCase& c, std::ostream* os) {
    *os << c.name;
}

class ToolSignals : public ::testing::TestWithParam<SignalCase> {};

TEST_P(ToolSignals, EndTheToolAsAConfirmedCloseDoes) {
#ifndef TX_TOOL_PATH
    GTEST_SKIP() << "the window tool is not built";
#else
    const SignalCase& c = GetParam();
    char pattern[] = "/tmp/tx-tool-signal-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    txsim::PortOptions options;
    options.logPath = (dir / "traffic.log").string();
    options.baud = c.baud;
    options.replyDelayMs = c.replyDelayMs;
    txsim::PtyServer camera(options);
    const fs::path conf = dir / "Quorvel" / "TX-7340 Camera Control Tool.conf";
    fs::create_directories(conf.parent_path());
    {
        std::ofstream out(conf);
        out << "[General]\nCommunication%20Mode=0\nCom%20Port%20No=0\nBaudrate="
            << (c.baud > 0 ? c.baud : 115200)
            << "\nPrevious%20Application%20Shutdown%20Status=1\n\n[SerialDevices]\nCOM1="
            << camera.SlavePath() << "\n";
    }

    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::execl(TX_TOOL_PATH, TX_TOOL_PATH, static_cast<char*>(nullptr));
        ::_exit(127);
    }

    // Wait for the moment to send the signal.
    const auto limit = Steady::now() + std::chrono::seconds(60);
    std::size_t lines = 0;
    auto lastGrowth = Steady::now();
    while (Steady::now() < limit) {
        const std::size_t now = CountLines(options.logPath);
        if (now != lines) {
            lines = now;
            lastGrowth = Steady::now();
        }
        if (c.afterStartUp ? lines > 0 && Steady::now() - lastGrowth > std::chrono::seconds(1)
                           : lines >= c.atLines) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const auto sent = Steady::now();
    ::kill(pid, c.signal);

    int status = 0;
    pid_t done = 0;
    while ((done = ::waitpid(pid, &status, WNOHANG)) == 0 &&
           Steady::now() - sent < std::chrono::seconds(20)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (done == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        FAIL() << "the tool did not end after the signal";
    }
    const auto took = Steady::now() - sent;
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    if (c.replyDelayMs > 0) {
        // The exchange waiting for its reply is abandoned: the end comes long before the reply
        // or the exchange's time-out (2.5 s) would.
        EXPECT_LT(took, std::chrono::milliseconds(2000));
    } else if (!c.afterStartUp) {
        // The full read stops after its current exchange instead of running to its end (147
        // queries); the few exchanges of the start-up after it still run.
        EXPECT_LT(took, std::chrono::seconds(3));
        EXPECT_LT(CountLines(options.logPath, "RX "), 120u);
    }

    std::ifstream in(conf);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("Previous%20Application%20Shutdown%20Status=1"), std::string::npos)
        << text.str();
    EXPECT_NE(text.str().find("Baudrate="), std::string::npos);
    fs::remove_all(dir);
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Signals, ToolSignals,
    ::testing::Values(SignalCase{"TermWhenIdle", SIGTERM, 0, 0, true},
                      SignalCase{"HangUpWhenIdle", SIGHUP, 0, 0, true},
                      SignalCase{"InterruptDuringTheFullRead", SIGINT, 9600, 40, false},
                      SignalCase{"TermWhileAReplyIsAwaited", SIGTERM, 0, 1, false, 5000}),
    [](const ::testing::TestParamInfo<SignalCase>& info) { return info.param.name; });

}  // namespace
