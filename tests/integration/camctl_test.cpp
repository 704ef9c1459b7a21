// tx-camctl as a process against the simulated camera: output and exit statuses.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <thread>

#include "camera/SilenceRule.h"
#include "engine/PtyServer.h"
#include "support/CamCtlRun.h"
#include "support/ChildProcess.h"
#include "support/WaitUntil.h"

namespace {

namespace fs = std::filesystem;
using txtest::WaitUntil;

using Result = txtest::CamCtlResult;
using txtest::Lines;
using txtest::Received;
using txtest::RunCamCtl;
using txtest::Slurp;

// Each test gets a simulated camera with default options. camera is declared before device, so
// SlavePath is valid when device's initialiser runs.
class CamCtl : public ::testing::Test {
  protected:
    txsim::PtyServer camera{txsim::PortOptions{}};
    std::string device = "--device " + camera.SlavePath() + " ";
};

TEST_F(CamCtl, QueriesWritesAndRawLines) {
    // The name and value may be given as two words, as well as NAME=VALUE.
    EXPECT_EQ(RunCamCtl(device + "write PE 5000").status, 0);
    auto query = RunCamCtl(device + "query pe");
    EXPECT_EQ(query.status, 0);
    EXPECT_EQ(query.out, "PE=5000\n");
    query = RunCamCtl(device + "query MD");
    EXPECT_EQ(query.out, "MD=TX-7340C-NRLX\n");
    // raw sends the line as given and prints the camera's reply line as received.
    auto raw = RunCamCtl(device + "raw 'PE?'");
    EXPECT_EQ(raw.status, 0);
    EXPECT_EQ(raw.out, "PE=5000\n");
    auto identify = RunCamCtl(device + "identify");
    EXPECT_EQ(identify.status, 0);
    // identify prints the model, a number and the kind, separated by spaces.
    EXPECT_EQ(identify.out, "TX-7340C-NRLX 3 colour\n");
}

TEST_F(CamCtl, DumpReadsTheFullReadRowsInTableOrder) {
    // The user-mode dump reads 147 rows, starting at TI and TA and ending at SDT. --factory raises
    // the count to 168.
    auto dump = RunCamCtl(device + "dump");
    ASSERT_EQ(dump.status, 0);
    const auto lines = Lines(dump.out);
    ASSERT_EQ(lines.size(), 147u);
    EXPECT_EQ(lines[0].rfind("TI=", 0), 0u);
    EXPECT_EQ(lines[1].rfind("TA=", 0), 0u);
    EXPECT_EQ(lines.back().rfind("SDT=", 0), 0u);
    EXPECT_EQ(Lines(RunCamCtl(device + "dump --factory").out).size(), 168u);
}

TEST_F(CamCtl, ExitStatuses) {
    EXPECT_EQ(RunCamCtl(device + "write PE 5").status, 1);  // refused by the camera
    // A path that opens but is no camera, and a path that does not exist, both give 3.
    EXPECT_EQ(RunCamCtl("--device /dev/null query PE").status, 3);
    EXPECT_EQ(RunCamCtl("--device /dev/does-not-exist query PE").status, 3);
    EXPECT_EQ(RunCamCtl(device + "query NOSUCH").status, 64);
    EXPECT_EQ(RunCamCtl(device + "frobnicate").status, 64);
    EXPECT_EQ(RunCamCtl(device + "write PE").status, 64);
    // COM17 is a usage error, beyond the 16 COM names that ports lists.
    EXPECT_EQ(RunCamCtl("--port COM17 query PE").status, 64);

    txsim::Faults faults;
    // Garbled replies give status 1, like a refusal.
    faults.garble = true;
    camera.Port().SetFaults(faults);
    EXPECT_EQ(RunCamCtl(device + "query PE").status, 1);
    // Reset to defaults first, so only noAnswer applies from here on.
    faults = {};
    faults.noAnswer = true;
    camera.Port().SetFaults(faults);
    // With no answer, query, identify and raw all give 2 once the 200 ms timeout passes.
    EXPECT_EQ(RunCamCtl(device + "--timeout 200 query PE").status, 2);
    EXPECT_EQ(RunCamCtl(device + "--timeout 200 identify").status, 2);
    EXPECT_EQ(RunCamCtl(device + "--timeout 200 raw 'PE?'").status, 2);
}

TEST_F(CamCtl, PortUsesTheSavedDeviceMap) {
    // A per-process configuration directory. Pointing XDG_CONFIG_HOME at it makes the tool read
    // the device map written here instead of the user's own settings.
    const fs::path config =
        fs::temp_directory_path() / ("tx-camctl-map-" + std::to_string(::getpid()));
    fs::create_directories(config / "Quorvel");
    {
        FILE* f =
            std::fopen((config / "Quorvel" / "TX-7340 Camera Control Tool.conf").c_str(), "w");
        ASSERT_NE(f, nullptr);
        // The saved map ties COM2 to the simulated camera's pseudo-terminal, which is how --port
        // COM2 reaches it.
        std::fprintf(f, "[SerialDevices]\nCOM2=%s\n", camera.SlavePath().c_str());
        std::fclose(f);
    }
    const std::string command =
        "XDG_CONFIG_HOME='" + config.string() + "' " TX_BIN_DIR "/tx-camctl --port COM2 query MD";
    // Run through popen instead of RunCamCtl so the environment assignment prefixes the command.
    // At most 255 bytes are read, enough for the one reply line.
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[256] = {};
    const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, pipe);
    const int raw = ::pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    EXPECT_EQ(std::string(buffer, n), "MD=TX-7340C-NRLX\n");
    fs::remove_all(config);
}

