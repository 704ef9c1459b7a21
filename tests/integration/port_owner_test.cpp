// One owner per serial port, and a port whose path goes away, over real pseudo-terminals: a
// second opener is refused before it touches the line (root included), the holder's close gives
// back only what it took, and a device path removed or pointed elsewhere ends the link while the
// line itself says nothing.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/PtyServer.h"
#include "link/ComPortTransport.h"
#include "platform/Clock.h"
#include "support/ScriptedPlatform.h"
#include "support/WaitUntil.h"

namespace {

namespace fs = std::filesystem;
using txtest::WaitUntil;

// What a newcomer finds on the line. Root is let in past the exclusive use and reads the line's
// state; anyone else is kept out while the line is exclusive, which says as much.
void ExpectLine(const std::string& path, bool exclusive, speed_t speed) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        EXPECT_TRUE(exclusive) << std::strerror(errno);
        EXPECT_EQ(errno, EBUSY);
        return;
    }
    int flag = 0;
    ASSERT_EQ(::ioctl(fd, TIOCGEXCL, &flag), 0);
    EXPECT_EQ(flag != 0, exclusive);
    termios tio{};
    ASSERT_EQ(::tcgetattr(fd, &tio), 0);
    EXPECT_EQ(::cfgetospeed(&tio), speed);
    ::close(fd);
}

TEST(PortOwner, ASecondOpenerIsRefusedBeforeItTouchesTheLine) {
    txsim::PtyServer camera{txsim::PortOptions{}};
    const std::string path = camera.SlavePath();
    txtest::ScriptedPlatform platform;
    tx::ComPortTransport holder(platform, {});
    tx::ComPortTransport second(platform, {});
    ASSERT_TRUE(holder.OpenDevice(path, "COM1", 115200));

    EXPECT_FALSE(second.OpenDevice(path, "COM2", 9600));
    EXPECT_TRUE(second.InUse());
    // Both openers are this process, so the holder is no other program to name.
    EXPECT_EQ(second.LastError(), "COM2 (" + path + ") is in use by another program");
    EXPECT_TRUE(platform.boxes.empty());
    // Closing the refused one gives nothing back that it never took.
    second.Close();
    ExpectLine(path, true, B115200);

    holder.Close();
    ExpectLine(path, false, B115200);
    ASSERT_TRUE(second.OpenDevice(path, "COM2", 9600));
    EXPECT_FALSE(second.InUse());
    second.Close();
}

// A link to a pseudo-terminal whose line stays up: only the path changes.
class PortPath : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tx-portpath-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        link = dir / "adapter";
        fs::create_symlink(first.SlavePath(), link);
        ASSERT_TRUE(port.OpenDevice(link.string(), "COM1", 115200));
    }
    void TearDown() override {
        port.Close();
        fs::remove_all(dir);
    }

    txsim::PtyServer first{txsim::PortOptions{}};
    txsim::PtyServer second{txsim::PortOptions{}};
    txtest::ScriptedPlatform platform;
    tx::ComPortTransport port{platform, {}};
    fs::path dir;
    fs::path link;
};

TEST_F(PortPath, OtherNamesInTheFolderChangeNothing) {
    std::ofstream(dir / "other").put('x');
    fs::remove(dir / "other");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(port.Gone());
}

TEST_F(PortPath, ARemovedPathEndsTheLinkWithinASecond) {
    const std::uint64_t seen = port.Arrival()->Count();
    fs::remove(link);
    EXPECT_TRUE(WaitUntil([&] { return port.Gone(); }, 1000));
    // The window tool's idle watch is woken by it.
    EXPECT_NE(port.Arrival()->Count(), seen);
}

TEST_F(PortPath, APathPointedAtAnotherDeviceEndsTheLinkWithinASecond) {
    // Replaced in one step, as udev does: the name never goes missing.
    fs::create_symlink(second.SlavePath(), dir / "adapter.new");
    fs::rename(dir / "adapter.new", link);
    EXPECT_TRUE(WaitUntil([&] { return port.Gone(); }, 1000));
    // Opened again, it is the device the path names now.
    ASSERT_TRUE(port.OpenDevice(link.string(), "COM1", 115200));
    EXPECT_FALSE(port.Gone());
}

}  // namespace
