#include "link/ClSerial2000Transport.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "platform/Platform.h"

namespace tx {

ClSerial2000Transport::ClSerial2000Transport(Platform& platform) : platform_(platform) {}

ClSerial2000Transport::~ClSerial2000Transport() {
    Close();
}

int ClSerial2000Transport::PortCount() {
    portList_.clear();
    const std::string directory = ClLibrary::Directory();
    DIR* dir = opendir(directory.c_str());
    if (dir == nullptr) {
        return 0;
    }
    while (const dirent* entry = readdir(dir)) {
        if (fnmatch("clser*.so", entry->d_name, 0) != 0) {
            continue;
        }
        struct stat info {};
        std::string path = directory + "/" + entry->d_name;
        if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            continue;
        }
        portList_.emplace_back(entry->d_name);
    }
    closedir(dir);
    // readdir's order is whatever the file system keeps; the list must not reshuffle between
    // runs, because the saved port index points into it.
    std::sort(portList_.begin(), portList_.end());
    return static_cast<int>(portList_.size());
}

std::string ClSerial2000Transport::PortName(int index) {
    return PortListEntry(portList_, index);
}

bool ClSerial2000Transport::Open(int portIndex, int /*baudRate*/) {
    Close();
    // A link reopened before anyone asked for the port list still finds its library.
    if (portList_.empty()) {
        PortCount();
    }
    const std::string entry = PortName(portIndex);
    if (entry.empty()) {
        return false;
    }
    if (!port_.Library().Load(ClLibrary::Directory() + "/" + entry,
                              {"clSerialInit", "clSerialClose", "clSerialRead", "clSerialWrite"})) {
        return false;
    }
    return port_.Init(portIndex);
}

bool ClSerial2000Transport::SetBaudRate(int baudRate) {
    if (baudRate == 9600) {
        return true;
    }
    platform_.MessageBox("Selected baud rate is not supported.", {}, MsgIcon::Exclamation,
                         MsgButtons::Ok);
    return false;
}

void ClSerial2000Transport::Close() {
    port_.Close();
}

int ClSerial2000Transport::Take(std::uint8_t* dest, int count, std::uint32_t timeoutMs) {
    return port_.Read(dest, count, timeoutMs);
}

bool ClSerial2000Transport::Write(const std::uint8_t* bytes, int count, std::uint32_t timeoutMs) {
    return port_.Write(bytes, count, timeoutMs);
}

}  // namespace tx
