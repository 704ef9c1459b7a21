// tx-camctl as a process against the simulated camera: output and exit statuses.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/PtyServer.h"

namespace {

namespace fs = std::filesystem;

struct Result {
    int status;
    std::string out;
    std::string err;
    long long ms;  // wall time
};

// `environment` goes before the program on the shell's command line ("NAME=value ...").
Result RunCamCtl(const std::string& args, const std::string& environment = {}) {
    const fs::path config = fs::temp_directory_path() / ("tx-camctl-" + std::to_string(::getpid()));
    const fs::path errors = config.string() + ".err";
    const std::string command = "XDG_CONFIG_HOME='" + config.string() + "' " + environment +
                                " " TX_BIN_DIR "/tx-camctl " + args + " 2>'" + errors.string() +
                                "'";
    const auto start = std::chrono::steady_clock::now();
    FILE* pipe = ::popen(command.c_str(), "r");
    Result result{-1, {}, {}, 0};
    if (pipe == nullptr) {
        return result;
    }
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        result.out.append(buffer, n);
    }
    const int raw = ::pclose(pipe);
    result.ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now() - start)
                    .count();
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(errors);
    result.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    fs::remove_all(config);
    fs::remove(errors);
    return result;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class CamCtl : public ::testing::Test {
  protected:
    txsim::PtyServer camera{txsim::PortOptions{}};
    std::string device = "--device " + camera.SlavePath() + " ";
};

TEST_F(CamCtl, QueriesWritesAndRawLines) {
    EXPECT_EQ(RunCamCtl(device + "write PE 5000").status, 0);
    auto query = RunCamCtl(device + "query pe");
    EXPECT_EQ(query.status, 0);
    EXPECT_EQ(query.out, "PE=5000\n");
    query = RunCamCtl(device + "query MD");
    EXPECT_EQ(query.out, "MD=TX-7340C-NRLX\n");
    auto raw = RunCamCtl(device + "raw 'PE?'");
    EXPECT_EQ(raw.status, 0);
    EXPECT_EQ(raw.out, "PE=5000\n");
    auto identify = RunCamCtl(device + "identify");
    EXPECT_EQ(identify.status, 0);
    EXPECT_EQ(identify.out, "TX-7340C-NRLX 3 colour\n");
}

TEST_F(CamCtl, DumpReadsTheFullReadRowsInTableOrder) {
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
    EXPECT_EQ(RunCamCtl("--device /dev/null query PE").status, 3);
    EXPECT_EQ(RunCamCtl("--device /dev/does-not-exist query PE").status, 3);
    EXPECT_EQ(RunCamCtl(device + "query NOSUCH").status, 64);
    EXPECT_EQ(RunCamCtl(device + "frobnicate").status, 64);
    EXPECT_EQ(RunCamCtl(device + "write PE").status, 64);
    EXPECT_EQ(RunCamCtl("--port COM17 query PE").status, 64);

    txsim::Faults faults;
    faults.garble = true;
    camera.Port().SetFaults(faults);
    EXPECT_EQ(RunCamCtl(device + "query PE").status, 1);
    faults = {};
    faults.noAnswer = true;
    camera.Port().SetFaults(faults);
    EXPECT_EQ(RunCamCtl(device + "--timeout 200 query PE").status, 2);
    EXPECT_EQ(RunCamCtl(device + "--timeout 200 identify").status, 2);
    EXPECT_EQ(RunCamCtl(device + "--timeout 200 raw 'PE?'").status, 2);
}

TEST_F(CamCtl, PortUsesTheSavedDeviceMap) {
    const fs::path config =
        fs::temp_directory_path() / ("tx-camctl-map-" + std::to_string(::getpid()));
    fs::create_directories(config / "Quorvel");
    {
        FILE* f =
            std::fopen((config / "Quorvel" / "TX-7340 Camera Control Tool.conf").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fprintf(f, "[SerialDevices]\nCOM2=%s\n", camera.SlavePath().c_str());
        std::fclose(f);
    }
    const std::string command =
        "XDG_CONFIG_HOME='" + config.string() + "' " TX_BIN_DIR "/tx-camctl --port COM2 query MD";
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
    EXPECT_EQ(timedOut.err, "tx-camctl: " + camera.SlavePath() +
                                ": no answer from the camera within 200 ms to PE?\n");

    faults = {};
    faults.unsolicited = std::string(
        "A\x07"
        "B\x1b");
    camera.Port().SetFaults(faults);
    auto raw = RunCamCtl(device + "raw 'PE?'");
    EXPECT_EQ(raw.status, 0);
    EXPECT_EQ(raw.out, "A\\x07B\\x1B\n");

    EXPECT_EQ(RunCamCtl("--device '' identify").status, 64);
    EXPECT_EQ(RunCamCtl("--device").status, 64);

    auto missing = RunCamCtl("--mode 3 identify", "CLSERIALPATH=/nonexistent LD_LIBRARY_PATH=");
    EXPECT_EQ(missing.status, 3);
    EXPECT_NE(missing.err.find("cannot open Camera Link spec. ver.1.1 port 0: "), std::string::npos)
        << missing.err;
    EXPECT_NE(missing.err.find("libclallserial.so"), std::string::npos) << missing.err;
}

TEST(CamCtlLines, ControlCharactersAreNeverSent) {
    const fs::path log =
        fs::temp_directory_path() / ("tx-camctl-lines-" + std::to_string(::getpid()) + ".log");
    txsim::PortOptions options;
    options.logPath = log.string();
    {
        txsim::PtyServer camera(options);
        const std::string device = "--device " + camera.SlavePath() + " ";
        EXPECT_EQ(RunCamCtl(device + "write UD \"$(printf 'abc\\r\\nCRS00=1')\"").status, 64);
        EXPECT_EQ(RunCamCtl(device + "raw \"$(printf 'PE?\\rCRS00=1')\"").status, 64);
        EXPECT_EQ(RunCamCtl(device + "write UD 'My Id'").status, 0);
    }
    std::ifstream in(log);
    std::vector<std::string> received;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("RX ", 0) == 0) {
            received.push_back(line);
        }
    }
    EXPECT_EQ(received, std::vector<std::string>{"RX UD=My Id"});
    fs::remove(log);
}

TEST(CamCtlGone, ACameraThatGoesAwayEndsTheDumpWithinASecond) {
    txsim::PortOptions options;
    options.baud = 9600;  // the whole dump takes 2.6 s at this rate
    txsim::PtyServer camera(options);
    txsim::Faults faults;
    faults.hangupMs = 500;
    camera.Port().SetFaults(faults);
    auto dump = RunCamCtl("--device " + camera.SlavePath() + " --baud 9600 dump");
    EXPECT_EQ(dump.status, 3);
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
    const std::string command = "XDG_CONFIG_HOME='" + config.string() +
                                "' " TX_BIN_DIR "/tx-camctl --device " + camera.SlavePath() +
                                " --baud 9600 dump 2>/dev/null";
    const auto start = std::chrono::steady_clock::now();
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, pipe), nullptr);
    const auto first = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(std::string(line).rfind("TI=", 0), 0u);
    // The whole dump takes 2.6 s of wire time; the first row is out long before.
    EXPECT_LT(first, std::chrono::milliseconds(1200));
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
    }
    EXPECT_EQ(WEXITSTATUS(::pclose(pipe)), 0);
    fs::remove_all(config);
}

}  // namespace
