// tx-camctl as a process against the simulated camera: output and exit statuses.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "engine/PtyServer.h"

namespace {

namespace fs = std::filesystem;

struct Result {
    int status;
    std::string out;
};

Result RunCamCtl(const std::string& args) {
    const fs::path config = fs::temp_directory_path() / ("tx-camctl-" + std::to_string(::getpid()));
    const std::string command = "XDG_CONFIG_HOME='" + config.string() +
                                "' " TX_BIN_DIR "/tx-camctl " + args + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    Result result{-1, {}};
    if (pipe == nullptr) {
        return result;
    }
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        result.out.append(buffer, n);
    }
    const int raw = ::pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    fs::remove_all(config);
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

}  // namespace
