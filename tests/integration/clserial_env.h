#pragma once
// What the Camera Link tests share: the environment the substitute libraries and the transports
// read (library directory, simulated ports, traffic log), set before a library is loaded and
// put back afterwards, and a scratch directory for logs and empty library directories.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "link/ClSerial2000Transport.h"
#include "link/ClSerial2001Transport.h"
#include "link/ClSerialV11Transport.h"
#include "link/LinkManager.h"
#include "link/Transport.h"
#include "support/ScriptedPlatform.h"
#include "support/UnavailableTransport.h"

namespace txtest {

inline const std::string kLibDir = TX_LIB_DIR;
inline const std::string kBrokenLibDir = std::string(TX_LIB_DIR) + "/testlibs";

class ClSerialEnvTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"CLSERIALPATH", "TXCAMSIM_PORTS", "TXCAMSIM_LOG",
                                 "TXCAMSIM_INIT_DELAY_MS", "TXCAMSIM_LIST_DELAY_MS"}) {
            const char* value = std::getenv(name);
            saved_[name] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(name);
        }
        char pattern[] = "/tmp/tx-clserial-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        scratch_ = pattern;
        for (const char* file : {"/libclallserial.so", "/libclserial.so", "/clsersim.so",
                                 "/testlibs/libclallserial.so", "/testlibs/libclserial.so",
                                 "/testlibs/clsernowrite.so"}) {
            if (!std::filesystem::exists(kLibDir + file)) {
                GTEST_SKIP() << "the substitute library " << kLibDir << file << " is not built";
            }
        }
        SetLibraryDir(kLibDir);
        setenv("TXCAMSIM_LOG", LogPath().c_str(), 1);
    }

    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        std::error_code ignored;
        std::filesystem::remove_all(scratch_, ignored);
    }

    static void SetLibraryDir(const std::string& dir) { setenv("CLSERIALPATH", dir.c_str(), 1); }
    static void SetPorts(const std::string& models) { setenv("TXCAMSIM_PORTS", models.c_str(), 1); }

    std::string LogPath() const { return scratch_ + "/traffic.log"; }

    // A directory without any library in it.
    std::string EmptyDir() const {
        const std::string dir = scratch_ + "/empty";
        mkdir(dir.c_str(), 0755);
        return dir;
    }

    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        std::ifstream in(LogPath());
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    static std::vector<std::string> Entries(tx::Transport& transport) {
        std::vector<std::string> names;
        const int count = transport.PortCount();
        for (int i = 0; i < count; ++i) {
            names.push_back(transport.PortName(i));
        }
        return names;
    }

    // One reply line without its line end, taken a byte at a time as the link manager does.
    static std::string ReadLine(tx::Transport& transport) {
        std::string line;
        for (std::uint8_t byte = 0; line.size() < 256;) {
            if (transport.Take(&byte, 1, 2000) != 1 || byte == '\n') {
                break;
            }
            line.push_back(static_cast<char>(byte));
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        return line;
    }

    static bool WriteText(tx::Transport& transport, const std::string& text) {
        return transport.Write(reinterpret_cast<const std::uint8_t*>(text.data()),
                               static_cast<int>(text.size()), 500);
    }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
    std::string scratch_;
};

// The link manager in the three Camera Link modes, each on its transport, timed by `ClockT`; the
// COM port reaches nothing.
template <class ClockT>
struct ClSerialLinkParts {
    ScriptedPlatform platform;
    ClockT clock;
    tx::UnavailableTransport comPort;
    tx::ClSerial2000Transport spec2000{platform};
    tx::ClSerial2001Transport spec2001{platform};
    tx::ClSerialV11Transport ver11{platform};
    tx::LinkManager manager{platform, clock, {&comPort, &spec2000, &spec2001, &ver11}};
};

}  // namespace txtest