TEST_F(CamCtl, SaysWhatHappened) {
    txsim::Faults faults;
    faults.noAnswer = true;
    camera.Port().SetFaults(faults);
    auto timedOut = RunCamCtl(device + "--timeout 200 query PE");
    EXPECT_EQ(timedOut.status, 2);
    // The timeout message names the port, the timeout in milliseconds, and the query left
    // unanswered.
    EXPECT_EQ(timedOut.err, "tx-camctl: " + camera.SlavePath() +
                                ": no answer from the camera within 200 ms to PE?\n");

    faults = {};
    // Two literals because a hex escape takes every hex digit that follows: "A\x07B" would read as
    // \x07B, not as BEL followed by B.
    faults.unsolicited = std::string(
        "A\x07"
        "B\x1b");
    camera.Port().SetFaults(faults);
    auto raw = RunCamCtl(device + "raw 'PE?'");
    EXPECT_EQ(raw.status, 0);
    // The control characters are printed as \x escapes with upper-case hex digits, so raw output
    // stays printable.
    EXPECT_EQ(raw.out, "A\\x07B\\x1B\n");

    // An empty device path and a --device with no value are both usage errors.
    EXPECT_EQ(RunCamCtl("--device '' identify").status, 64);
    EXPECT_EQ(RunCamCtl("--device").status, 64);

    // With CLSERIALPATH pointing nowhere, the port cannot be opened: status 3. The message names
    // the port and the library the tool looked for.
    auto missing = RunCamCtl("--mode 3 identify", "CLSERIALPATH=/nonexistent LD_LIBRARY_PATH=");
    EXPECT_EQ(missing.status, 3);
    EXPECT_NE(missing.err.find("cannot open Camera Link spec. ver.1.1 port 0: "), std::string::npos)
        << missing.err;
    EXPECT_NE(missing.err.find("libclallserial.so"), std::string::npos) << missing.err;
}

TEST(CamCtlLines, ControlCharactersAreNeverSent) {
    // A per-process log path, so parallel runs do not read each other's traffic.
    const fs::path log =
        fs::temp_directory_path() / ("tx-camctl-lines-" + std::to_string(::getpid()) + ".log");
    txsim::PortOptions options;
    options.logPath = log.string();
    {
        // The camera lives in its own scope and is destroyed before its log is read.
        txsim::PtyServer camera(options);
        const std::string device = "--device " + camera.SlavePath() + " ";
        // printf puts CR and LF inside the value, so a second command would follow them. Both the
        // write and the raw line are usage errors and send nothing.
        EXPECT_EQ(RunCamCtl(device + "write UD \"$(printf 'abc\\r\\nCRS00=1')\"").status, 64);
        EXPECT_EQ(RunCamCtl(device + "raw \"$(printf 'PE?\\rCRS00=1')\"").status, 64);
        EXPECT_EQ(RunCamCtl(device + "write UD 'My Id'").status, 0);
    }
    std::ifstream in(log);
    std::vector<std::string> received;
    for (std::string line; std::getline(in, line);) {
        // Only lines starting "RX " are what the camera received, so the clean write must be the
        // single one.
        if (line.rfind("RX ", 0) == 0) {
            received.push_back(line);
        }
    }
    EXPECT_EQ(received, std::vector<std::string>{"RX UD=My Id"});
    fs::remove(log);
}

