// The simulated camera's serial side: pacing, reply delay, faults and the traffic log.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/CameraEngine.h"
#include "engine/CameraPort.h"
#include "engine/FaultSwitches.h"

namespace {

using txsim::CameraPort;
using txsim::Faults;
using txsim::PortOptions;

// Everything the port sends until `lines` line feeds are in or a generous time-out ends.
std::string ReadLines(CameraPort& port, int lines, std::uint32_t timeoutMs = 2000) {
    // Accumulates every byte read, including any that follow the last expected line feed in the
    // same chunk.
    std::string got;
    char buf[256];
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int seen = 0;
    while (seen < lines && std::chrono::steady_clock::now() < end) {
        // Each Read waits at most 50 ms, so the loop checks the overall deadline often even when
        // nothing arrives.
        std::size_t n = port.Read(buf, sizeof buf, 50);
        for (std::size_t i = 0; i < n; ++i) {
            // Line feeds are counted per byte, so two lines arriving in one chunk count as two.
            seen += buf[i] == '\n';
        }
        got.append(buf, n);
    }
    return got;
}

void Send(CameraPort& port, const std::string& text) {
    port.Write(text.data(), text.size());
}

// With default options the port is unpaced. NextDueInMs gives 0 when a reply is ready now and -1
// when nothing is pending.
TEST(SimPort, AnswersAWholeLineAtOnceWhenNotPaced) {
    CameraPort port;
    Send(port, "PE=500\r\nPE?\r\n");
    EXPECT_EQ(port.NextDueInMs(), 0);
    EXPECT_EQ(ReadLines(port, 2), "COMPLETE\r\nPE=500\r\n");
    EXPECT_EQ(port.NextDueInMs(), -1);
}

TEST(SimPort, LineSplitOverWritesIsOneLine) {
    CameraPort port;
    Send(port, "P");
    Send(port, "E?");
    char c;
    // A zero time-out returns at once. Nothing is answered until the line ends.
    EXPECT_EQ(port.Read(&c, 1, 0), 0u);
    Send(port, "\r\n");
    EXPECT_EQ(ReadLines(port, 1), "PE=10\r\n");
}

// The port on a clock of its own: nothing waits, time moves only when the test says so.
class SimPortPaced : public ::testing::Test {
  protected:
    using Time = std::chrono::steady_clock::time_point;
    void SetUp() override {
        // The port reads time only through this lambda, so At() alone moves it.
        port.SetTimeSource([this] { return now; });
    }
    // Times are absolute offsets from Time{}, the same origin as now's initial value.
    void At(int ms) { now = Time{} + std::chrono::milliseconds(ms); }
    std::string ReadDue() {
        char buf[64];
        std::size_t n = port.Read(buf, sizeof buf, 1000);
        return std::string(buf, n);
    }
    static PortOptions Paced(int baud, std::uint32_t delay = 0) {
        PortOptions o;
        o.baud = baud;
        o.replyDelayMs = delay;
        return o;
    }
    Time now{};
    // 1000 bit/s at 10 ms a byte means 10 bits are counted per byte. The same rule gives 520 us a
    // byte at 19200 bit/s.
    CameraPort port{Paced(1000)};  // 10 ms a byte
};

TEST_F(SimPortPaced, LineCountsAfterItsWireTimeAndRepliesTrickleOut) {
    Send(port, "PE?\r\n");  // on the wire until 50 ms; "PE=10\r\n" follows at 60, 70, ... 120
    // Five bytes at 10 ms each: the line is in at 50 ms.
    EXPECT_EQ(port.NextDueInMs(), 50);
    At(49);
    EXPECT_EQ(ReadDue(), "");
    At(50);
    EXPECT_EQ(port.NextDueInMs(), 10);  // the line is in; its reply is queued
    At(59);
    EXPECT_EQ(ReadDue(), "");
    At(60);
    EXPECT_EQ(ReadDue(), "P");
    // 'E' was due at 70 and '=' is not due until 80, so only one byte comes out and 80 - 75 = 5 ms
    // remain.
    At(75);
    EXPECT_EQ(ReadDue(), "E");
    EXPECT_EQ(port.NextDueInMs(), 5);
    At(100);
    // The bytes due at 80, 90 and 100 are read together.
    EXPECT_EQ(ReadDue(), "=10");
    At(120);
    EXPECT_EQ(ReadDue(), "\r\n");
    EXPECT_EQ(port.NextDueInMs(), -1);
}

// Wire time starts from the later of the write and the end of the previous bytes. The idle gap is
// not counted, so three bytes from 100 ms end at 130.
TEST_F(SimPortPaced, BytesWrittenApartArriveApart) {
    Send(port, "PE");  // 0..20 ms
    At(100);
    Send(port, "?\r\n");  // the wire was idle: 100..130 ms
    EXPECT_EQ(port.NextDueInMs(), 30);
}

TEST_F(SimPortPaced, BaudRateCommandChangesTheRateAfterItsReply) {
    Send(port, "BDRT=1\r\n");  // 8 bytes: in at 80; "COMPLETE\r\n" at 10 ms a byte until 180
    At(80);
    EXPECT_EQ(port.NextDueInMs(), 10);
    // The port reports the new rate once the line is in, yet the reply still goes out at the old
    // 10 ms a byte, ending at 180.
    EXPECT_EQ(port.BaudRate(), 19200);
    At(180);
    EXPECT_EQ(ReadDue(), "COMPLETE\r\n");
    Send(port, "PE?\r\n");  // at 19200 bit/s a byte takes 520 us
    // Five bytes at 520 us are 2.6 ms, reported as 3.
    EXPECT_EQ(port.NextDueInMs(), 3);
}

TEST_F(SimPortPaced, UnpacedPortIgnoresTheBaudRateCommand) {
    // A rate of 0 makes the port unpaced. BDRT is still answered, but the port's rate stays 0.
    port.SetBaudRate(0);
    Send(port, "BDRT=4\r\n");
    EXPECT_EQ(ReadDue(), "COMPLETE\r\n");
    EXPECT_EQ(port.BaudRate(), 0);
}

TEST_F(SimPortPaced, ReplyDelayAndSlowActionsWaitBeforeTheReply) {
    // Rate 0 means no wire pacing, so only the 40 ms reply delay remains.
    CameraPort slow(Paced(0, 40));
    slow.SetTimeSource([this] { return now; });
    Send(slow, "PE?\r\n");
    EXPECT_EQ(slow.NextDueInMs(), 40);
    Send(slow, "RS=0\r\n");  // the recalibration takes 300 ms more
    At(40);
    char buf[64];
    EXPECT_EQ(std::string(buf, slow.Read(buf, sizeof buf, 0)), "PE=10\r\n");
    // The second reply is due 300 ms after the first, so the slow action's time is counted from
    // the previous reply.
    EXPECT_EQ(slow.NextDueInMs(), 300);
}

TEST(SimPort, ReplyDelayAndLateFaultPostponeTheReply) {
    PortOptions opts;
    opts.replyDelayMs = 40;
    CameraPort port(opts);
    Faults f;
    f.lateMs = 40;
    port.SetFaults(f);
    Send(port, "PE?\r\n");
    // On the real clock, the 40 ms reply delay and the 40 ms late fault add to 80, which is over
    // 50 even after some time has passed.
    EXPECT_GT(port.NextDueInMs(), 50);
    EXPECT_EQ(ReadLines(port, 1), "PE=10\r\n");
}

TEST(SimPort, ReadWakesWhenABecomesDueFromAnotherThread) {
    CameraPort port;
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Send(port, "PE?\r\n");
    });
    char buf[16];
    // The Read waits well past the writer's 20 ms sleep. A reply arriving during that wait must
    // end it before the 5000 ms limit.
    std::size_t n = port.Read(buf, sizeof buf, 5000);
    writer.join();
    EXPECT_GT(n, 0u);
}

