#include "files/core/TextFile.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace tx {
namespace {

constexpr int kMaxLinkHops = 40;
// A temporary file's name keeps this much of the target's, so that it never exceeds the
// longest name a folder takes.
constexpr std::size_t kTemporaryNameKeep = 200;
constexpr std::size_t kReadChunk = 64 * 1024;
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What a path that is not a regular file is, in the words of a message.
const char* KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) {
        return "a FIFO (named pipe)";
    }
    if (S_ISCHR(mode)) {
        return "a character device";
    }
    if (S_ISBLK(mode)) {
        return "a block device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    return "not a regular file";
}

std::string NotRegularText(mode_t mode) {
    return std::string(KindOf(mode)) + ", not a regular file";
}

// Follows the symbolic links of a path whose final target does not exist yet, so that a save
// creates that target and leaves the links as they are.
bool FollowDanglingLinks(std::string& path, int& errorNumber) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) {
            if (errno == ENOENT) {
                return true;
            }
            errorNumber = errno;
            return false;
        }
        if (!S_ISLNK(status.st_mode)) {
            return true;
        }
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target - 1);
        if (length < 0) {
            errorNumber = errno;
            return false;
        }
        const std::string link(target, static_cast<std::size_t>(length));
        path = link.front() == '/' ? link : FolderOf(path) + "/" + link;
    }
    errorNumber = ELOOP;
    return false;
}

// Writes all of `data`, at `offset` when it is not negative.
bool WriteAll(int fd, std::string_view data, off_t offset = -1) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = offset < 0 ? ::write(fd, data.data() + done, data.size() - done)
                                     : ::pwrite(fd, data.data() + done, data.size() - done,
                                                offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The temporary files being written now, for RemoveTemporaryFilesNow: a signal handler may
// only look at plain memory.
constexpr int kTemporarySlots = 4;
char g_temporaryPaths[kTemporarySlots][PATH_MAX];
volatile std::sig_atomic_t g_temporaryInUse[kTemporarySlots];

int RememberTemporary(const std::string& path) {
    if (path.size() >= PATH_MAX) {
        return -1;
    }
    for (int slot = 0; slot < kTemporarySlots; ++slot) {
        if (g_temporaryInUse[slot] == 0) {
            std::memcpy(g_temporaryPaths[slot], path.c_str(), path.size() + 1);
            g_temporaryInUse[slot] = 1;
            return slot;
        }
    }
    return -1;
}

void ForgetTemporary(int slot) {
    if (slot >= 0) {
        g_temporaryInUse[slot] = 0;
    }
}

// Closes a descriptor this code opened when it goes out of scope.
class Descriptor {
  public:
    Descriptor(int fd, bool owned) : fd_(fd), owned_(owned) {}
    ~Descriptor() {
        if (owned_ && fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

  private:
    int fd_;
    bool owned_;
};

}  // namespace

std::string FileErrorText(const std::string& path, int errorNumber) {
    return path + ": " + std::strerror(errorNumber);
}

bool ReadInput(const std::string& path, InputKind kind, std::string& text, std::string& error) {
    text.clear();
    error.clear();
    const bool standardInput = kind == InputKind::AnyInput && path == "-";
    // Not blocking: a FIFO without a writer must not hold the open.
    const Descriptor input(standardInput
                               ? STDIN_FILENO
                               : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY),
                           !standardInput);
    const int fd = input.Get();
    if (fd < 0) {
        error = FileErrorText(path, errno);
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        error = FileErrorText(path, errno);
        return false;
    }
    if (S_ISDIR(status.st_mode)) {
        error = FileErrorText(path, EISDIR);
        return false;
    }
    if (kind == InputKind::RegularFile && !S_ISREG(status.st_mode)) {
        error = path + ": " + NotRegularText(status.st_mode);
        return false;
    }
    if (S_ISREG(status.st_mode) && static_cast<std::size_t>(status.st_size) <= kMaxInputBytes) {
        text.reserve(static_cast<std::size_t>(status.st_size));
    }
    auto buffer = std::make_unique<char[]>(kReadChunk);
    for (;;) {
        // A FIFO reads as ended until a writer has come; poll waits for one (or for a signal).
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = FileErrorText(path, errno);
            return false;
        }
        const ssize_t n = ::read(fd, buffer.get(), kReadChunk);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) {
                continue;
            }
            error = FileErrorText(path, errno);
            return false;
        }
        if (n == 0) {
            return true;
        }
        if (text.size() + static_cast<std::size_t>(n) > kMaxInputBytes) {
            text.clear();
            error = path + ": it goes on past " + std::to_string(kMaxInputBytes >> 20) +
                    " MiB, far more than any file of this kind holds";
            return false;
        }
        text.append(buffer.get(), static_cast<std::size_t>(n));
    }
}