TEST(CamCtlGone, ACameraThatGoesAwayEndsTheDumpWithinASecond) {
    txsim::PortOptions options;
    // 9600 baud makes the dump long enough for the hang-up at 500 ms to land in its middle.
    options.baud = 9600;  // the whole dump takes 2.6 s at this rate
    txsim::PtyServer camera(options);
    txsim::Faults faults;
    faults.hangupMs = 500;
    camera.Port().SetFaults(faults);
    auto dump = RunCamCtl("--device " + camera.SlavePath() + " --baud 9600 dump");
    EXPECT_EQ(dump.status, 3);
    // Status 3 within 1500 ms: the tool notices the hang-up instead of waiting out a timeout for
    // each remaining row. The rows already read stay on stdout.
    EXPECT_LT(dump.ms, 1500);
    EXPECT_EQ(dump.err, "tx-camctl: " + camera.SlavePath() + ": the device went away\n");
    const std::size_t rows = Lines(dump.out).size();
    EXPECT_GT(rows, 0u);
    EXPECT_LT(rows, 147u);
}

TEST(CamCtlDump, WritesEachLineAsItIsRead) {
    txsim::PortOptions options;
    options.baud = 9600;
    txsim::PtyServer camera(options);
    const fs::path config =
        fs::temp_directory_path() / ("tx-camctl-stream-" + std::to_string(::getpid()));
    // stderr is discarded, and XDG_CONFIG_HOME points at an unused directory so no saved settings
    // are read.
    const std::string command = "XDG_CONFIG_HOME='" + config.string() +
                                "' " TX_BIN_DIR "/tx-camctl --device " + camera.SlavePath() +
                                " --baud 9600 dump 2>/dev/null";
    const auto start = std::chrono::steady_clock::now();
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[256] = {};
    // fgets returns as soon as the first line arrives, so the elapsed time measures when the tool
    // wrote it.
    ASSERT_NE(std::fgets(line, sizeof line, pipe), nullptr);
    const auto first = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(std::string(line).rfind("TI=", 0), 0u);
    // The whole dump takes 2.6 s of wire time; the first row is out long before.
    EXPECT_LT(first, std::chrono::milliseconds(1200));
    // The rest is drained so that pclose can reap the process and report its status.
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
    }
    EXPECT_EQ(WEXITSTATUS(::pclose(pipe)), 0);
    fs::remove_all(config);
}

// ---- One owner per port, nothing of tx-camctl's own on the wire ----

