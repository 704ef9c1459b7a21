// The link manager in the three Camera Link modes, each transport over its substitute library.

#include "clserial_env.h"
#include "link/ClSerial2000Transport.h"
#include "link/ClSerial2001Transport.h"
#include "link/ClSerialV11Transport.h"
#include "link/LinkManager.h"
#include "platform/Clock.h"
#include "support/ScriptedPlatform.h"
#include "support/UnavailableTransport.h"

namespace txtest {
namespace {

// Timed by FakeClock, so a read's time-out ends without real waiting, as the 30 ms read in the
// mode test shows.
class ClSerialLinkTest : public ClSerialEnvTest, protected ClSerialLinkParts<tx::FakeClock> {
  protected:
    // The reply line the command exchange would assemble, a byte per read.
    std::string ReadReply() {
        std::string line;
        std::uint8_t byte = 0;
        // Each call asks the manager for one byte with a 2500 ms time-out. The loop stops at LF,
        // at a read that does not return 1, or at 256 bytes, so a reply with no line end cannot
        // grow without bound.
        while (line.size() < 256 && manager.Read(&byte, 1, 2500) == 1 && byte != '\n') {
            line.push_back(static_cast<char>(byte));
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        return line;
    }
};

struct ModeCase {
    int mode;
    std::vector<std::string> entries;
};

// Lets gtest print a failing parameter as its mode number instead of raw bytes.
void PrintTo(const ModeCase& modeCase, std::ostream* os) {
    *os << "mode " << modeCase.mode;
}

class ClSerialLinkModeTest : public ClSerialLinkTest,
                             public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ClSerialLinkModeTest, QueryTravelsThroughTheModesLibrary) {
    // ChangeMode alone leaves a usable link: the query below is written without an Open.
    ASSERT_TRUE(manager.ChangeMode(GetParam().mode));
    std::vector<std::string> names;
    const int count = manager.GetPortCount();
    for (int i = 0; i < count; ++i) {
        names.push_back(manager.GetPortName(i));
    }
    EXPECT_EQ(names, GetParam().entries);

    ASSERT_TRUE(manager.WriteText("MD?\r\n"));
    EXPECT_EQ(ReadReply(), "MD=TX-7340C-NRLX");
    // platform.log records the sent command with a "Tx: " prefix and no line end.
    EXPECT_EQ(platform.log, std::vector<std::string>{"Tx: MD?"});
    // The library's traffic log, set up by the fixture, shows both directions.
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"RX MD?", "TX MD=TX-7340C-NRLX"}));

    // Nothing more is coming: the wait ends at its time-out on the fake clock.
    std::uint8_t byte = 0;
    EXPECT_EQ(manager.Read(&byte, 1, 30), 0);
    EXPECT_TRUE(platform.boxes.empty());
    manager.Close();
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ClSerialLinkModeTest,
    ::testing::Values(ModeCase{tx::ModeCameraLink2000, {"clsersim.so"}},
                      ModeCase{tx::ModeCameraLink2001, {"Simulated Camera Link"}},
                      ModeCase{tx::ModeCameraLinkV11,
                               {"Simulated Camera Link - Port 0 (TX-7340C-NRLX)"}}),
    [](const auto& info) { return "Mode" + std::to_string(info.param.mode); });

TEST_F(ClSerialLinkTest, Spec2000At19200OpensButReportsTheRate) {
    // The open reports an unsupported 19200 as false and shows one message box, yet the port stays
    // usable.
    EXPECT_FALSE(manager.Open(tx::ModeCameraLink2000, 19200, 0));
    EXPECT_EQ(platform.BoxTexts(),
              std::vector<std::string>{"Selected baud rate is not supported."});
    // The port stayed open.
    ASSERT_TRUE(manager.WriteText("MD?\r\n"));
    EXPECT_EQ(ReadReply(), "MD=TX-7340C-NRLX");
}

TEST_F(ClSerialLinkTest, LibraryRatesAreSetThroughTheLibrary) {
    EXPECT_TRUE(manager.Open(tx::ModeCameraLinkV11, 115200, 0));
    // Changing the rate and then the mode on an open library port succeeds with no message box.
    EXPECT_TRUE(manager.ChangeBaudRate(57600));
    EXPECT_TRUE(manager.ChangeMode(tx::ModeCameraLink2001));
    EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(ClSerialLinkTest, SwitchingModesClosesTheLibraryPortItLeaves) {
    SetPorts("TX-7340C-NRLX;TX-3860C-NRLX");
    // Opens the second of two simulated ports.
    ASSERT_TRUE(manager.Open(tx::ModeCameraLinkV11, 9600, 1));
    ASSERT_TRUE(manager.ChangeMode(tx::ModeCameraLink2001));
    ASSERT_TRUE(manager.ChangeMode(tx::ModeCameraLinkV11));
    // Coming back to V11 reopens the same index 1, which still answers as the second model.
    EXPECT_EQ(manager.GetPortIndex(), 1);
    ASSERT_TRUE(manager.WriteText("MD?\r\n"));
    EXPECT_EQ(ReadReply(), "MD=TX-3860C-NRLX");
}

TEST_F(ClSerialLinkTest, RefusedLibraryFailsTheOpenWithoutAMessage) {
    // The libraries in testlibs each lack an entry point; every mode's ChangeMode fails, and no
    // box is shown.
    SetLibraryDir(kBrokenLibDir);
    for (int mode : {tx::ModeCameraLink2000, tx::ModeCameraLink2001, tx::ModeCameraLinkV11}) {
        EXPECT_FALSE(manager.ChangeMode(mode)) << "mode " << mode;
    }
    EXPECT_TRUE(platform.boxes.empty());
}

}  // namespace
}  // namespace txtest
