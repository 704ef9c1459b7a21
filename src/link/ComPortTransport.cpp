#include "link/ComPortTransport.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "link/PortHolder.h"
#include "platform/Platform.h"

namespace tx {
namespace {

// Sending one command text never takes longer than this, even on a stalled line.
constexpr int kWriteTimeoutMs = 20000;

// The rates a tty can be set to.
struct Speed {
    int baudRate;
    speed_t speed;
};
constexpr Speed kSpeeds[] = {
    {1200, B1200},     {2400, B2400},     {4800, B4800},     {9600, B9600},
    {19200, B19200},   {38400, B38400},   {57600, B57600},   {115200, B115200},
    {230400, B230400}, {460800, B460800}, {921600, B921600},
};

speed_t SpeedFor(int baudRate) {
    for (const Speed& s : kSpeeds) {
        if (s.baudRate == baudRate) {
            return s.speed;
        }
    }
    return B0;
}

// The folder a path lies in, as inotify watches it.
std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace

ComPortTransport::ComPortTransport(Platform& platform, DeviceResolver resolver)
    : platform_(platform), resolver_(std::move(resolver)) {}

ComPortTransport::~ComPortTransport() {
    Close();
}

std::string ComPortTransport::PortName(int index) {
    if (index < 0 || index >= kPortCount) {
        return "ERROR";
    }
    return "COM" + std::to_string(index + 1);
}

bool ComPortTransport::Open(int portIndex, int baudRate) {
    // Wide enough that no index, however it was saved, overflows.
    const std::string name = "COM" + std::to_string(static_cast<long long>(portIndex) + 1);
    return OpenDevice(resolver_ ? resolver_(name) : std::string(), name, baudRate);
}

std::string ComPortTransport::PortLabel() const {
    if (portName_.empty() || portName_ == devicePath_) {
        return devicePath_;
    }
    return portName_ + " (" + devicePath_ + ")";
}

bool ComPortTransport::Fail(const std::string& portName, const char* step) {
    lastError_ = std::string("it refuses the line settings (") + step + ")";
    CloseDevice();
    platform_.MessageBox("Failed to initialize " + portName + " port!\nError in " + step, {},
                         MsgIcon::Exclamation, MsgButtons::Ok);
    return false;
}

bool ComPortTransport::Refuse() {
    inUse_ = true;
    lastError_ = PortInUseText(PortLabel(), FindPortHolder(devicePath_));
    return false;
}

bool ComPortTransport::OpenDevice(const std::string& devicePath, const std::string& portName,
                                  int baudRate) {
    Close();
    devicePath_ = devicePath;
    portName_ = portName;
    lastError_.clear();
    inUse_ = false;
    gone_ = false;
    if (devicePath.empty()) {
        lastError_ = "no device for " + portName;
        return false;
    }
    // A port that is missing or held by another program fails without a message.
    fd_ = ::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        if (errno == EBUSY) {
            // Kept to itself by another program (the line's exclusive use).
            return Refuse();
        }
        lastError_ = std::strerror(errno);
        return false;
    }
    struct termios tio {};
    if (::tcgetattr(fd_, &tio) != 0) {
        return Fail(portName, "GetCommState()");
    }
    // One owner per port, root included; the lock goes with this process however it ends. A
    // second opener leaves before it changes anything of the line: its speed, its exclusive use.
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(fd_);
        fd_ = -1;
        return Refuse();
    }
    // Without sharing: a second opener is refused while we hold the port.
    if (::ioctl(fd_, TIOCEXCL) != 0) {
        return Fail(portName, "SetCommMask()");
    }
    exclusive_ = true;
    ::cfmakeraw(&tio);
    tio.c_cflag &= ~static_cast<tcflag_t>(CSTOPB | PARENB | CSIZE | CRTSCTS);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    // With at least one byte asked for, a read on the non-blocking descriptor says EAGAIN when
    // nothing is there, so that 0 means the end of the line and nothing else.
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    const speed_t speed = SpeedFor(baudRate);
    if (speed == B0 || ::cfsetispeed(&tio, speed) != 0 || ::cfsetospeed(&tio, speed) != 0 ||
        ::tcsetattr(fd_, TCSANOW, &tio) != 0) {
        return Fail(portName, "SetCommState()");
    }
    // Whatever the line holds from before we opened it (the answer to a query of a program that
    // was killed, say) is nobody's answer now.
    ::tcflush(fd_, TCIFLUSH);
    // A device without modem lines, such as a pseudo-terminal, refuses this harmlessly.
    int dtr = TIOCM_DTR;
    ::ioctl(fd_, TIOCMBIS, &dtr);

