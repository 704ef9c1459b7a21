// The saved settings: defaults, numbers stored as text, folders, the clean-shutdown marker, the
// COM device map, and the real QSettings file under a temporary XDG_CONFIG_HOME.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "camera/CoreServices.h"
#include "settings/SettingsRegistry.h"
#include "settings/qt/QtSettingsStore.h"
#include "support/MemorySettingsStore.h"
#include "support/ScriptedPlatform.h"

namespace {

using tx::SettingsRegistry;
namespace fs = std::filesystem;

// The cases read by index, so indexes 2, 3 and 7 are the three keys set above. Leading blanks and
// trailing junk are allowed ("  -3x" gives -3), and text with no digits reads as 0 and still
// succeeds. An absent key returns false with the default, and indexes 10 and -1 lie outside the
// table.
TEST(SettingsRegistry, NumbersDefaultsAndIndexes) {
    txtest::MemorySettingsStore store;
    store.values["Baudrate"] = "19200";
    store.values["Com Port No"] = "  -3x";
    store.values["Control Mode"] = "abc";
    SettingsRegistry settings(store);
    struct Case {
        int index;
        int defaultValue;
        bool ok;
        int value;
    };
    for (const auto& c : {Case{2, 9600, true, 19200}, Case{3, 0, true, -3}, Case{7, 1, true, 0},
                          Case{1, 0, false, 0}, Case{10, 42, false, 42}, Case{-1, 5, false, 5}}) {
        // The value is preset to -99 to show that every call, failing or not, writes it.
        int value = -99;
        EXPECT_EQ(settings.ReadInt(c.index, c.defaultValue, value), c.ok) << c.index;
        EXPECT_EQ(value, c.value) << c.index;
    }
    // Writes outside the table fail, and a good write stores the number as text.
    EXPECT_FALSE(settings.WriteInt(10, 1));
    EXPECT_FALSE(settings.WriteString(-1, "x"));
    EXPECT_TRUE(settings.WriteInt(tx::kComPortNo, 4));
    EXPECT_EQ(store.values["Com Port No"], "4");
}

// FolderOf keeps the folder of a file path. ReadFolder reports that folder only while it exists;
// otherwise it returns false and gives the current directory, as it does for a key that was never
// set.
TEST(SettingsRegistry, FoldersMustStillExist) {
    txtest::MemorySettingsStore store;
    SettingsRegistry settings(store);
    const fs::path dir = fs::temp_directory_path() / "tx-settings-folder-test";
    fs::create_directories(dir);
    ASSERT_TRUE(settings.WriteString(tx::kCameraFilePath,
                                     SettingsRegistry::FolderOf((dir / "a.cam").string())));
    std::string folder;
    EXPECT_TRUE(settings.ReadFolder(tx::kCameraFilePath, folder));
    EXPECT_EQ(folder, dir.string());

    fs::remove_all(dir);
    EXPECT_FALSE(settings.ReadFolder(tx::kCameraFilePath, folder));
    EXPECT_EQ(folder, fs::current_path().string());
    EXPECT_FALSE(settings.ReadFolder(tx::kCommandLogFilePath, folder));
    EXPECT_EQ(folder, fs::current_path().string());
}

TEST(SettingsRegistry, SerialDeviceMap) {
    txtest::MemorySettingsStore store;
    SettingsRegistry settings(store);
    // An unmapped COMn maps to /dev/ttyS(n-1); a path that was set is stored under
    // "SerialDevices/" and takes precedence.
    EXPECT_EQ(settings.SerialDevicePath("COM1"), "/dev/ttyS0");
    EXPECT_EQ(settings.SerialDevicePath("COM16"), "/dev/ttyS15");
    ASSERT_TRUE(settings.SetSerialDevicePath("COM3", "/dev/ttyUSB0"));
    EXPECT_EQ(store.values["SerialDevices/COM3"], "/dev/ttyUSB0");
    EXPECT_EQ(settings.SerialDevicePath("COM3"), "/dev/ttyUSB0");
}

// Three runs of the window tool: a first run, a clean one, and one that broke off.
TEST(SettingsRegistry, CleanShutdownMarker) {
    txtest::MemorySettingsStore store;
    txtest::ScriptedPlatform platform;
    tx::FakeClock clock;
    {
        // The first run finds no marker, uses the defaults and writes "0" at its start; leaving
        // the scope writes "1" together with the control mode and the link mode.
        tx::CoreServices core(platform, clock, store);
        core.BeginRun();
        EXPECT_FALSE(core.settings.PreviousShutdownWasClean());
        EXPECT_EQ(core.link.GetMode(), tx::ModeComPort);
        EXPECT_EQ(core.link.GetBaudRate(), 9600);
        EXPECT_EQ(core.link.GetPortIndex(), 0);
        EXPECT_EQ(store.values["Previous Application Shutdown Status"], "0");
        core.SetControlMode(1);
        core.link.SetModeOnly(tx::ModeCameraLink2001);
    }
    EXPECT_EQ(store.values["Previous Application Shutdown Status"], "1");
    EXPECT_EQ(store.values["Control Mode"], "1");
    // ModeCameraLink2001 is stored as 2.
    EXPECT_EQ(store.values["Communication Mode"], "2");
    {
        tx::CoreServices core(platform, clock, store);
        core.BeginRun();
        // The second run sees the clean marker and restores the saved control mode and link mode.
        EXPECT_TRUE(core.settings.PreviousShutdownWasClean());
        EXPECT_EQ(core.ControlMode(), 1);
        EXPECT_EQ(core.link.GetMode(), tx::ModeCameraLink2001);
        // Killed: nothing written at the end.
        store.readOnly = true;
    }
    // The store was read-only, so the end-of-run writes were dropped, and the "0" written at the
    // start of the second run is what the third run finds.
    store.readOnly = false;
    EXPECT_EQ(store.values["Previous Application Shutdown Status"], "0");
    tx::CoreServices core(platform, clock, store);
    core.BeginRun();
    EXPECT_FALSE(core.settings.PreviousShutdownWasClean());
}

TEST(QtSettingsStore, WritesTheToolsConfigurationFile) {
    // A per-process folder set as XDG_CONFIG_HOME keeps the real configuration file apart from the
    // user's own and from parallel runs.
    const fs::path home = fs::temp_directory_path() / ("tx-xdg-" + std::to_string(::getpid()));
    fs::remove_all(home);
    ::setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    tx::QtSettingsStore store;
    // Nothing is stored before the first write.
    EXPECT_FALSE(store.Read("Baudrate").has_value());
    SettingsRegistry settings(store);
    ASSERT_TRUE(settings.WriteInt(tx::kBaudrate, 19200));
    ASSERT_TRUE(settings.SetSerialDevicePath("COM2", "/dev/pts/9"));
    int value = 0;
    EXPECT_TRUE(settings.ReadInt(tx::kBaudrate, 9600, value));
    EXPECT_EQ(value, 19200);
    EXPECT_EQ(settings.SerialDevicePath("COM2"), "/dev/pts/9");

    // The file lands under the store's organisation and application names, and the serial map
    // becomes its own group.
    const fs::path file = home / "Quorvel" / "TX-7340 Camera Control Tool.conf";
    ASSERT_TRUE(fs::exists(file));
    std::ifstream in(file);
    const std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(content.find("19200"), std::string::npos);
    EXPECT_NE(content.find("[SerialDevices]"), std::string::npos);
    fs::remove_all(home);
}

// Counts how often the stored values are written out.
class CountingStore final : public txtest::MemorySettingsStore {
  public:
    // Counts each save and reports success, keeping the values in memory.
    bool Save() override {
        ++saves;
        return true;
    }
    int saves = 0;
};

TEST(SettingsRegistry, ARunSavesOnceAtItsStartAndOnceAtItsEnd) {
    CountingStore store;
    txtest::ScriptedPlatform platform;
    tx::FakeClock clock;
    {
        tx::CoreServices core(platform, clock, store);
        core.BeginRun();
        EXPECT_EQ(store.saves, 1);
        // A folder chosen in a file dialog is kept at once.
        core.settings.WriteString(tx::kCameraFilePath, "/tmp");
        EXPECT_EQ(store.saves, 2);
    }
    // The six link values, the control mode and the marker, in one save.
    EXPECT_EQ(store.saves, 3);
    EXPECT_EQ(store.values.size(), 9u);
    EXPECT_EQ(store.values["Previous Application Shutdown Status"], "1");
}

// Writes stay in memory until Save, though Read already returns them; the blank in a key is
// escaped as %20 in the file.
TEST(QtSettingsStore, ValuesReachTheFileOnlyWhenSaved) {
    const fs::path home = fs::temp_directory_path() / ("tx-xdg-save-" + std::to_string(::getpid()));
    fs::remove_all(home);
    ::setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    const fs::path file = home / "Quorvel" / "TX-7340 Camera Control Tool.conf";
    tx::QtSettingsStore store;
    ASSERT_TRUE(store.Write("Baudrate", "19200"));
    ASSERT_TRUE(store.Write("Control Mode", "1"));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(store.Read("Baudrate"), std::optional<std::string>("19200"));
    ASSERT_TRUE(store.Save());
    std::ifstream in(file);
    const std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(content.find("Baudrate=19200"), std::string::npos) << content;
    EXPECT_NE(content.find("Control%20Mode=1"), std::string::npos) << content;

    // What another copy of the tool saved meanwhile is read, and kept by the next save.
    {
        std::ofstream out(file, std::ios::app);
        out << "Other=7\n";
    }
    EXPECT_EQ(store.Read("Other"), std::optional<std::string>("7"));
    ASSERT_TRUE(store.Write("Baudrate", "9600"));
    ASSERT_TRUE(store.Save());
    // A new store reads the file from scratch, so both keys show what reached the disk.
    tx::QtSettingsStore again;
    EXPECT_EQ(again.Read("Other"), std::optional<std::string>("7"));
    EXPECT_EQ(again.Read("Baudrate"), std::optional<std::string>("9600"));
    fs::remove_all(home);
}

}  // namespace
