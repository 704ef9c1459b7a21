/*
 * Maps each setting index to a named value in the SettingsStore and converts between that stored
 * text and ints, folders and serial device paths. Every write goes through Store, which saves at
 * once unless a Batch is open; in that case EndBatch saves once, when the outermost batch ends and
 * something was written. BeginRun and MarkCleanShutdown bracket a run: the status reads 0 while a
 * run goes on and 1 after a clean end. An index outside the table reads as the default and writes
 * as false.
 */
#include "settings/SettingsRegistry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "settings/SettingsStore.h"

namespace tx {
namespace {

// The store's key of each SettingIndex, in enum order, so that the position of each name must
// match its index.
constexpr const char* kValueNames[kSettingCount] = {
    "Previous Application Shutdown Status",
    "Communication Mode",
    "Baudrate",
    "Com Port No",
    "Cameralink 2000 Dll Index",
    "Cameralink 2001 Dll Index",
    "Cameralink Ver11 Dll Index",
    "Control Mode",
    "Camera File Path",
    "Command Log File Path",
};

bool ValidIndex(int index) {
    return index >= 0 && index < kSettingCount;
}

// Optional leading blanks and sign, then digits; 0 when there are none.
int ParseLeadingInt(const std::string& text) {
    std::size_t pos = 0;
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    long long value = 0;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
        value = value * 10 + (text[pos] - '0');
        if (value > static_cast<long long>(UINT_MAX)) {
            value = static_cast<long long>(UINT_MAX);
        }
        ++pos;
    }
    // A stored 32-bit number: larger texts wrap the way the stored double word would.
    return static_cast<int>(static_cast<std::uint32_t>(negative ? -value : value));
}

// An empty path counts as missing without asking stat.
bool PathExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

}  // namespace

// getcwd fails when the path does not fit the 4096-byte buffer or the directory is gone; "." then
// stands for it.
std::string CurrentDirectory() {
    char buffer[4096];
    if (::getcwd(buffer, sizeof buffer) == nullptr) {
        return ".";
    }
    return buffer;
}

// Read before the write, or this run would read back its own 0; with nothing stored the previous
// status is 0 and counts as unclean.
void SettingsRegistry::BeginRun() {
    ReadInt(kShutdownStatus, 0, previousShutdownStatus_);
    WriteInt(kShutdownStatus, 0);
}

const char* SettingsRegistry::ValueName(int index) {
    return ValidIndex(index) ? kValueNames[index] : "";
}

// value gets the default first, so an invalid index or a missing key leaves the default; stored
// text without digits gives 0 and true.
bool SettingsRegistry::ReadInt(int index, int defaultValue, int& value) {
    value = defaultValue;
    if (!ValidIndex(index)) {
        return false;
    }
    auto stored = store_.Read(kValueNames[index]);
    if (!stored) {
        return false;
    }
    value = ParseLeadingInt(*stored);
    return true;
}

// A failed Write returns false and saves nothing. Inside a batch true means only set, not yet on
// disk.
bool SettingsRegistry::Store(const std::string& key, const std::string& value) {
    if (!store_.Write(key, value)) {
        return false;
    }
    if (batch_ > 0) {
        unsaved_ = true;
        return true;
    }
    return store_.Save();
}

// batch_ counts nested batches; only the outermost end saves, and the Save result is dropped.
void SettingsRegistry::EndBatch() {
    if (--batch_ == 0 && unsaved_) {
        unsaved_ = false;
        store_.Save();
    }
}

bool SettingsRegistry::WriteInt(int index, int value) {
    return ValidIndex(index) && Store(kValueNames[index], std::to_string(value));
}

// folder is left unchanged only in name: both failure paths overwrite it with the working
// directory.
bool SettingsRegistry::ReadFolder(int index, std::string& folder) {
    if (ValidIndex(index)) {
        auto stored = store_.Read(kValueNames[index]);
        if (stored && PathExists(*stored)) {
            folder = *stored;
            return true;
        }
    }
    folder = CurrentDirectory();
    return false;
}

bool SettingsRegistry::WriteString(int index, const std::string& text) {
    return ValidIndex(index) && Store(kValueNames[index], text);
}

// A stored mapping wins; otherwise "COM3" gives "/dev/ttyS2". "COM0", "COMx" and plain "COM" fall
// through to an empty path.
std::string SettingsRegistry::SerialDevicePath(const std::string& comName) {
    auto stored = store_.Read("SerialDevices/" + comName);
    if (stored && !stored->empty()) {
        return *stored;
    }
    if (comName.size() > 3 && comName.compare(0, 3, "COM") == 0) {
        int number = std::atoi(comName.c_str() + 3);
        if (number >= 1) {
            return "/dev/ttyS" + std::to_string(number - 1);
        }
    }
    return {};
}

bool SettingsRegistry::SetSerialDevicePath(const std::string& comName, const std::string& path) {
    return Store("SerialDevices/" + comName, path);
}

// "/a/b/c.txt" gives "/a/b"; "c.txt" and "/c.txt" both give an empty folder.
std::string SettingsRegistry::FolderOf(const std::string& fileName) {
    auto slash = fileName.find_last_of('/');
    return slash == std::string::npos ? std::string() : fileName.substr(0, slash);
}

}  // namespace tx
