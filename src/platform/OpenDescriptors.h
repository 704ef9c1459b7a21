#pragma once
// The open descriptors of a character device in every process the system lets us look into,
// read from /proc. Inline so that the simulated camera, which links nothing of the tool's core,
// uses the same few lines.

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <string>

namespace tx {

// Calls `each(pid)` once for every open descriptor of the device numbered `device` (a st_rdev).
template <typename Each>
void ForEachOpenDescriptor(dev_t device, Each each) {
    DIR* processes = ::opendir("/proc");
    if (processes == nullptr) {
        return;
    }
    while (const dirent* process = ::readdir(processes)) {
        if (!std::isdigit(static_cast<unsigned char>(process->d_name[0]))) {
            continue;
        }
        const std::string fdDir = std::string("/proc/") + process->d_name + "/fd";
        DIR* fds = ::opendir(fdDir.c_str());
        if (fds == nullptr) {
            continue;
        }
        while (const dirent* fd = ::readdir(fds)) {
            struct stat open {};
            if (fd->d_name[0] != '.' && ::stat((fdDir + "/" + fd->d_name).c_str(), &open) == 0 &&
                S_ISCHR(open.st_mode) && open.st_rdev == device) {
                each(std::atoi(process->d_name));
            }
        }
        ::closedir(fds);
    }
    ::closedir(processes);
}

}  // namespace tx
