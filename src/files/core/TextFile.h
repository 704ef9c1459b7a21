#pragma once
// Text files as every file of the tool is read and written: an input is read once and whole, up
// to a bound far above any real file; its lines end at LF, CR LF or CR alone, and a UTF-8
// byte-order mark at its start is skipped. A file is written with LF and replaces its target
// whole or leaves it untouched.

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace tx {

// What a reader accepts as its input.
enum class InputKind {
    // Only a regular file (a symbolic link to one included): what a file dialog offers. A FIFO
    // or a device is refused at once, without waiting for it.
    RegularFile,
    // Any input that can be read to its end: a regular file, a pipe, a FIFO (waited for until
    // its writer has written and closed), a device; "-" is standard input. A folder is refused.
    AnyInput,
};

// No settings, sequence, LUT or command file comes near this; an input that goes on past it
// (a link to /dev/zero) is refused instead of being read for ever.
inline constexpr std::size_t kMaxInputBytes = std::size_t{16} << 20;

// Reads the whole input at `path` into `text`. False with "<path>: <reason>" in `error` when it
// cannot be opened or read, is not of `kind`, or is longer than kMaxInputBytes.
bool ReadInput(const std::string& path, InputKind kind, std::string& text, std::string& error);

// Collects a file's text, then at Commit puts it in place whole: into a temporary file beside
// the target that is renamed over it, or, where the folder takes no temporary file or the
// replaced file's owner and group could not be kept, into the file itself after its room has
// been reserved. A symbolic link is written through to its target (a missing target is
// created); a target that is not a regular file, or that may not be written, is refused at
// Open. A replaced file keeps its owner, group and mode. "-" stands for standard output.
// Any failure is remembered with the path and the system's reason; the target is then never
// touched.
class AtomicFileWriter {
  public:
    explicit AtomicFileWriter(std::string path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Checks that the target can be written and how; nothing is created yet. False (with
    // Error()) when it cannot be.
    bool Open();
    void Write(std::string_view text);
    void WriteLine(std::string_view line);
    // Puts the file in place; false (with Error()) when any step failed.
    bool Commit();
    // Drops what was written; the target stays as it was. Done by the destructor too.
    void Discard();

    bool Failed() const { return !error_.empty(); }
    // "<path>: <reason>", empty while nothing failed.
    const std::string& Error() const { return error_; }
    const std::string& Path() const { return path_; }
    // Whether Commit writes into the file itself (for the tests of that way).
    bool WritesInPlace() const { return plan_ == Plan::InPlace; }

  private:
    enum class Plan { None, Replace, InPlace, StandardOutput };

    bool Fail(int errorNumber);
    bool Fail(const std::string& reason);
    // Opens a new temporary file beside the target; -1 (errno set) when the folder says no.
    int CreateTemporary();
    // Gives the temporary file the mode, and the owner and group, the target must keep.
    bool TakeOverAttributes(int fd) const;
    bool CommitReplace();
    bool CommitInPlace();

    std::string path_;
    std::string target_;  // the file the path stands for, with its links followed
    std::string tempPath_;
    std::string content_;
    Plan plan_ = Plan::None;
    bool exists_ = false;
    mode_t mode_ = 0;
    uid_t owner_ = 0;
    gid_t group_ = 0;
    std::string error_;
};

// Removes the temporary files being written at this moment. Safe to call from a signal
// handler, so that a program ended by a signal leaves none behind.
void RemoveTemporaryFilesNow();

// Reads a text line by line. A line ends at LF, at CR LF or at CR alone; a last line without a
// line end is still a line. Lines longer than the limit are still taken as one line: the rest
// is skipped and Overlong() says so, so a caller never sees a line in pieces.
class LineReader {
  public:
    static constexpr std::size_t kDefaultLimit = 1 << 20;

    explicit LineReader(std::size_t limit = kDefaultLimit) : limit_(limit) {}

    // Reads the whole input at `path` (see ReadInput); false with Error() when it cannot be.
    bool Open(const std::string& path, InputKind kind = InputKind::RegularFile);
    // Reads the lines of a text held in memory, by the same rules.
    bool OpenText(std::string text);
    // Back to the first line.
    void Rewind();
    // False at the end of the text.
    bool Next(std::string& line);
    // About the line Next returned last.
    bool HadLineEnd() const { return hadLineEnd_; }
    bool Overlong() const { return overlong_; }
    // The line's length in the text, line end excluded, however long it was.
    std::size_t FullLength() const { return fullLength_; }
    // Its number, counted from 1.
    int LineNumber() const { return lineNumber_; }

    const std::string& Error() const { return error_; }

  private:
    std::string text_;
    std::size_t start_ = 0;  // after a byte-order mark
    std::size_t position_ = 0;
    std::size_t limit_;
    bool hadLineEnd_ = false;
    bool overlong_ = false;
    std::size_t fullLength_ = 0;
    int lineNumber_ = 0;
    std::string error_;
};

// Where a reader's lines come from: a file, or a text in memory (already read, or made by a
// test) with the name its messages give it.
struct TextSource {
    std::string path;  // the file; for a text, the name its messages give it
    const std::string* text = nullptr;
    InputKind kind = InputKind::RegularFile;

    static TextSource File(std::string path) { return TextSource{std::move(path), nullptr}; }
    static TextSource Memory(const std::string& text, std::string name = "(text)") {
        return TextSource{std::move(name), &text};
    }
    bool Open(LineReader& reader) const {
        return text != nullptr ? reader.OpenText(*text) : reader.Open(path, kind);
    }
};

// "<path>: <reason>" for the system error number.
std::string FileErrorText(const std::string& path, int errorNumber);

}  // namespace tx