// A simulated camera with a traffic log of its own, and tx-camctl run in the background beside
// the one under test, with its output in files.
class CamCtlBeside : public ::testing::Test {
  protected:
    // The directory name carries the process id and the test name. It is removed first, so files
    // left by an earlier run cannot be counted.
    CamCtlBeside()
        : base(fs::temp_directory_path() /
               ("tx-camctl-beside-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(base);
        fs::create_directories(base);
    }
    ~CamCtlBeside() override { fs::remove_all(base); }

    // The log lives in the test's directory, and the faults are set before the camera is returned,
    // so they apply from the first query.
    std::unique_ptr<txsim::PtyServer> Serve(int baud, const txsim::Faults& faults = {}) {
        txsim::PortOptions options;
        options.baud = baud;
        options.logPath = (base / "traffic.log").string();
        auto camera = std::make_unique<txsim::PtyServer>(options);
        camera->Port().SetFaults(faults);
        return camera;
    }
    // `redirections` replace the files that keep standard output and error.
    std::unique_ptr<txtest::ChildProcess> Beside(const std::string& args,
                                                 const std::string& redirections = {}) {
        // exec replaces the shell with env and env with tx-camctl, so Pid() is the tool's own
        // process id, which the in-use message is checked against. Without redirections, stdout
        // and stderr go to the out and err files.
        return std::make_unique<txtest::ChildProcess>(
            "exec env XDG_CONFIG_HOME='" + (base / "config").string() +
            "' " TX_BIN_DIR "/tx-camctl " + args + " " +
            (redirections.empty()
                 ? ">'" + (base / "out").string() + "' 2>'" + (base / "err").string() + "'"
                 : redirections));
    }
    std::vector<std::string> ReceivedLines() const { return Received(base / "traffic.log"); }

    fs::path base;
};

TEST_F(CamCtlBeside, ASecondClientIsRefusedAtOnceAndTheFirstDumpsWhole) {
    auto camera = Serve(9600);  // the whole dump takes 2.6 s at this rate
    const std::string device = "--device " + camera->SlavePath() + " --baud 9600 ";
    auto first = Beside(device + "dump");
    // Three logged lines mean the first client holds the port and is dumping.
    ASSERT_TRUE(WaitUntil([&] { return ReceivedLines().size() >= 3; }, 5000));

    // The second client fails at once with status 3, naming the holder's process id, instead of
    // waiting for the port.
    const Result second = RunCamCtl(device + "query PE");
    EXPECT_EQ(second.status, 3);
    EXPECT_LT(second.ms, 1000);
    EXPECT_EQ(second.err, "tx-camctl: " + camera->SlavePath() +
                              " is in use by tx-camctl, process " + std::to_string(first->Pid()) +
                              "\n");

    EXPECT_EQ(first->Wait(), 0);
    EXPECT_EQ(Lines(Slurp(base / "out")).size(), 147u);
    EXPECT_EQ(Slurp(base / "err"), "");
    // The model query and the 147 rows, and not a byte of the second client's.
    EXPECT_EQ(ReceivedLines().size(), 148u);
}

TEST_F(CamCtlBeside, AKilledHolderLeavesThePortFree) {
    auto camera = Serve(9600);
    const std::string device = "--device " + camera->SlavePath() + " --baud 9600 ";
    auto holder = Beside(device + "dump");
    ASSERT_TRUE(WaitUntil([&] { return ReceivedLines().size() >= 3; }, 5000));
    // SIGKILL gives the holder no chance to release anything, so the port must come free by
    // itself.
    holder->Stop(SIGKILL);
    // The camera still answers the query the holder left; that answer was for nobody, and the
    // next client must not take it for its own.
    std::size_t seen = ReceivedLines().size();
    int quietChecks = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            const std::size_t now = ReceivedLines().size();
            quietChecks = now == seen ? quietChecks + 1 : 0;
            seen = now;
            return quietChecks >= 20;
        },
        5000));

    const Result query = RunCamCtl(device + "query MD");
    EXPECT_EQ(query.status, 0) << query.err;
    // The reply must be the answer to this query, not the stale one left by the killed holder.
    EXPECT_EQ(query.out, "MD=TX-7340C-NRLX\n");
}

TEST_F(CamCtlBeside, ClosedStandardOutputOrErrorSendsTheCameraNothingButQueries) {
    struct Case {
        const char* redirections;
        bool garble;  // replies that do not fit, so that there is something to say on stderr
    };
    // stdout closed in one case and stderr closed in the other; the garbled case makes sure the
    // tool has something to write to stderr.
    for (const Case& c : {Case{">&- 2>/dev/null", false}, Case{">/dev/null 2>&-", true}}) {
        SCOPED_TRACE(c.redirections);
        // Each case starts a new camera and a fresh log, so lines from the first case are not
        // counted in the second.
        fs::remove(base / "traffic.log");
        txsim::Faults faults;
        faults.garble = c.garble;
        auto camera = Serve(0, faults);
        Beside("--device " + camera->SlavePath() + " dump", c.redirections)->Wait();
        const std::vector<std::string> received = ReceivedLines();
        ASSERT_FALSE(received.empty());
        for (const std::string& line : received) {
            // Every line received is a single query: upper-case letters and digits followed by
            // '?'.
            EXPECT_TRUE(std::regex_match(line, std::regex("[A-Z0-9]+\\?"))) << line;
        }
    }
}