struct FaultCase {
    const char* text;
    const char* sent;
    const char* expected;  // what comes back, up to the last line feed
};

class SimPortFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SimPortFault, ShapesTheReply) {
    const FaultCase& c = GetParam();
    CameraPort port;
    Faults f;
    std::string error;
    ASSERT_TRUE(txsim::ApplyFaultSwitch(c.text, f, error)) << error;
    port.SetFaults(f);
    Send(port, c.sent);
    std::string got;
    char buf[2048];
    std::size_t n;
    // Reading stops at the first 100 ms with nothing due, so the "no-answer" case ends with an
    // empty string.
    while ((n = port.Read(buf, sizeof buf, 100)) > 0) {
        got.append(buf, n);
    }
    EXPECT_EQ(got, c.expected);
}

// "garble" replaces the reply with a fixed junk line, and "no-lf" drops only the line feed. The
// unsolicited line comes once, before the first reply, and "late" delays the reply without
// changing it.
INSTANTIATE_TEST_SUITE_P(Kinds, SimPortFault,
                         ::testing::Values(FaultCase{"no-answer", "PE?\r\n", ""},
                                           FaultCase{"garble", "PE=20\r\n", "#%~&*@!^\r\n"},
                                           FaultCase{"no-lf", "PE=20\r\n", "COMPLETE\r"},
                                           FaultCase{"unsolicited=HELLO", "PE?\r\nPE?\r\n",
                                                     "HELLO\r\nPE=10\r\nPE=10\r\n"},
                                           FaultCase{"late=30", "PE?\r\n", "PE=10\r\n"}));

