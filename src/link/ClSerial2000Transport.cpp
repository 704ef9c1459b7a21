#include "link/ClSerial2000Transport.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>

namespace tx {

int ClSerial2000Transport::PortCount() {
    portList_.clear();
    const std::string directory = ClLibrary::Directory();
    DIR* dir = opendir(directory.c_str());
    if (dir == nullptr) {
        return 0;
    }
    const std::string pattern = LibraryName();
    while (const dirent* entry = readdir(dir)) {
        if (fnmatch(pattern.c_str(), entry->d_name, 0) != 0) {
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

bool ClSerial2000Transport::Open(int portIndex, int /*baudRate*/) {
    Close();
    lastError_.clear();
    // A link reopened before anyone asked for the port list still finds its library.
    if (portList_.empty()) {
        PortCount();
    }
    const std::string entry = PortName(portIndex);
    if (entry.empty()) {
        return OpenFailed("no library " + LibraryName() + " number " + std::to_string(portIndex) +
                          " in " + ClLibrary::Directory());
    }
    return OpenPort(portIndex, [path = ClLibrary::Directory() + "/" + entry](ClLibrary& library,
                                                                             std::string& why) {
        static constexpr const char* kEntryPoints[] = {"clSerialInit", "clSerialClose",
                                                       "clSerialRead", "clSerialWrite"};
        if (!library.Load(path, kEntryPoints)) {
            why = library.LastError();
            return false;
        }
        return true;
    });
}

ClSerialTransport::BaudRateResult ClSerial2000Transport::ApplyBaudRate(int baudRate) {
    return baudRate == 9600 ? BaudRateResult::Set : BaudRateResult::Unsupported;
}

}  // namespace tx
