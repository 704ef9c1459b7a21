#include "files/core/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tx {

std::string FileErrorText(const std::string& path, int errorNumber) {
    return path + ": " + std::strerror(errorNumber);
}

AtomicFileWriter::AtomicFileWriter(std::string path) : path_(std::move(path)) {}

AtomicFileWriter::~AtomicFileWriter() {
    Discard();
}

void AtomicFileWriter::Fail(const std::string& path, int errorNumber) {
    if (error_.empty()) {
        error_ = FileErrorText(path, errorNumber);
    }
}

bool AtomicFileWriter::Open() {
    Discard();
    error_.clear();
    // The rename would replace a file that the user has made read-only.
    if (::access(path_.c_str(), F_OK) == 0 && ::access(path_.c_str(), W_OK) != 0) {
        Fail(path_, errno);
        return false;
    }
    tempPath_ = path_ + ".XXXXXX";
    const int fd = ::mkostemp(tempPath_.data(), O_CLOEXEC);
    if (fd < 0) {
        // The folder is the one a user has to look at, not our temporary name.
        Fail(path_, errno);
        tempPath_.clear();
        return false;
    }
    // mkostemp creates 0600; a saved file gets the permissions any new file of the user gets.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat existing {};
    const mode_t mode =
        ::stat(path_.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : (0666 & ~mask);
    ::fchmod(fd, mode);
    file_ = ::fdopen(fd, "w");
    if (file_ == nullptr) {
        Fail(path_, errno);
        ::close(fd);
        ::unlink(tempPath_.c_str());
        tempPath_.clear();
        return false;
    }
    return true;
}

void AtomicFileWriter::Write(std::string_view text) {
    if (file_ == nullptr || Failed() || text.empty()) {
        return;
    }
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
        Fail(path_, errno != 0 ? errno : EIO);
    }
}

void AtomicFileWriter::WriteLine(std::string_view line) {
    Write(line);
    Write("\n");
}

bool AtomicFileWriter::Commit() {
    if (file_ == nullptr) {
        if (!Failed()) {
            error_ = path_ + ": the file was not opened for writing";
        }
        return false;
    }
    if (!Failed() && std::fflush(file_) != 0) {
        Fail(path_, errno);
    }
    if (!Failed() && ::fsync(::fileno(file_)) != 0) {
        Fail(path_, errno);
    }
    if (std::fclose(file_) != 0) {
        Fail(path_, errno);
    }
    file_ = nullptr;
    if (!Failed() && std::rename(tempPath_.c_str(), path_.c_str()) != 0) {
        Fail(path_, errno);
    }
    if (Failed()) {
        ::unlink(tempPath_.c_str());
    }
    tempPath_.clear();
    return !Failed();
}

void AtomicFileWriter::Discard() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!tempPath_.empty()) {
        ::unlink(tempPath_.c_str());
        tempPath_.clear();
    }
}

LineReader::~LineReader() {
    CloseFile();
}

void LineReader::CloseFile() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    text_.clear();
}

bool LineReader::Open(const std::string& path) {
    CloseFile();
    path_ = path;
    error_.clear();
    file_ = std::fopen(path.c_str(), "rbe");
    if (file_ == nullptr) {
        error_ = FileErrorText(path, errno);
        return false;
    }
    return true;
}

bool LineReader::OpenText(std::string text) {
    CloseFile();
    path_ = "(text)";
    error_.clear();
    text_ = std::move(text);
    if (text_.empty()) {
        // fmemopen takes no empty buffer; an empty text simply has no lines.
        return true;
    }
    file_ = ::fmemopen(text_.data(), text_.size(), "r");
    if (file_ == nullptr) {
        error_ = FileErrorText(path_, errno);
        return false;
    }
    return true;
}

void LineReader::Rewind() {
    if (file_ != nullptr) {
        // Clears the stream's error and end flags too.
        std::rewind(file_);
    }
    error_.clear();
}

bool LineReader::Next(std::string& line) {
    line.clear();
    hadLineEnd_ = false;
    overlong_ = false;
    fullLength_ = 0;
    if (file_ == nullptr) {
        return false;
    }
    bool any = false;
    bool lastWasCr = false;
    int c = 0;
    while ((c = getc_unlocked(file_)) != EOF) {
        any = true;
        if (c == '\n') {
            hadLineEnd_ = true;
            break;
        }
        lastWasCr = c == '\r';
        if (line.size() < limit_) {
            line.push_back(static_cast<char>(c));
        }
        ++fullLength_;
    }
    if (c == EOF && std::ferror(file_) != 0) {
        error_ = FileErrorText(path_, errno != 0 ? errno : EIO);
        return false;
    }
    if (!any) {
        return false;
    }
    if (hadLineEnd_ && lastWasCr) {
        // The CR belongs to the line end.
        if (line.size() == fullLength_) {
            line.pop_back();
        }
        --fullLength_;
    }
    overlong_ = fullLength_ > limit_;
    return true;
}

}  // namespace tx
