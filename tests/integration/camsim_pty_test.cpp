// The simulated camera on a real pseudo-terminal: in process through PtyServer, and as the
// tx-camsim executable with its command line, link, traffic log and signals.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/CameraEngine.h"
#include "engine/PtyServer.h"

namespace {

// A client of the simulated camera, as the tool opens a serial device.
class Client {
  public:
    // Opens read/write without taking the terminal as controlling terminal. It is non-blocking so
    // ReadLine can drain bytes until read stops returning one, and close-on-exec so the descriptor
    // does not survive an exec. Raw mode keeps the line discipline from echoing or translating CR
    // and LF.
    explicit Client(const std::string& path) {
        fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        // When the open fails, fd_ stays -1 and IsOpen reports false, which each test asserts
        // before exchanging lines.
        if (fd_ >= 0) {
            termios tio{};
            ::tcgetattr(fd_, &tio);
            ::cfmakeraw(&tio);
            ::tcsetattr(fd_, TCSANOW, &tio);
        }
    }
    // Each Client owns its descriptor, so leaving a client's scope is how the tests make a client
    // go away from the line.
    ~Client() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    bool IsOpen() const { return fd_ >= 0; }
    int Fd() const { return fd_; }

    // Sends `line` with CR LF and returns what came back up to the first LF (without CR LF),
    // or everything that came within the time-out when no LF did.
    std::string Exchange(const std::string& line, int timeoutMs = 3000) {
        // Commands end in CR LF, and the reply is read back only up to its LF.
        std::string out = line + "\r\n";
        // A short write counts as failure; the marker string never equals an expected reply, so
        // the comparison in the test fails visibly.
        if (::write(fd_, out.data(), out.size()) != static_cast<ssize_t>(out.size())) {
            return "<write failed>";
        }
        return ReadLine(timeoutMs);
    }

    std::string ReadLine(int timeoutMs) {
        std::string got;
        // The deadline bounds the whole line, not each byte: with the default 3000 ms, a reply
        // that trickles in must still be complete 3000 ms after the call.
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            pollfd p{fd_, POLLIN, 0};
            // Polls in 20 ms slices so the deadline is checked at least that often; a poll
            // time-out or error just loops.
            if (::poll(&p, 1, 20) <= 0) {
                continue;
            }
            char c;
            // Reads one byte at a time until read no longer returns one (EAGAIN on the
            // non-blocking descriptor), keeping the partial text in got and going back to poll.
            while (::read(fd_, &c, 1) == 1) {
                if (c == '\n') {
                    // Only a CR right before the LF is dropped, so "PE=500\r\n" gives "PE=500".
                    // Bytes after the LF stay unread in the device for the next ReadLine, which
                    // the unsolicited-line test relies on.
                    if (!got.empty() && got.back() == '\r') {
                        got.pop_back();
                    }
                    return got;
                }
                got.push_back(c);
            }
        }
        // On time-out the partial text is returned, possibly empty; the fault tests expect "" when
        // nothing came.
        return got;
    }

  private:
    int fd_ = -1;
};

// One server outlives many clients: a value set by one client is read by every later one, and a
// value set directly in the engine is read over the line.
TEST(CamsimPty, ServesOneCameraToClientsThatComeAndGo) {
    txsim::PortOptions opts;
    opts.model = "TX-3860C-NRLX";
    txsim::PtyServer server(opts);
    // rfind with position 0 is a starts-with check on the pseudo-terminal path.
    ASSERT_EQ(server.SlavePath().rfind("/dev/pts/", 0), 0u);
    {
        Client client(server.SlavePath());
        ASSERT_TRUE(client.IsOpen());
        EXPECT_EQ(client.Exchange("MD?"), "MD=TX-3860C-NRLX");
        // The 500 set here is what the later, separate clients read back, so the camera state
        // survives a client closing.
        EXPECT_EQ(client.Exchange("PE=500"), "COMPLETE");
    }
    // Three rounds of open, query and close check that the slave end can be reopened repeatedly.
    for (int round = 0; round < 3; ++round) {
        Client client(server.SlavePath());
        ASSERT_TRUE(client.IsOpen());
        EXPECT_EQ(client.Exchange("PE?"), "PE=500");
    }
    // Sets the value inside the engine, not over the line, and the next client sees it.
    server.Port().WithEngine([](txsim::CameraEngine& engine) { engine.SetValue("PE", 42); });
    Client client(server.SlavePath());
    EXPECT_EQ(client.Exchange("PE?"), "PE=42");
}

