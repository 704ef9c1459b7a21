#include "link/PortHolder.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>

#include "platform/OpenDescriptors.h"

namespace tx {
namespace {

// The name a process was started as: the file name of its first argument, else its short name.
std::string ProgramOf(int pid) {
    const std::string proc = "/proc/" + std::to_string(pid);
    std::ifstream cmdline(proc + "/cmdline", std::ios::binary);
    std::string first;
    if (std::getline(cmdline, first, '\0') && !first.empty()) {
        const auto slash = first.find_last_of('/');
        return slash == std::string::npos ? first : first.substr(slash + 1);
    }
    std::ifstream comm(proc + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// A process other than this one that holds a lock on the file with this device and inode.
std::optional<int> LockHolder(const struct stat& device) {
    std::ifstream locks("/proc/locks");
    const int self = static_cast<int>(::getpid());
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string id, type, mode, access, where;
        long pid = 0;
        fields >> id >> type;
        if (type == "->") {
            // Waiting for the lock, not holding it.
            continue;
        }
        if (!(fields >> mode >> access >> pid >> where) || pid <= 0 || pid == self) {
            continue;
        }
        // MAJOR:MINOR:INODE, the numbers of the device in hexadecimal.
        unsigned int devMajor = 0, devMinor = 0;
        unsigned long long inode = 0;
        char colon1 = 0, colon2 = 0;
        std::istringstream parts(where);
        parts >> std::hex >> devMajor >> colon1 >> devMinor >> colon2 >> std::dec >> inode;
        if (parts.fail() || colon1 != ':' || colon2 != ':') {
            continue;
        }
        if (devMajor == major(device.st_dev) && devMinor == minor(device.st_dev) &&
            inode == static_cast<unsigned long long>(device.st_ino)) {
            return static_cast<int>(pid);
        }
    }
    return std::nullopt;
}

// The processes other than this one with the device open.
std::set<int> OpenedBy(const struct stat& device) {
    std::set<int> holders;
    const int self = static_cast<int>(::getpid());
    ForEachOpenDescriptor(device.st_rdev, [&](int pid) {
        if (pid != self) {
            holders.insert(pid);
        }
    });
    return holders;
}

}  // namespace

std::optional<PortHolder> FindPortHolder(const std::string& devicePath) {
    struct stat device {};
    if (::stat(devicePath.c_str(), &device) != 0) {
        return std::nullopt;
    }
    std::optional<int> pid = LockHolder(device);
    if (!pid && S_ISCHR(device.st_mode)) {
        // A program that keeps the port to itself without a lock; only one can be named.
        const std::set<int> holders = OpenedBy(device);
        if (holders.size() == 1) {
            pid = *holders.begin();
        }
    }
    if (!pid) {
        return std::nullopt;
    }
    return PortHolder{ProgramOf(*pid), *pid};
}

std::string PortInUseText(const std::string& portLabel, const std::optional<PortHolder>& holder) {
    if (!holder) {
        return portLabel + " is in use by another program";
    }
    const std::string process = "process " + std::to_string(holder->pid);
    // A holder that ended while it was looked up leaves only its number.
    return portLabel + " is in use by " +
           (holder->program.empty() ? process : holder->program + ", " + process);
}

}  // namespace tx