    if (::pipe2(wakePipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
        return Fail(portName, "SetupComm()");
    }
    WatchPath();
    readIndex_ = 0;
    writeIndex_ = 0;
    ringFull_ = false;
    run_ = true;
    receiver_ = std::thread([this] { ReceiveLoop(); });
    return true;
}

void ComPortTransport::WatchPath() {
    struct stat device {};
    deviceId_ = ::fstat(fd_, &device) == 0 ? static_cast<std::uint64_t>(device.st_rdev) : 0;
    pathWatch_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (pathWatch_ < 0) {
        // Without the watch a hang-up is still seen; only a path that goes quietly is not.
        return;
    }
    // Only names going and coming, never the device's own traffic, and nothing of the other
    // devices beside it: an idle tool sleeps. The device node tells of its own removal (its
    // link count changes); a link to it, such as /dev/serial/by-id/..., only by its folder.
    constexpr std::uint32_t kNodeMask = IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
    constexpr std::uint32_t kNamesMask =
        IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;
    int watched = 0;
    char* node = ::realpath(devicePath_.c_str(), nullptr);
    if (node != nullptr) {
        watched += ::inotify_add_watch(pathWatch_, node, kNodeMask) >= 0;
    }
    if (node == nullptr || devicePath_ != node) {
        watched += ::inotify_add_watch(pathWatch_, FolderOf(devicePath_).c_str(), kNamesMask) >= 0;
    }
    std::free(node);
    if (watched == 0) {
        ::close(pathWatch_);
        pathWatch_ = -1;
    }
}

bool ComPortTransport::PathNamesDevice() const {
    struct stat named {};
    if (::stat(devicePath_.c_str(), &named) != 0) {
        // Only a name that is no more says the device went; any other failure says nothing.
        return errno != ENOENT && errno != ENOTDIR;
    }
    return S_ISCHR(named.st_mode) && static_cast<std::uint64_t>(named.st_rdev) == deviceId_;
}

void ComPortTransport::CloseDevice() {
    if (fd_ < 0) {
        return;
    }
    // Only what this process took is given back: a pseudo-terminal would keep the exclusive use
    // past the last close and refuse the next opener. The lock ends with the descriptor.
    if (exclusive_) {
        ::ioctl(fd_, TIOCNXCL);
        exclusive_ = false;
    }
    ::close(fd_);
    fd_ = -1;
}

void ComPortTransport::Close() {
    run_ = false;
    Wake();
    if (receiver_.joinable()) {
        receiver_.join();
    }
    for (int* end : {&wakePipe_[0], &wakePipe_[1], &pathWatch_}) {
        if (*end >= 0) {
            ::close(*end);
            *end = -1;
        }
    }
    CloseDevice();
}

void ComPortTransport::Wake() {
    if (wakePipe_[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] auto written = ::write(wakePipe_[1], &byte, 1);
    }
}

int ComPortTransport::Unread() const {
    int unread = writeIndex_.load() - readIndex_.load();
    return unread < 0 ? unread + kRingSize : unread;
}

void ComPortTransport::ReceiveLoop() {
    while (run_) {
        // A full ring leaves further bytes waiting in the driver; nothing is dropped.
        // Announce before looking, so that a Take racing with this check always wakes us.
        ringFull_ = true;
        const bool full = Unread() >= kRingSize - 1;
        if (!full) {
            ringFull_ = false;
        }
        struct pollfd fds[3] = {{fd_, static_cast<short>(full ? 0 : POLLIN), 0},
                                {wakePipe_[0], POLLIN, 0},
                                {pathWatch_, POLLIN, 0}};
        int ready = ::poll(fds, 3, -1);
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            MarkGone();
            return;
        }
        if (fds[1].revents & POLLIN) {
            char scratch[64];
            while (::read(wakePipe_[0], scratch, sizeof scratch) > 0) {
            }
        }
        if (!run_) {
            return;
        }
        if (fds[2].revents & POLLIN) {
            alignas(inotify_event) char events[4096];
            while (::read(pathWatch_, events, sizeof events) > 0) {
            }
            // The path no longer leads to the open device: it was unplugged, or the name now
            // stands for another one. Either way the device to use is no longer this one.
            if (!PathNamesDevice()) {
                MarkGone();
                return;
            }
        }
        const short events = fds[0].revents;
        const bool broken = (events & (POLLHUP | POLLERR | POLLNVAL)) != 0;
        // What came before a hang-up is taken first (when the ring has room for it); then the
        // line has ended, whatever the read said.
        const bool ended =
            ((events & POLLIN) != 0 || (broken && !full)) && Drain() == LineState::Ended;
        if (ended || broken) {
            MarkGone();
            return;
        }
    }
}