TEST(SimPort, OverlongFaultPrecedesTheReplyWithoutLineFeed) {
    CameraPort port;
    Faults f;
    f.overlong = true;
    port.SetFaults(f);
    Send(port, "PE=20\r\n");
    std::string got = ReadLines(port, 1);
    // 1100 bytes of overlong text with no line feed, then the 10 bytes "COMPLETE\r\n".
    ASSERT_EQ(got.size(), 1100u + 10u);
    EXPECT_EQ(got.find('\n'), got.size() - 1);
    EXPECT_EQ(got.substr(1100), "COMPLETE\r\n");
}

TEST(SimPort, FaultSwitchesRejectNonsense) {
    Faults f;
    std::string error;
    for (const char* bad : {"late", "late=", "late=x", "garble=1", "boom", "unsolicited=", "hangup",
                            "hangup=0", "drip=", "drip=0", "drip=5ms"}) {
        // Every rejected switch must explain itself in error.
        EXPECT_FALSE(txsim::ApplyFaultSwitch(bad, f, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
    // None of the rejected switches changed a field, checked here on lateMs.
    EXPECT_EQ(f.lateMs, 0u);
}

TEST(SimPort, FaultListsSwitchOnEveryItem) {
    Faults f;
    std::string error;
    // The empty item between ";;" is skipped rather than rejected.
    ASSERT_TRUE(txsim::ApplyFaultList("late=30;;hangup=500;drip=5;garble", f, error)) << error;
    EXPECT_EQ(f.lateMs, 30u);
    EXPECT_EQ(f.hangupMs, 500u);
    EXPECT_EQ(f.dripMs, 5u);
    EXPECT_TRUE(f.garble);
    Faults g;
    // Items are applied in order and stop at the first bad one. "no-lf" before "boom" takes
    // effect, and "garble" after it does not.
    EXPECT_FALSE(txsim::ApplyFaultList("no-lf;boom;garble", g, error));
    EXPECT_TRUE(g.noLineFeed);
    EXPECT_FALSE(g.garble);
    EXPECT_NE(error.find("boom"), std::string::npos);
}

// A port on a clock of the test's own: what it does at each moment is exact.
struct TimedPort {
    TimedPort() {
        // The port reads time only through this lambda. now starts at the real time so it is a
        // plausible time point, but it moves only when the test adds to it.
        port.SetTimeSource([this] { return now; });
    }
    std::string ReadAll() {
        std::string got;
        char buf[64];
        // A zero time-out returns 0 when nothing is due, which ends the loop.
        while (std::size_t n = port.Read(buf, sizeof buf, 0)) {
            got.append(buf, n);
        }
        return got;
    }
    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
    CameraPort port;
};

TEST(SimPort, DripTricklesOneByteAtATimeWithoutALineEnd) {
    TimedPort t;
    Faults f;
    f.dripMs = 5;
    t.port.SetFaults(f);
    Send(t.port, "PE?\r\n");
    EXPECT_EQ(t.ReadAll(), "");
    t.now += std::chrono::milliseconds(5);
    EXPECT_EQ(t.ReadAll(), ".");
    t.now += std::chrono::milliseconds(50);
    // 50 ms more at 5 ms a byte gives ten dots. There is no line end, and the next dot is again 5
    // ms away.
    EXPECT_EQ(t.ReadAll(), "..........");
    EXPECT_EQ(t.port.NextDueInMs(), 5);
}

TEST(SimPort, HangUpStrikesAfterTheFirstByteAndEndsEverything) {
    TimedPort t;
    Faults f;
    f.hangupMs = 100;
    t.port.SetFaults(f);
    t.now += std::chrono::seconds(10);  // the time runs from the host's first byte
    EXPECT_FALSE(t.port.HungUp());
    Send(t.port, "PE?\r\n");
    EXPECT_EQ(t.ReadAll(), "PE=10\r\n");
    // The countdown began with the host's first byte, so 100 ms remain after the immediate reply.
    EXPECT_EQ(t.port.NextDueInMs(), 100);
    t.now += std::chrono::milliseconds(100);
    EXPECT_TRUE(t.port.HungUp());
    Send(t.port, "PE?\r\n");
    EXPECT_EQ(t.ReadAll(), "");
}

TEST(SimPort, TrafficLogHasEveryLineAtOnce) {
    // mkstemp replaces the X's with a unique suffix. The descriptor is closed, and only the name
    // is used.
    char name[] = "/tmp/sim_port_logXXXXXX";
    int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    {
        PortOptions opts;
        opts.logPath = name;
        CameraPort port(opts);
        Send(port, "PE=30\r\nBOGUS?\r\n");
        // The log is read while the port still exists, so each line must already be in the file,
        // received and sent lines alike.
        std::ifstream in(name);
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) {
            lines.push_back(l);
        }
        EXPECT_EQ(lines, (std::vector<std::string>{"RX PE=30", "TX COMPLETE", "RX BOGUS?",
                                                   "TX ERROR: unknown command BOGUS"}));
    }
    // The file is removed after the port's scope has ended.
    std::remove(name);
}

}  // namespace
