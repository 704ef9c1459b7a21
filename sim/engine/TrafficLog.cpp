/*
 * Appends each log line to the file with a write loop that retries interrupted calls and continues
 * after partial writes. An empty path or a failed open leaves fd_ at -1, and every append is then
 * a no-op.
 */
#include "engine/TrafficLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace txsim {

TrafficLog::TrafficLog(const std::string& path) {
    if (!path.empty()) {
        // O_APPEND puts each write at the current end of the file, even when other processes
        // append to it too.
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    }
}

TrafficLog::~TrafficLog() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void TrafficLog::Append(std::string_view prefix, std::string_view line) {
    if (fd_ < 0) {
        return;
    }
    // The line is built before the lock is taken, so the lock covers only the writes.
    std::string text;
    text.reserve(prefix.size() + line.size() + 1);
    text.append(prefix).append(line).push_back('\n');
    std::lock_guard lock(mutex_);
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd_, p, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A zero or failed write drops the rest of the line.
        if (n <= 0) {
            return;  // a log that cannot be written must not stop the camera
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

}  // namespace txsim