void ComPortTransport::MarkGone() {
    gone_ = true;
    // Wakes a reader waiting for a reply, and the window tool's idle watch.
    arrival_.Notify();
}

ComPortTransport::LineState ComPortTransport::Drain() {
    std::lock_guard lock(rsMutex_);
    int moved = 0;
    LineState state = LineState::Open;
    for (;;) {
        const int w = writeIndex_.load();
        const int free = kRingSize - 1 - Unread();
        if (free <= 0) {
            break;
        }
        // Fill up to the end of the ring or the free space, whichever is nearer.
        const int chunk = std::min(free, kRingSize - w);
        const ssize_t got = ::read(fd_, ring_.data() + w, static_cast<size_t>(chunk));
        if (got > 0) {
            writeIndex_.store((w + static_cast<int>(got)) % kRingSize);
            moved += static_cast<int>(got);
            continue;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        }
        // 0 is the end of the line (a hang-up); EIO, ENXIO, ENODEV and the like say the device
        // is no more.
        state = LineState::Ended;
        break;
    }
    if (moved > 0) {
        arrival_.Notify();
    }
    return state;
}

int ComPortTransport::Take(std::uint8_t* dest, int count, std::uint32_t /*timeoutMs*/) {
    if (fd_ < 0 || count < 1) {
        return 0;
    }
    int copied = 0;
    int r = readIndex_.load();
    const int w = writeIndex_.load();
    while (r != w && copied < count) {
        dest[copied++] = ring_[static_cast<std::size_t>(r)];
        r = (r + 1) % kRingSize;
    }
    readIndex_.store(r);
    if (copied > 0 && ringFull_) {
        Wake();
    }
    return copied;
}

bool ComPortTransport::Write(const std::uint8_t* bytes, int count, std::uint32_t /*timeoutMs*/) {
    if (fd_ < 0 || count < 1 || gone_) {
        return false;
    }
    std::lock_guard lock(rsMutex_);
    int sent = 0;
    int waited = 0;
    while (sent < count && waited < kWriteTimeoutMs) {
        const ssize_t n = ::write(fd_, bytes + sent, static_cast<size_t>(count - sent));
        if (n > 0) {
            sent += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            break;
        }
        struct pollfd out = {fd_, POLLOUT, 0};
        ::poll(&out, 1, 100);
        waited += 100;
    }
    // Hand every byte on before the next command may be written.
    ::tcdrain(fd_);
    return true;
}

}  // namespace tx
