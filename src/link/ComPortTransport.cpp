#include "link/ComPortTransport.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/Platform.h"

namespace tx {
namespace {

// Sending one command text never takes longer than this, even on a stalled line.
constexpr int kWriteTimeoutMs = 20000;

speed_t SpeedFor(int baudRate) {
    switch (baudRate) {
        case 1200:
            return B1200;
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        case 115200:
            return B115200;
        case 230400:
            return B230400;
        case 460800:
            return B460800;
        case 921600:
            return B921600;
        default:
            return B0;
    }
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
    const std::string name = "COM" + std::to_string(portIndex + 1);
    return OpenDevice(resolver_ ? resolver_(name) : std::string(), name, baudRate);
}

bool ComPortTransport::Fail(const std::string& portName, const char* step) {
    ::close(fd_);
    fd_ = -1;
    platform_.MessageBox("Failed to initialize " + portName + " port!\nError in " + step, {},
                         MsgIcon::Exclamation, MsgButtons::Ok);
    return false;
}

bool ComPortTransport::OpenDevice(const std::string& devicePath, const std::string& portName,
                                  int baudRate) {
    Close();
    if (devicePath.empty()) {
        return false;
    }
    // A port that is missing or held by another program fails without a message.
    fd_ = ::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        return false;
    }
    struct termios tio {};
    if (::tcgetattr(fd_, &tio) != 0) {
        return Fail(portName, "GetCommState()");
    }
    // Without sharing: a second opener is refused while we hold the port.
    if (::ioctl(fd_, TIOCEXCL) != 0) {
        return Fail(portName, "SetCommMask()");
    }
    ::cfmakeraw(&tio);
    tio.c_cflag &= ~static_cast<tcflag_t>(CSTOPB | PARENB | CSIZE | CRTSCTS);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    const speed_t speed = SpeedFor(baudRate);
    if (speed == B0 || ::cfsetispeed(&tio, speed) != 0 || ::cfsetospeed(&tio, speed) != 0 ||
        ::tcsetattr(fd_, TCSANOW, &tio) != 0) {
        return Fail(portName, "SetCommState()");
    }
    // A device without modem lines, such as a pseudo-terminal, refuses this harmlessly.
    int dtr = TIOCM_DTR;
    ::ioctl(fd_, TIOCMBIS, &dtr);

    if (::pipe2(wakePipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
        return Fail(portName, "SetupComm()");
    }
    readIndex_ = 0;
    writeIndex_ = 0;
    ringFull_ = false;
    run_ = true;
    receiver_ = std::thread([this] { ReceiveLoop(); });
    return true;
}

void ComPortTransport::Close() {
    run_ = false;
    Wake();
    if (receiver_.joinable()) {
        receiver_.join();
    }
    for (int& end : wakePipe_) {
        if (end >= 0) {
            ::close(end);
            end = -1;
        }
    }
    if (fd_ >= 0) {
        // A pseudo-terminal keeps the exclusive flag past the last close; the next opener
        // would be refused.
        ::ioctl(fd_, TIOCNXCL);
        ::close(fd_);
        fd_ = -1;
    }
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
        struct pollfd fds[2] = {{fd_, static_cast<short>(full ? 0 : POLLIN), 0},
                                {wakePipe_[0], POLLIN, 0}};
        int ready = ::poll(fds, 2, -1);
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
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
        if (fds[0].revents & POLLIN) {
            if (!Drain()) {
                return;
            }
        } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
            // The other end is gone; a later Open starts afresh.
            return;
        }
    }
}

bool ComPortTransport::Drain() {
    std::lock_guard lock(rsMutex_);
    int moved = 0;
    for (;;) {
        const int w = writeIndex_.load();
        const int free = kRingSize - 1 - Unread();
        if (free <= 0) {
            break;
        }
        // Fill up to the end of the ring or the free space, whichever is nearer.
        const int chunk = std::min(free, kRingSize - w);
        const ssize_t got = ::read(fd_, ring_.data() + w, static_cast<size_t>(chunk));
        if (got <= 0) {
            if (got < 0 && errno != EAGAIN && errno != EINTR && moved == 0) {
                return false;
            }
            break;
        }
        writeIndex_.store((w + static_cast<int>(got)) % kRingSize);
        moved += static_cast<int>(got);
    }
    if (moved > 0) {
        arrival_.Notify();
    }
    return true;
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
    if (fd_ < 0 || count < 1) {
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
