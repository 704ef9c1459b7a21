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
    if (index < 0 || index >= static_cast<int>(portList_.size())) {
        return {};
    }
    return portList_[static_cast<std::size_t>(index)];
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
    if (!library_.Load(ClLibrary::Directory() + "/" + entry,
                       {"clSerialInit", "clSerialClose", "clSerialRead", "clSerialWrite"})) {
        return false;
    }
    auto serialInit = library_.Entry<ClSerialInitFn>("clSerialInit");
    serialClose_ = library_.Entry<ClSerialCloseFn>("clSerialClose");
    serialRead_ = library_.Entry<ClSerialReadFn>("clSerialRead");
    serialWrite_ = library_.Entry<ClSerialWriteFn>("clSerialWrite");

    void* reference = nullptr;
    if (serialInit(static_cast<std::uint32_t>(portIndex), &reference) != cl::kNoError) {
        return false;
    }
    serialRef_ = reference;
    portOpen_ = true;
    return true;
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
    if (portOpen_) {
        serialClose_(serialRef_);
        portOpen_ = false;
        serialRef_ = nullptr;
    }
    library_.Unload();
}

int ClSerial2000Transport::Take(std::uint8_t* dest, int count, std::uint32_t timeoutMs) {
    if (!portOpen_ || count <= 0) {
        return 0;
    }
    const auto wanted = static_cast<std::uint32_t>(count);
    std::uint32_t got = wanted;
    const std::int32_t status =
        serialRead_(serialRef_, reinterpret_cast<char*>(dest), &got, timeoutMs);
    // Bytes that came before a time-out are already out of the library; dropping them would lose
    // part of a reply. A count the library left untouched says nothing and is not trusted.
    if (status == cl::kNoError || (status == cl::kErrTimeout && got < wanted)) {
        return static_cast<int>(std::min(got, wanted));
    }
    return 0;
}

bool ClSerial2000Transport::Write(const std::uint8_t* bytes, int count, std::uint32_t timeoutMs) {
    if (!portOpen_ || count < 0) {
        return false;
    }
    // The entry point takes a writable buffer; it gets a copy rather than our caller's bytes.
    std::vector<char> buffer(bytes, bytes + count);
    std::uint32_t size = static_cast<std::uint32_t>(count);
    return serialWrite_(serialRef_, buffer.data(), &size, timeoutMs) == cl::kNoError;
}

}  // namespace tx
