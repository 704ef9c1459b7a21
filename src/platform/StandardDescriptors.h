#pragma once
// Standard input, output and error are descriptors 0, 1 and 2 only while they are open: a program
// started with one of them closed would get that number for the next file it opens, such as the
// camera's device, and its own output and messages would then go to the camera. Every program
// therefore makes sure, before it opens anything, that the three are open, on /dev/null where
// they were closed. Inline so that the simulated camera, which links nothing of the tool's core,
// uses the same few lines.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace tx {

// The exit status of a program that could not make them open (EX_OSERR of sysexits).
inline constexpr int kExitNoStandardDescriptors = 71;

// False when a closed one cannot be opened on /dev/null; the program should then end.
inline bool EnsureStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        // The lowest free number is this one: every lower one is open by now.
        const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened != fd) {
            if (opened >= 0) {
                ::close(opened);
            }
            return false;
        }
    }
    return true;
}

}  // namespace tx
