#include "engine/PtyServer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/OpenDescriptors.h"

namespace txsim {
namespace {

[[noreturn]] void Fail(const std::string& step) {
    throw std::runtime_error(step + ": " + std::strerror(errno));
}

void CloseFd(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

speed_t SpeedOf(int baud) {
    switch (baud) {
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        case 57600:
            return B57600;
        case 115200:
            return B115200;
        default:
            return B38400;
    }
}

}  // namespace

PtyServer::PtyServer(PortOptions options, std::function<void()> onHangUp)
    : port_(options), onHangUp_(std::move(onHangUp)) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) {
        Fail("posix_openpt");
    }
    char name[256] = {};
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0 ||
        ::ptsname_r(master_, name, sizeof name) != 0) {
        int saved = errno;
        CloseFd(master_);
        errno = saved;
        Fail("pseudo-terminal set-up");
    }
    slavePath_ = name;
    // Held for the whole run: while one slave descriptor stays open, a client closing its own
    // does not hang up the master, and the line settings survive between clients.
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) {
        int saved = errno;
        CloseFd(master_);
        errno = saved;
        Fail("open " + slavePath_);
    }
    termios tio{};
    if (::tcgetattr(slave_, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::cfsetspeed(&tio, SpeedOf(options.baud));
        ::tcsetattr(slave_, TCSANOW, &tio);
    }
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) {
        int saved = errno;
        CloseFd(slave_);
        CloseFd(master_);
        errno = saved;
        Fail("pipe");
    }
    // Without the watch the server still serves; only the end of a client's session goes
    // unnoticed.
    watch_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch_ >= 0 && ::inotify_add_watch(watch_, name, IN_OPEN | IN_CLOSE) < 0) {
        CloseFd(watch_);
    }
    thread_ = std::thread([this] { Run(); });
}

PtyServer::~PtyServer() {
    Stop();
    CloseFd(watch_);
    CloseFd(wake_[0]);
    CloseFd(wake_[1]);
    CloseFd(slave_);
    CloseFd(master_);
}

void PtyServer::Stop() {
    if (stopping_.exchange(true)) {
        return;
    }
    char b = 1;
    [[maybe_unused]] ssize_t n = ::write(wake_[1], &b, 1);
    if (thread_.joinable()) {
        thread_.join();
    }
}

int PtyServer::CountClients() const {
    struct stat line {};
    if (::fstat(slave_, &line) != 0) {
        return 0;
    }
    int open = 0;
    tx::ForEachOpenDescriptor(line.st_rdev, [&open](int) { ++open; });
    // Our own descriptor is no client.
    return open > 0 ? open - 1 : 0;
}

bool PtyServer::OnOpenOrClose() {
    alignas(inotify_event) char buf[4096];
    bool closed = false;
    for (;;) {
        ssize_t n = ::read(watch_, buf, sizeof buf);
        if (n <= 0) {
            break;
        }
        for (char* p = buf; p < buf + n;) {
            auto* event = reinterpret_cast<inotify_event*>(p);
            closed = closed || (event->mask & IN_CLOSE) != 0;
            p += sizeof(inotify_event) + event->len;
        }
    }
    // Counted afresh each time, not from the events: two opens in a row can come as one.
    clients_ = CountClients();
    // Only once every client is gone: a client that has already opened again keeps its line.
    // Only the direction towards the client is emptied: a new client may already be writing.
    if (closed && clients_ == 0) {
        ::ioctl(slave_, TIOCNXCL);
        ::tcflush(slave_, TCIFLUSH);
        return true;
    }
    return false;
}

void PtyServer::Run() {
    std::string unsent;  // reply bytes the slave's queue had no room for yet
    char buf[4096];
    while (!stopping_) {
        long long dueUs = port_.NextDueInUs();
        pollfd fds[3] = {{master_, static_cast<short>(POLLIN | (unsent.empty() ? 0 : POLLOUT)), 0},
                         {wake_[0], POLLIN, 0},
                         {watch_, POLLIN, 0}};
        if (!unsent.empty() && dueUs < 0) {
            dueUs = 50000;  // poll reports no room on some kernels only by timing out
        }
        // Microseconds, not milliseconds: at 115200 bit/s a byte takes 87 us.
        timespec timeout{static_cast<time_t>(dueUs / 1000000),
                         static_cast<long>(dueUs % 1000000) * 1000};
        int ready = ::ppoll(fds, 3, dueUs < 0 ? nullptr : &timeout, nullptr);
        if (ready < 0 && errno != EINTR) {
            return;
        }
        if (fds[1].revents & POLLIN) {
            return;
        }
        if (port_.HungUp()) {
            // Both our descriptors go, so the client's next read sees the end of the line.
            CloseFd(slave_);
            CloseFd(master_);
            hungUp_ = true;
            if (onHangUp_) {
                onHangUp_();
            }
            return;
        }
        if (fds[2].revents & POLLIN && OnOpenOrClose()) {
            unsent.clear();
        }
        if (fds[0].revents & POLLIN) {
            ssize_t n = ::read(master_, buf, sizeof buf);
            if (n > 0) {
                port_.Write(buf, static_cast<std::size_t>(n));
            }
        } else if (fds[0].revents & (POLLHUP | POLLERR)) {
            // Only while no slave descriptor is open; ours is, so this is a passing state.
            pollfd wake = {wake_[0], POLLIN, 0};
            ::poll(&wake, 1, 20);
        }
        // What the camera says while no client has the line open is lost, as on a real port.
        const bool nobodyListens = watch_ >= 0 && clients_ == 0;
        for (;;) {
            std::size_t n = port_.Read(buf, sizeof buf, 0);
            if (n == 0) {
                break;
            }
            if (!nobodyListens) {
                unsent.append(buf, n);
            }
        }
        while (!unsent.empty()) {
            ssize_t n = ::write(master_, unsent.data(), unsent.size());
            if (n <= 0) {
                break;
            }
            unsent.erase(0, static_cast<std::size_t>(n));
        }
    }
}

}  // namespace txsim