TEST_F(CamCtlBeside, ACameraFallenSilentEndsTheDumpAfterThreeTimeOuts) {
    txsim::Faults faults;
    faults.silentAfter = 21;  // the model query and 20 rows
    auto camera = Serve(0, faults);
    const std::string device = "--device " + camera->SlavePath() + " --timeout 100 ";
    // With a 100 ms timeout, three unanswered queries in a row end the dump with status 2 well
    // within 2 s. The 20 rows read before that are still printed.
    const Result dump = RunCamCtl(device + "dump");
    EXPECT_EQ(dump.status, 2);
    EXPECT_LT(dump.ms, 2000);
    EXPECT_EQ(Lines(dump.out).size(), 20u);
    // The model query, 20 rows and three unanswered; the camera may log the last a moment late.
    WaitUntil([&] { return ReceivedLines().size() >= 24; }, 2000);
    // 24 = 1 model query + 20 answered rows + 3 unanswered.
    EXPECT_EQ(ReceivedLines().size(), 24u);
    // The message is built by the same SilenceRule used by the tool, with the port and the count
    // of 3.
    EXPECT_NE(dump.err.find("tx-camctl: " + tx::SilenceRule::Message(camera->SlavePath(), 3)),
              std::string::npos)
        << dump.err;

    // A file of the read ends at its first silence, names the query left unanswered, and is
    // not written.
    camera->Port().SetFaults(faults);
    // A save stops at the first unanswered query, reports exactly one line naming it, and leaves
    // no file behind.
    const Result save = RunCamCtl(device + "save-all '" + (base / "all.cam").string() + "'");
    EXPECT_EQ(save.status, 2);
    EXPECT_TRUE(std::regex_match(
        save.err, std::regex("tx-camctl: " + camera->SlavePath() +
                             ": no answer from the camera within 100 ms to [A-Z0-9]+\\?\n")))
        << save.err;
    EXPECT_FALSE(fs::exists(base / "all.cam"));
}

TEST(CamCtlReplies, AHangUpInTheMiddleOfAReplyEndsWithinASecond) {
    // A pseudo-terminal owned by the test itself, so the peer can send a partial reply and then
    // close the master.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const std::string device = ::ptsname(master);
    // The peer: half a reply to the query, then the line hangs up.
    std::thread peer([master] {
        std::string got;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Reads until the query's line end arrives or 5 s pass.
        while (got.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
            pollfd in{master, POLLIN, 0};
            char buffer[64];
            // poll waits at most 10 ms; without input, the else branch sleeps before trying again.
            if (::poll(&in, 1, 10) > 0 && (in.revents & POLLIN) != 0) {
                const ssize_t n = ::read(master, buffer, sizeof buffer);
                if (n > 0) {
                    got.append(buffer, static_cast<std::size_t>(n));
                }
            } else {
                // Nobody has the other side open yet.
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        // Eight bytes of reply without a line end; the write's result is deliberately unused.
        [[maybe_unused]] ssize_t sent = ::write(master, "MD=TX-73", 8);
        // After a short pause the master is closed, which hangs up the line while the tool is
        // still waiting for the rest of the reply.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::close(master);
    });
    const Result query = RunCamCtl("--device " + device + " query MD");
    peer.join();
    EXPECT_EQ(query.status, 3);
    // The hang-up is reported as the device going away, with status 3 within a second, and not as
    // a timeout.
    EXPECT_LT(query.ms, 1000);
    EXPECT_EQ(query.err, "tx-camctl: " + device + ": the device went away\n");
}

TEST(CamCtlReplies, AnOverlongRawReplyIsAReplyThatDoesNotFit) {
    txsim::PtyServer camera{txsim::PortOptions{}};
    txsim::Faults faults;
    // The camera sends a reply with no line end, 1024 bytes or longer.
    faults.overlong = true;
    camera.Port().SetFaults(faults);
    const Result raw = RunCamCtl("--device " + camera.SlavePath() + " raw 'PE?'");
    // Such a reply gives status 1, prints nothing on stdout, and names the limit and the query on
    // stderr.
    EXPECT_EQ(raw.status, 1);
    EXPECT_EQ(raw.out, "");
    EXPECT_NE(raw.err.find("tx-camctl: " + camera.SlavePath() +
                           ": a reply that does not fit (1024 bytes or more without a "
                           "line end) to PE?\n"),
              std::string::npos)
        << raw.err;
}

}  // namespace
