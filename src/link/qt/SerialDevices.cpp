/*
 * Answers the communication dialog's device questions from the running system. It joins Qt's port
 * list with the udev by-id links, checks this user's access, and names the owning group. Both the
 * links and each port path are resolved to canonical paths, so a device reached by either name
 * matches.
 */
#include "link/qt/SerialDevices.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <algorithm>
#include <cerrno>
#include <map>

namespace tx {
namespace {

constexpr const char* kByIdFolder = "/dev/serial/by-id";

// Device path -> its stable name, from the links udev keeps.
std::map<std::string, std::string> StableNames() {
    std::map<std::string, std::string> names;
    const QDir folder(QString::fromLatin1(kByIdFolder));
    // System is needed to list device-like entries. A link whose target is gone has an empty
    // canonical path and is dropped. When two links reach one device, emplace keeps the first.
    for (const QFileInfo& link : folder.entryInfoList(QDir::System | QDir::Files)) {
        const QString target = link.canonicalFilePath();
        if (!target.isEmpty()) {
            names.emplace(target.toStdString(), link.absoluteFilePath().toStdString());
        }
    }
    return names;
}

}  // namespace

std::vector<SerialDeviceInfo> SystemSerialDevices::List() {
    const std::map<std::string, std::string> stable = StableNames();
    std::vector<SerialDeviceInfo> devices;
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts()) {
        SerialDeviceInfo info;
        info.path = port.systemLocation().toStdString();
        const QString canonical = QFileInfo(port.systemLocation()).canonicalFilePath();
        if (auto it = stable.find(canonical.toStdString()); it != stable.end()) {
            info.stableName = it->second;
        }
        info.description = port.description().toStdString();
        info.manufacturer = port.manufacturer().toStdString();
        info.serialNumber = port.serialNumber().toStdString();
        devices.push_back(std::move(info));
    }
    // Plain string order, so /dev/ttyUSB10 sorts before /dev/ttyUSB2.
    std::sort(devices.begin(), devices.end(),
              [](const SerialDeviceInfo& a, const SerialDeviceInfo& b) { return a.path < b.path; });
    return devices;
}

int SystemSerialDevices::AccessError(const std::string& path) {
    // errno is read straight after the failing access call, before anything else can overwrite it.
    return ::access(path.c_str(), R_OK | W_OK) == 0 ? 0 : errno;
}

std::string SystemSerialDevices::GroupOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return {};
    }
    struct group entry {};
    struct group* found = nullptr;
    // A group entry larger than this buffer makes the lookup fail, and the group is then reported
    // as unknown.
    std::vector<char> buffer(16384);
    if (::getgrgid_r(info.st_gid, &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr) {
        return {};
    }
    return found->gr_name;
}

}  // namespace tx