// A client that asked for exclusive use and closed does not lock the next one out, and what
// the camera said after the close is gone, as on a serial port.
TEST(CamsimPty, LineIsFreshForEachClient) {
    // Default options; the final MD? shows this server answering as TX-7340C-NRLX.
    txsim::PtyServer server;
    txsim::Faults faults;
    // Replies are held back 100 ms, so the reply to the query below is due only after this client
    // has closed.
    faults.lateMs = 100;
    server.Port().SetFaults(faults);
    {
        Client client(server.SlavePath());
        ASSERT_TRUE(client.IsOpen());
        // TIOCEXCL makes further opens of the terminal fail while it is in force; the test checks
        // that the next client still gets in.
        ASSERT_EQ(::ioctl(client.Fd(), TIOCEXCL), 0);
        // The 20 ms wait is well below the 100 ms delay, so nothing arrives.
        EXPECT_EQ(client.Exchange("PE?", 20), "");  // the late reply comes after the close
    }
    // Until the server has taken the query (a loaded machine may run it late) and its late
    // reply has gone out to nobody.
    for (int i = 0; i < 300 && server.Port().NextDueInMs() == -1; ++i) {
        ::usleep(1000);
    }
    // NextDueInMs of -1 is read here as no reply pending. The first loop waits for the query to be
    // queued, this one for its reply to have left; they give up after about 0.3 s and 3 s rather
    // than hang.
    for (int i = 0; i < 300 && server.Port().NextDueInMs() != -1; ++i) {
        ::usleep(10 * 1000);
    }
    // Clears the delay so the new client's query is answered at once.
    server.Port().SetFaults({});
    Client again(server.SlavePath());
    // If the open fails, strerror(errno) shows why in the failure message.
    ASSERT_TRUE(again.IsOpen()) << std::strerror(errno);
    // Getting the MD? reply rather than the stale PE? reply shows the new client's input starts
    // empty.
    EXPECT_EQ(again.Exchange("MD?"), "MD=TX-7340C-NRLX");
}

// Faults switched while a client is open take effect on its next line, without reopening.
TEST(CamsimPty, FaultsSwitchedOnByTheTest) {
    txsim::PtyServer server;
    Client client(server.SlavePath());
    txsim::Faults faults;
    faults.noAnswer = true;
    server.Port().SetFaults(faults);
    // With noAnswer set, the 150 ms wait ends with nothing.
    EXPECT_EQ(client.Exchange("PE?", 150), "");
    // Resetting to {} clears noAnswer before only the unsolicited line is set.
    faults = {};
    faults.unsolicited = "HELLO";
    server.Port().SetFaults(faults);
    // The unsolicited line arrives first. Exchange stops at its LF, so the real reply is still
    // waiting in the device.
    EXPECT_EQ(client.Exchange("PE?"), "HELLO");
    // The reply to PE? still follows, with this server's initial value of 10.
    EXPECT_EQ(client.ReadLine(3000), "PE=10");
}

// The server is started at 115200. BDRT=2 sent over the line is answered and moves the server's
// rate to 38400, and later queries are still answered.
TEST(CamsimPty, PacedLineStillAnswers) {
    txsim::PortOptions opts;
    opts.baud = 115200;
    txsim::PtyServer server(opts);
    Client client(server.SlavePath());
    // The rate changes on the server side only; the raw client keeps its own terminal settings
    // throughout.
    EXPECT_EQ(client.Exchange("BDRT=2"), "COMPLETE");
    EXPECT_EQ(server.Port().BaudRate(), 38400);
    EXPECT_EQ(client.Exchange("TAGM?"), "TAGM=3");
}

// TX_BIN_DIR comes from the build; the executable tests skip when the binary is absent.
constexpr const char* kCamsim = TX_BIN_DIR "/tx-camsim";

// A macro rather than a function because GTEST_SKIP has to return from the test body itself.
#define SKIP_WITHOUT_CAMSIM()                                                          \
    if (::access(kCamsim, X_OK) != 0) {                                                \
        GTEST_SKIP() << kCamsim << " is not built (build the tx-camsim target first)"; \
    }

// tx-camsim as a process, with its standard output on a pipe.
class CamsimProcess {
  public:
    // If pipe fails, pid_ and out_ stay -1, so FirstLine reads nothing and the destructor neither
    // kills nor closes.
    explicit CamsimProcess(std::vector<std::string> args) {
        int out[2];
        if (::pipe(out) != 0) {
            return;
        }
        // In the child, stdout becomes the pipe's write end and both originals are closed. The
        // parent closes its copy of the write end, so reads see EOF once the child exits.
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            // execv takes mutable char pointers ending in a null pointer. They point into bin and
            // the child's own copy of args, which live until exec replaces the process.
            std::vector<char*> argv;
            std::string bin = kCamsim;
            argv.push_back(bin.data());
            for (std::string& a : args) {
                argv.push_back(a.data());
            }
            argv.push_back(nullptr);
            ::execv(bin.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        out_ = out[0];
    }
    // A process the test never stopped is killed and reaped, so no simulator keeps running after
    // the test.
    ~CamsimProcess() {
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) {
            ::close(out_);
        }
    }

