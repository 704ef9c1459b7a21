#pragma once
// tx-camctl run as a process, as a script runs it: its exit status, standard output and error,
// and the lines a simulated camera received, from its traffic log.

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace txtest {

struct CamCtlResult {
    int status;
    std::string out;
    std::string err;
    long long ms;  // wall time
};

// `environment` goes before the program on the shell's command line ("NAME=value ...", or a
// program that runs it, such as setpriv). The saved settings are those of an empty folder.
inline CamCtlResult RunCamCtl(const std::string& args, const std::string& environment = {}) {
    namespace fs = std::filesystem;
    const fs::path config = fs::temp_directory_path() / ("tx-camctl-" + std::to_string(::getpid()));
    const fs::path errors = config.string() + ".err";
    const std::string command = "XDG_CONFIG_HOME='" + config.string() + "' " + environment +
                                " " TX_BIN_DIR "/tx-camctl " + args + " 2>'" + errors.string() +
                                "'";
    const auto start = std::chrono::steady_clock::now();
    FILE* pipe = ::popen(command.c_str(), "r");
    CamCtlResult result{-1, {}, {}, 0};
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

inline std::vector<std::string> Lines(const std::string& text) {
    return SplitLines(text);
}

inline std::string Slurp(const std::filesystem::path& path) {
    return ReadWhole(path.string());
}

// The lines a simulated camera received, from its traffic log.
inline std::vector<std::string> Received(const std::filesystem::path& log) {
    std::vector<std::string> received;
    for (const std::string& line : Lines(Slurp(log))) {
        if (line.rfind("RX ", 0) == 0) {
            received.push_back(line.substr(3));
        }
    }
    return received;
}

}  // namespace txtest
