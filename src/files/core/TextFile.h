#pragma once
// Text files as every file of the tool is read and written: whole lines of any length, LF or
// CR LF on reading, LF on writing, and a write that either replaces the file whole or leaves
// the earlier file untouched.

#include <cstdio>
#include <string>
#include <string_view>

namespace tx {

// Writes into a temporary file beside the target, then flushes, syncs and renames it over the
// target. Any failure (a full disk, a removed folder, no permission) is remembered with the
// path and the system's reason; the target is then never touched. A target that exists and
// may not be written (a read-only file) is refused at Open, as opening it for writing would be.
class AtomicFileWriter {
  public:
    explicit AtomicFileWriter(std::string path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Creates the temporary file; false when the folder does not take it.
    bool Open();
    void Write(std::string_view text);
    void WriteLine(std::string_view line);
    // Moves the finished file into place; false (with Error()) when any step failed.
    bool Commit();
    // Drops the temporary file; the target stays as it was. Done by the destructor too.
    void Discard();

    bool Failed() const { return !error_.empty(); }
    // "<path>: <reason>", empty while nothing failed.
    const std::string& Error() const { return error_; }
    const std::string& Path() const { return path_; }

  private:
    void Fail(const std::string& path, int errorNumber);

    std::string path_;
    std::string tempPath_;
    std::FILE* file_ = nullptr;
    std::string error_;
};

// Reads a text file line by line. A line ends at LF; a CR before it is dropped. A last line
// without LF is still a line. Lines longer than the limit are still taken as one line: the
// rest is skipped and Overlong() says so, so a caller never sees a line in pieces.
class LineReader {
  public:
    static constexpr std::size_t kDefaultLimit = 1 << 20;

    explicit LineReader(std::size_t limit = kDefaultLimit) : limit_(limit) {}
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    bool Open(const std::string& path);
    // Reads the lines of a text held in memory, by the same rules as a file.
    bool OpenText(std::string text);
    // Back to the first line of what is open; a read error seen so far is forgotten.
    void Rewind();
    // False at the end of the file or on a read error (then Error() is set).
    bool Next(std::string& line);
    // About the line Next returned last.
    bool HadLineEnd() const { return hadLineEnd_; }
    bool Overlong() const { return overlong_; }
    // The line's length in the file, line end excluded, however long it was.
    std::size_t FullLength() const { return fullLength_; }

    const std::string& Error() const { return error_; }

  private:
    void CloseFile();

    std::FILE* file_ = nullptr;
    std::string path_;
    std::string text_;  // the memory a text opened with OpenText is read from
    std::size_t limit_;
    bool hadLineEnd_ = false;
    bool overlong_ = false;
    std::size_t fullLength_ = 0;
    std::string error_;
};

// Where a reader's lines come from: a file, or a text in memory (tests, fuzzing).
struct TextSource {
    std::string path;  // the file; for a text, the name its messages give it
    const std::string* text = nullptr;

    static TextSource File(std::string path) { return TextSource{std::move(path), nullptr}; }
    static TextSource Memory(const std::string& text) { return TextSource{"(text)", &text}; }
    bool Open(LineReader& reader) const {
        return text != nullptr ? reader.OpenText(*text) : reader.Open(path);
    }
};

// "<path>: <reason>" for the system error number.
std::string FileErrorText(const std::string& path, int errorNumber);

}  // namespace tx
