// The link manager's mode switching, logging and reads, on scripted transports and a fake clock.

#include <gtest/gtest.h>

#include "settings/LinkSettingsStore.h"
#include "settings/SettingsRegistry.h"
#include "support/MemorySettingsStore.h"
#include "support/ScriptedCore.h"

namespace {

using tx::LinkManager;

// Indexes 0 to 4 map to 9600 through 115200, and any other index, negative or past 4, gives 9600.
// In the other direction a known rate gives its index and an unknown one, such as 4800, gives 0.
TEST(LinkManager, BaudRateIndexes) {
    const std::pair<int, int> fromIndex[] = {{0, 9600},   {1, 19200}, {2, 38400}, {3, 57600},
                                             {4, 115200}, {5, 9600},  {7, 9600},  {-1, 9600}};
    for (const auto& [index, rate] : fromIndex) {
        EXPECT_EQ(LinkManager::BaudRateFromIndex(index), rate) << index;
    }
    txtest::ScriptedCore core;
    const std::pair<int, int> toIndex[] = {{9600, 0},  {19200, 1},  {38400, 2},
                                           {57600, 3}, {115200, 4}, {4800, 0}};
    for (const auto& [rate, index] : toIndex) {
        // The rate is changed on the default COM link and then read back as an index.
        core.link.ChangeBaudRate(rate);
        EXPECT_EQ(core.link.GetBaudRateIndex(), index) << rate;
    }
    // Index 7 falls back to 9600, and that is the rate the port is reopened with.
    core.link.ChangeBaudRate(LinkManager::BaudRateFromIndex(7));
    EXPECT_EQ(core.com.opens.back().baudRate, 9600);
}

// Mode 7, read from the settings, is kept as it is, but nothing opens for it. Reopen fails, there
// are no ports, the port name is "ERROR", and writes fail without logging. Read returns 0 only
// after its whole time-out has run.
TEST(LinkManager, UnknownModeDoesNothing) {
    txtest::ScriptedCore core;
    txtest::MemorySettingsStore store;
    store.values["Communication Mode"] = "7";
    tx::SettingsRegistry settings(store);
    core.link.ApplySettings(tx::ReadLinkSettings(settings));
    EXPECT_EQ(core.link.GetMode(), 7);
    EXPECT_FALSE(core.link.Reopen());
    EXPECT_EQ(core.link.GetPortCount(), 0);
    EXPECT_EQ(core.link.GetPortName(0), "ERROR");
    EXPECT_FALSE(core.link.WriteText("PE?\r\n"));
    EXPECT_TRUE(core.platform.log.empty());
    EXPECT_TRUE(core.platform.messages.empty());
    std::uint8_t byte = 0;
    const std::uint32_t start = core.clock.TickMs();
    // Even with no transport, Read lets the clock run for the full 10 ms instead of returning at
    // once.
    EXPECT_EQ(core.link.Read(&byte, 1, 10), 0);
    EXPECT_GE(core.clock.TickMs() - start, 10u);
    EXPECT_EQ(core.link.GetMode(), 7);
}

// Each mode remembers its own port index. Changing mode closes the current transport and opens the
// other one at its remembered port, with the current baud rate.
TEST(LinkManager, EachModeKeepsItsPort) {
    txtest::ScriptedCore core;
    ASSERT_TRUE(core.link.Open(tx::ModeComPort, 9600, 2));
    ASSERT_TRUE(core.link.ChangeMode(tx::ModeCameraLinkV11));
    EXPECT_EQ(core.com.closes, 2);  // closed before its own open and before the switch
    // The Camera Link V11 transport gets the 9600 the COM port was opened with.
    EXPECT_EQ(core.clV11.baudRates, (std::vector<int>{9600}));
    ASSERT_TRUE(core.link.SelectPort(1));
    ASSERT_TRUE(core.link.ChangeMode(tx::ModeComPort));
    EXPECT_EQ(core.com.opens.back().portIndex, 2);  // COM3 again
    ASSERT_TRUE(core.link.ChangeMode(tx::ModeCameraLinkV11));
    EXPECT_EQ(core.clV11.opens.back().portIndex, 1);

    txtest::MemorySettingsStore store;
    tx::SettingsRegistry settings(store);
    // The written settings hold the current mode, each mode's remembered port index and the baud
    // rate.
    tx::WriteLinkSettings(settings, core.link.Settings());
    EXPECT_EQ(store.values["Communication Mode"], "3");
    EXPECT_EQ(store.values["Com Port No"], "2");
    EXPECT_EQ(store.values["Cameralink Ver11 Dll Index"], "1");
    EXPECT_EQ(store.values["Baudrate"], "9600");
}

// For Camera Link, Open fails if the library refuses the baud rate, yet the port it opened stays
// open. When the open itself fails, no rate is set.
TEST(LinkManager, CameraLinkOpenFailsWhenTheBaudRateIsRefused) {
    txtest::ScriptedCore core;
    core.cl2000.baudResult = false;
    EXPECT_FALSE(core.link.Open(tx::ModeCameraLink2000, 19200, 0));
    EXPECT_TRUE(core.cl2000.isOpen);  // the port stays open
    core.cl2001.openResult = false;
    EXPECT_FALSE(core.link.Open(tx::ModeCameraLink2001, 9600, 1));
    EXPECT_TRUE(core.cl2001.baudRates.empty());
    // A failed open keeps what was asked for, so the next start tries the same again.
    EXPECT_EQ(core.link.GetMode(), tx::ModeCameraLink2001);
    EXPECT_EQ(core.link.GetPortIndex(), 1);
}

// The bytes go out unchanged. The logged "Tx: " line and the message lose their trailing CR and LF
// characters in any order, while line ends inside the text stay.
TEST(LinkManager, WriteTextLogsWithoutTrailingLineEnds) {
    txtest::ScriptedCore core;
    ASSERT_TRUE(core.link.WriteText("EB=1\r\n"));
    ASSERT_TRUE(core.link.WriteText("A\r\nB\n\r"));
    EXPECT_EQ(core.com.written, (std::vector<std::string>{"EB=1\r\n", "A\r\nB\n\r"}));
    EXPECT_EQ(core.platform.log, (std::vector<std::string>{"Tx: EB=1", "Tx: A\r\nB"}));
    EXPECT_EQ(core.platform.messages, (std::vector<std::string>{"EB=1", "A\r\nB"}));
}

// Read collects bytes until the buffer is full or the time-out passes, and returns the count. Two
// fed bytes into a four-byte buffer give 2 after the 10 ms.
TEST(LinkManager, ReadTakesOneByteAtATimeUntilItsTimeOut) {
    txtest::ScriptedCore core;
    core.com.Feed("AB");
    std::uint8_t buffer[4] = {};
    EXPECT_EQ(core.link.Read(buffer, 4, 10), 2);
    EXPECT_EQ(buffer[0], 'A');
    EXPECT_EQ(buffer[1], 'B');

    // Camera Link reads wait inside the library: one or two 10 ms reads.
    ASSERT_TRUE(core.link.ChangeMode(tx::ModeCameraLink2000));
    // Counting the library's takes before and after counts only this read's calls.
    const int takesBefore = core.cl2000.takes;
    EXPECT_EQ(core.link.Read(buffer, 1, 10), 0);
    EXPECT_GE(core.cl2000.takes - takesBefore, 1);
    EXPECT_LE(core.cl2000.takes - takesBefore, 2);

    // The library is handed the caller's time-out, not a fixed one.
    core.cl2000.takeTimeouts.clear();
    EXPECT_EQ(core.link.Read(buffer, 1, 500), 0);
    ASSERT_EQ(core.cl2000.takeTimeouts.size(), 1u);
    EXPECT_EQ(core.cl2000.takeTimeouts[0], 500u);
}

// Each stored number is checked against its field's range, and the default is used outside it.
// Port numbers run 0 to 15, and 16 or -1 gives 0. Any positive baud rate is kept, while 0 and
// negative rates give 9600. Negative indexes, or ones past the int range, give 0.
TEST(LinkManager, SavedNumbersOutOfRangeFallBackToTheirDefaults) {
    struct Case {
        const char* key;
        const char* stored;
        // A pointer to a member picks which field of the read settings each case checks.
        int tx::LinkSettings::*field;
        int expected;
    };
    const Case cases[] = {
        {"Com Port No", "2147483647", &tx::LinkSettings::comPortIndex, 0},
        {"Com Port No", "-1", &tx::LinkSettings::comPortIndex, 0},
        {"Com Port No", "15", &tx::LinkSettings::comPortIndex, 15},
        {"Com Port No", "16", &tx::LinkSettings::comPortIndex, 0},
        {"Baudrate", "0", &tx::LinkSettings::baudRate, 9600},
        {"Baudrate", "-9600", &tx::LinkSettings::baudRate, 9600},
        {"Baudrate", "4800", &tx::LinkSettings::baudRate, 4800},
        {"Cameralink Ver11 Dll Index", "99999999999", &tx::LinkSettings::clV11Index, 0},
        {"Cameralink 2000 Dll Index", "3", &tx::LinkSettings::cl2000Index, 3},
        {"Cameralink 2001 Dll Index", "-2147483648", &tx::LinkSettings::cl2001Index, 0},
        // An unknown mode is kept: the link then opens nothing.
        {"Communication Mode", "7", &tx::LinkSettings::mode, 7},
    };
    for (const Case& c : cases) {
        txtest::MemorySettingsStore store;
        store.values[c.key] = c.stored;
        tx::SettingsRegistry settings(store);
        EXPECT_EQ(tx::ReadLinkSettings(settings).*c.field, c.expected) << c.key << "=" << c.stored;
    }
    // The COM port of the largest saved index opens without overflowing its name.
    txtest::ScriptedCore core;
    ASSERT_TRUE(core.link.Open(tx::ModeComPort, 9600, 2147483647));
    EXPECT_EQ(core.link.GetPortName(0), "port0");
}

// Once the device has gone, DeviceGone says so and the device keeps its name. Writes fail without
// logging, and Read returns 0 at once without moving the clock, even with a 2500 ms time-out.
TEST(LinkManager, AVanishedDeviceStaysGoneUntilItOpensAgain) {
    txtest::ScriptedCore core;
    ASSERT_TRUE(core.link.Open(tx::ModeComPort, 9600, 2));
    core.com.GoAway();
    EXPECT_TRUE(core.link.DeviceGone());
    EXPECT_EQ(core.link.DeviceName(), "scripted port");
    EXPECT_FALSE(core.link.WriteText("PE?\r\n"));
    EXPECT_TRUE(core.platform.log.empty());
    std::uint8_t byte = 0;
    const std::uint32_t start = core.clock.TickMs();
    EXPECT_EQ(core.link.Read(&byte, 1, 2500), 0);
    EXPECT_EQ(core.clock.TickMs(), start);

    // Tries of the same device that fail keep it gone; a success ends it.
    core.com.openResult = false;
    EXPECT_FALSE(core.link.Reopen());
    EXPECT_TRUE(core.link.DeviceGone());
    core.com.openResult = true;
    EXPECT_TRUE(core.link.Reopen());
    EXPECT_FALSE(core.link.DeviceGone());

    // Choosing another port ends it too, whether or not that one opens.
    core.com.GoAway();
    core.com.openResult = false;
    EXPECT_FALSE(core.link.Reopen());
    EXPECT_TRUE(core.link.DeviceGone());
    // SelectPort returns false because the new port did not open, but the gone state is cleared
    // anyway.
    EXPECT_FALSE(core.link.SelectPort(3));
    EXPECT_FALSE(core.link.DeviceGone());
}

// The listener runs once for each of Open, ChangeMode, SetModeOnly and Close, four in all. The COM
// mode has an arrival source; the Camera Link mode does not.
TEST(LinkManager, TellsItsWatcherOfEveryChange) {
    txtest::ScriptedCore core;
    int changes = 0;
    core.link.SetChangeListener([&] { ++changes; });
    core.link.Open(tx::ModeComPort, 9600, 0);
    core.link.ChangeMode(tx::ModeCameraLinkV11);
    EXPECT_EQ(core.link.Arrival(), nullptr);  // a library's bytes come only by reading
    core.link.SetModeOnly(tx::ModeComPort);
    EXPECT_NE(core.link.Arrival(), nullptr);
    core.link.Close();
    EXPECT_EQ(changes, 4);
}

// The clock is set 5 ms before the 32-bit tick wraps, so a 30 ms read runs across the wrap. The
// test passes only if the read still ends there, with the tick just past zero.
TEST(LinkManager, TickWrapDoesNoHarm) {
    txtest::ScriptedCore core;
    core.clock.Advance(0xFFFFFFFFu - core.clock.TickMs() - 5);
    std::uint8_t byte = 0;
    EXPECT_EQ(core.link.Read(&byte, 1, 30), 0);
    EXPECT_LT(core.clock.TickMs(), 100u);  // wrapped, and the read still ended
}

}  // namespace