    // The first line of standard output: the device path.
    std::string FirstLine() {
        // Reads a byte at a time so nothing past the first newline is consumed. Each byte waits up
        // to 5 s, and EOF, time-out or newline ends the line, so a child that exits without output
        // gives "".
        std::string line;
        char c;
        pollfd p{out_, POLLIN, 0};
        while (::poll(&p, 1, 5000) > 0 && ::read(out_, &c, 1) == 1 && c != '\n') {
            line.push_back(c);
        }
        return line;
    }

    // Sends `sig` (none: 0) and returns the exit status, or -1 when it did not exit normally.
    int Stop(int sig) {
        // With sig 0 this only waits for the child to exit on its own, as the bad-command-line
        // test does.
        if (sig != 0) {
            ::kill(pid_, sig);
        }
        int status = 0;
        ::waitpid(pid_, &status, 0);
        waited_ = true;
        // A death by signal gives -1, so expecting 0 after SIGTERM or SIGINT checks that the
        // simulator caught the signal and exited normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool waited_ = false;
};

std::string TempDir() {
    // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array. On failure
    // "" is returned, which the caller asserts against.
    char dir[] = "/tmp/camsim_testXXXXXX";
    return ::mkdtemp(dir) ? dir : "";
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) {
        lines.push_back(l);
    }
    return lines;
}

TEST(CamsimPty, ExecutableServesOnItsLinkAndLogsEveryLine) {
    SKIP_WITHOUT_CAMSIM();
    const std::string dir = TempDir();
    ASSERT_FALSE(dir.empty());
    const std::string link = dir + "/camera";
    const std::string log = dir + "/traffic.log";
    // Each option and its value is a separate argument, as a shell would split them.
    CamsimProcess sim({"--model", "TX-7340M-NRLX", "--link", link, "--log", log, "--baud", "115200",
                       "--reply-delay", "5"});
    // Waiting for the first output line is what synchronizes the test with the simulator's start.
    const std::string path = sim.FirstLine();
    ASSERT_EQ(path.rfind("/dev/pts/", 0), 0u) << path;
    // readlink does not NUL-terminate, so the buffer starts zeroed and one byte is kept spare.
    char target[256] = {};
    ASSERT_GT(::readlink(link.c_str(), target, sizeof target - 1), 0);
    EXPECT_EQ(std::string(target), path);
    {
        Client client(link);
        ASSERT_TRUE(client.IsOpen());
        EXPECT_EQ(client.Exchange("MD?"), "MD=TX-7340M-NRLX");
        EXPECT_EQ(client.Exchange("SQW3=640"), "COMPLETE");
        EXPECT_EQ(client.Exchange("SQW3?"), "SQW3=640");
        EXPECT_EQ(client.Exchange("ABALL?"), "ERROR: ABALL is not supported by TX-7340M-NRLX");
    }
    // One log line per line of traffic, in order: RX for what the simulator received, TX for what
    // it sent, without line ends.
    EXPECT_EQ(ReadLines(log),
              (std::vector<std::string>{"RX MD?", "TX MD=TX-7340M-NRLX", "RX SQW3=640",
                                        "TX COMPLETE", "RX SQW3?", "TX SQW3=640", "RX ABALL?",
                                        "TX ERROR: ABALL is not supported by TX-7340M-NRLX"}));
    EXPECT_EQ(sim.Stop(SIGTERM), 0);
    struct stat st {};
    // lstat rather than stat, so a link left dangling still counts as outliving the simulator.
    EXPECT_NE(::lstat(link.c_str(), &st), 0) << "the link outlived the simulator";
    std::remove(log.c_str());
    ::rmdir(dir.c_str());
}

TEST(CamsimPty, ExecutableFaultsFromTheCommandLine) {
    SKIP_WITHOUT_CAMSIM();
    // The fault option is given both as a separate argument and in the --fault=value form.
    CamsimProcess sim({"--model", "TX-7340C-NRLX", "--fault", "garble", "--fault=late=20"});
    Client client(sim.FirstLine());
    ASSERT_TRUE(client.IsOpen());
    // With both faults on, the reply to PE? is expected to be this fixed text.
    EXPECT_EQ(client.Exchange("PE?"), "#%~&*@!^");
    // SIGINT, like SIGTERM in the test above, ends the simulator with status 0.
    EXPECT_EQ(sim.Stop(SIGINT), 0);
}

TEST(CamsimPty, ExecutableRefusesABadCommandLine) {
    SKIP_WITHOUT_CAMSIM();
    // The cases are an unknown option, a non-numeric baud rate, an unknown fault and an option
    // missing its value.
    for (std::vector<std::string> args : {std::vector<std::string>{"--bogus"},
                                          {"--baud", "fast"},
                                          {"--fault", "explode"},
                                          {"--reply-delay"}}) {
        CamsimProcess sim(args);
        // A refused command line prints no device path, so FirstLine reaches EOF with "".
        EXPECT_EQ(sim.FirstLine(), "");
        // Status 2 marks a usage error, and args[0] names the failing case in the message.
        EXPECT_EQ(sim.Stop(0), 2) << args[0];
    }
}

}  // namespace