void RemoveTemporaryFilesNow() {
    for (int slot = 0; slot < kTemporarySlots; ++slot) {
        if (g_temporaryInUse[slot] != 0) {
            ::unlink(g_temporaryPaths[slot]);
            g_temporaryInUse[slot] = 0;
        }
    }
}

AtomicFileWriter::AtomicFileWriter(std::string path) : path_(std::move(path)) {}

AtomicFileWriter::~AtomicFileWriter() {
    Discard();
}

bool AtomicFileWriter::Fail(int errorNumber) {
    return Fail(std::string(std::strerror(errorNumber)));
}

bool AtomicFileWriter::Fail(const std::string& reason) {
    if (error_.empty()) {
        error_ = path_ + ": " + reason;
    }
    return false;
}

bool AtomicFileWriter::Open() {
    Discard();
    error_.clear();
    exists_ = false;
    if (path_ == "-") {
        plan_ = Plan::StandardOutput;
        return true;
    }
    struct stat status {};
    if (::stat(path_.c_str(), &status) == 0) {
        // A device, a FIFO or a folder is never replaced by a file.
        if (!S_ISREG(status.st_mode)) {
            return Fail(NotRegularText(status.st_mode));
        }
        const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path_.c_str(), nullptr),
                                                               &std::free);
        if (real == nullptr) {
            return Fail(errno);
        }
        target_ = real.get();
        exists_ = true;
        mode_ = status.st_mode & 07777;
        owner_ = status.st_uid;
        group_ = status.st_gid;
        // Replacing would overrule a file that the user has made read-only.
        if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
            return Fail(errno);
        }
    } else if (errno == ENOENT) {
        target_ = path_;
        int errorNumber = 0;
        if (!FollowDanglingLinks(target_, errorNumber)) {
            return Fail(errorNumber);
        }
    } else {
        return Fail(errno);
    }
    // A trial of the temporary file, so that a folder that takes none is known before any
    // work is done; the file itself is made only at Commit.
    const int fd = CreateTemporary();
    if (fd >= 0) {
        const bool kept = TakeOverAttributes(fd);
        ::close(fd);
        ::unlink(tempPath_.c_str());
        tempPath_.clear();
        plan_ = kept ? Plan::Replace : Plan::InPlace;
        return true;
    }
    const int createError = errno;
    if (exists_ && (createError == EACCES || createError == EPERM)) {
        // A writable file in a folder that takes no new file.
        plan_ = Plan::InPlace;
        return true;
    }
    return Fail(createError);
}

int AtomicFileWriter::CreateTemporary() {
    std::string name = NameOf(target_);
    if (name.size() > kTemporaryNameKeep) {
        name.resize(kTemporaryNameKeep);
    }
    tempPath_ = FolderOf(target_) + "/." + name + ".XXXXXX";
    const int fd = ::mkostemp(tempPath_.data(), O_CLOEXEC);
    if (fd < 0) {
        const int saved = errno;
        tempPath_.clear();
        errno = saved;
    }
    return fd;
}

bool AtomicFileWriter::TakeOverAttributes(int fd) const {
    if (!exists_) {
        // mkostemp creates 0600; a new file gets the permissions any new file of the user gets.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return ::fchmod(fd, 0666 & ~mask) == 0;
    }
    struct stat made {};
    if (::fstat(fd, &made) != 0) {
        return false;
    }
    // The owner first: a change of owner or group clears the set-id bits the mode may carry.
    if ((made.st_uid != owner_ || made.st_gid != group_) &&
        ::fchown(fd, made.st_uid != owner_ ? owner_ : static_cast<uid_t>(-1),
                 made.st_gid != group_ ? group_ : static_cast<gid_t>(-1)) != 0) {
        return false;
    }
    return ::fchmod(fd, mode_) == 0;
}

void AtomicFileWriter::Write(std::string_view text) {
    if (plan_ != Plan::None && !Failed()) {
        content_.append(text);
    }
}

void AtomicFileWriter::WriteLine(std::string_view line) {
    Write(line);
    Write("\n");
}

bool AtomicFileWriter::Commit() {
    if (plan_ == Plan::None) {
        return Fail("the file was not opened for writing");
    }
    bool ok = !Failed();
    if (ok) {
        switch (plan_) {
            case Plan::StandardOutput:
                ok = WriteAll(STDOUT_FILENO, content_) || Fail(errno);
                break;
            case Plan::Replace:
                ok = CommitReplace();
                break;
            case Plan::InPlace:
                ok = CommitInPlace();
                break;
            case Plan::None:
                break;
        }
    }
    Discard();
    return ok;
}

bool AtomicFileWriter::CommitReplace() {
    int fd = CreateTemporary();
    if (fd < 0) {
        return Fail(errno);
    }
    const int slot = RememberTemporary(tempPath_);
    if (!TakeOverAttributes(fd)) {
        // The owner could be kept at Open and no longer can: the file itself takes the text.
        ::close(fd);
        ::unlink(tempPath_.c_str());
        ForgetTemporary(slot);
        tempPath_.clear();
        return exists_ ? CommitInPlace() : Fail(errno);
    }
    bool ok = WriteAll(fd, content_) || Fail(errno);
    ok = ok && (::fsync(fd) == 0 || Fail(errno));
    ok = (::close(fd) == 0 || Fail(errno)) && ok;
    ok = ok && (::rename(tempPath_.c_str(), target_.c_str()) == 0 || Fail(errno));
    if (!ok) {
        ::unlink(tempPath_.c_str());
    }
    ForgetTemporary(slot);
    tempPath_.clear();
    if (ok) {
        // The new name is on disk too, not only the text.
        fd = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }
    return ok;
}

bool AtomicFileWriter::CommitInPlace() {
    const Descriptor file(::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY),
                          true);
    const int fd = file.Get();
    if (fd < 0) {
        return Fail(errno);
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        return Fail(errno);
    }
    if (!S_ISREG(status.st_mode)) {
        return Fail(NotRegularText(status.st_mode));
    }
    const auto size = static_cast<off_t>(content_.size());
    // The room is taken before the old text is touched, so that a full disk cannot leave half
    // a file.
    if (size > status.st_size && ::fallocate(fd, 0, 0, size) != 0) {
        return errno == EOPNOTSUPP
                   ? Fail(
                         "its folder takes no temporary file, and its file system cannot "
                         "reserve the room to rewrite it in place")
                   : Fail(errno);
    }
    if (!WriteAll(fd, content_, 0) || ::ftruncate(fd, size) != 0 || ::fsync(fd) != 0) {
        return Fail(errno);
    }
    return true;
}

void AtomicFileWriter::Discard() {
    content_.clear();
    content_.shrink_to_fit();
    plan_ = Plan::None;
}

bool LineReader::Open(const std::string& path, InputKind kind) {
    std::string text;
    if (!ReadInput(path, kind, text, error_)) {
        const std::string error = error_;
        OpenText({});
        error_ = error;
        return false;
    }
    return OpenText(std::move(text));
}

bool LineReader::OpenText(std::string text) {
    text_ = std::move(text);
    error_.clear();
    start_ = text_.rfind(kByteOrderMark, 0) == 0 ? std::strlen(kByteOrderMark) : 0;
    Rewind();
    return true;
}

void LineReader::Rewind() {
    position_ = start_;
    lineNumber_ = 0;
}

bool LineReader::Next(std::string& line) {
    line.clear();
    hadLineEnd_ = false;
    overlong_ = false;
    fullLength_ = 0;
    if (position_ >= text_.size()) {
        return false;
    }
    const std::size_t end = text_.find_first_of("\r\n", position_);
    const std::size_t stop = end == std::string::npos ? text_.size() : end;
    fullLength_ = stop - position_;
    overlong_ = fullLength_ > limit_;
    line.assign(text_, position_, std::min(fullLength_, limit_));
    position_ = stop;
    if (end != std::string::npos) {
        hadLineEnd_ = true;
        const bool crLf = text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n';
        position_ += crLf ? 2 : 1;
    }
    ++lineNumber_;
    return true;
}

}  // namespace tx
