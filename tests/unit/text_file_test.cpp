// Whole-or-nothing writes and whole-line reads of the tool's text files: every line end, a
// byte-order mark, inputs that are not plain files, and save targets of every kind.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "files/core/TextFile.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using txtest::ReadWhole;

// Counts what the folder directly holds (the iterator skips "." and ".."), so a test can show that
// a save leaves no extra file beside its target.
std::size_t Entries(const std::string& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
}

// A writer that is opened and written to but destroyed without Commit must leave the old text;
// only a committed writer replaces it, and afterwards the folder holds a.cam alone.
TEST(AtomicFileWriter, ReplacesTheFileOnlyWhenCommitted) {
    txtest::TempDir dir;
    const std::string path = dir.Write("a.cam", "old\n");
    {
        // Scoped so that the writer's destructor runs before the check that follows the block.
        tx::AtomicFileWriter writer(path);
        ASSERT_TRUE(writer.Open());
        writer.WriteLine("new");
        EXPECT_EQ(ReadWhole(path), "old\n");  // nothing visible before the commit
        // Dropped without a commit: the earlier file stays.
    }
    EXPECT_EQ(ReadWhole(path), "old\n");
    tx::AtomicFileWriter writer(path);
    ASSERT_TRUE(writer.Open());
    writer.WriteLine("PE=100");
    ASSERT_TRUE(writer.Commit()) << writer.Error();
    EXPECT_EQ(ReadWhole(path), "PE=100\n");
    EXPECT_EQ(Entries(dir.Path()), 1u);
}

// Open fails when the folder is missing, and Commit after a failed Open fails too. Error joins the
// path and the system's text for the failure with ": ".
TEST(AtomicFileWriter, AFolderThatIsGoneIsReportedWithThePath) {
    tx::AtomicFileWriter writer("/nonexistent-folder/x.cam");
    EXPECT_FALSE(writer.Open());
    EXPECT_FALSE(writer.Commit());
    EXPECT_EQ(writer.Error(), "/nonexistent-folder/x.cam: No such file or directory");
}

// Every kind of target a user may name: what Open says, and what is on disk afterwards.
TEST(AtomicFileWriter, SaveTargets) {
    // One target per row. Rows with a null refusal are saved to and read back; the others must be
    // refused by Open, with the path followed by the refusal as Error.
    struct Case {
        const char* what;
        // Makes the target in `dir` and returns the path to save to.
        std::string (*make)(const txtest::TempDir& dir);
        const char* refusal;  // nullptr: the save succeeds
        // Where the text must be afterwards (empty: nowhere), relative to the folder.
        const char* written;
        // Counts everything directly in the folder, so each link row counts the link plus the file
        // or sub folder it leads to: 2.
        std::size_t entries;  // what the folder holds afterwards
    };
    const Case cases[] = {
        {"a symbolic link is written through to its target",
         [](const txtest::TempDir& dir) {
             fs::create_directory(dir.File("sub"));
             dir.Write("sub/target.cam", "old\n");
             // The link target is relative, so it resolves from the link's folder to
             // dir/sub/target.cam.
             fs::create_symlink("sub/target.cam", dir.File("link.cam"));
             return dir.File("link.cam");
         },
         nullptr, "sub/target.cam", 2},
        {"a link to a missing file creates the file",
         [](const txtest::TempDir& dir) {
             // A dangling link: the save must create new.cam through it, and the link must stay a
             // link.
             fs::create_symlink("new.cam", dir.File("link.cam"));
             return dir.File("link.cam");
         },
         nullptr, "new.cam", 2},
        {"a device is refused", [](const txtest::TempDir&) { return std::string("/dev/null"); },
         ": a character device, not a regular file", "", 0},
        {"a FIFO is refused without waiting for a reader",
         [](const txtest::TempDir& dir) {
             ::mkfifo(dir.File("fifo").c_str(), 0600);
             return dir.File("fifo");
         },
         ": a FIFO (named pipe), not a regular file", "", 1},
        {"a folder is refused",
         [](const txtest::TempDir& dir) {
             fs::create_directory(dir.File("folder.cam"));
             return dir.File("folder.cam");
         },
         ": a folder, not a regular file", "", 1},
        {"a name of 250 characters",
         [](const txtest::TempDir& dir) { return dir.File(std::string(246, 'n') + ".cam"); },
         nullptr, "", 1},
    };
    for (const Case& c : cases) {
        // A fresh folder per row keeps the entry counts of the rows apart.
        txtest::TempDir dir;
        const std::string path = c.make(dir);
        tx::AtomicFileWriter writer(path);
        if (c.refusal != nullptr) {
            EXPECT_FALSE(writer.Open()) << c.what;
            EXPECT_EQ(writer.Error(), path + c.refusal) << c.what;
        } else {
            ASSERT_TRUE(writer.Open()) << c.what << ": " << writer.Error();
            writer.WriteLine("EM=1");
            ASSERT_TRUE(writer.Commit()) << c.what << ": " << writer.Error();
            EXPECT_EQ(ReadWhole(*c.written != '\0' ? dir.File(c.written) : path), "EM=1\n")
                << c.what;
            if (*c.written != '\0') {
                EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path))) << c.what;
            }
        }
        // Nothing is left beside the target.
        EXPECT_EQ(Entries(dir.Path()), c.entries) << c.what;
    }
    // After the device row was refused, /dev/null must still be a character device, so the refusal
    // did not replace it.
    struct stat null {};
    EXPECT_EQ(::stat("/dev/null", &null), 0);
    EXPECT_TRUE(S_ISCHR(null.st_mode));
}

TEST(AtomicFileWriter, AReplacedFileKeepsItsOwnerGroupAndMode) {
    txtest::TempDir dir;
    const std::string path = dir.Write("shared.cam", "old\n");
    ::chmod(path.c_str(), 0640);
    // Only root can hand the file to another owner; otherwise the checks expect the effective ids
    // of the test process.
    const bool root = ::geteuid() == 0;
    constexpr uid_t kOther = 4321;
    if (root) {
        ASSERT_EQ(::chown(path.c_str(), kOther, kOther), 0);
    }
    tx::AtomicFileWriter writer(path);
    ASSERT_TRUE(writer.Open()) << writer.Error();
    // The existing regular file is not rewritten in place, yet the commit must still carry over
    // its mode and ownership.
    EXPECT_FALSE(writer.WritesInPlace());
    writer.WriteLine("EM=1");
    ASSERT_TRUE(writer.Commit()) << writer.Error();
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // The mask 07777 keeps the permission bits together with setuid, setgid and sticky, and drops
    // the file type bits of st_mode.
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(after.st_uid, root ? kOther : ::geteuid());
    EXPECT_EQ(after.st_gid, root ? kOther : ::getegid());
    EXPECT_EQ(ReadWhole(path), "EM=1\n");
}

TEST(AtomicFileWriter, DashIsStandardOutput) {
    txtest::TempDir dir;
    const std::string captured = dir.File("stdout.txt");
    // Flushing first keeps anything already buffered for stdout out of the captured file.
    std::fflush(stdout);
    // A duplicate of the real stdout, used to put it back with dup2 once the writer is done.
    const int saved = ::dup(STDOUT_FILENO);
    const int file = ::open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    ::dup2(file, STDOUT_FILENO);
    ::close(file);
    tx::AtomicFileWriter writer("-");
    // The results are kept and checked only after stdout is restored, so failure messages go to
    // the real output.
    const bool opened = writer.Open();
    writer.WriteLine("EM=1");
    writer.WriteLine("TM=0");
    const bool committed = writer.Commit();
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(committed) << writer.Error();
    EXPECT_EQ(ReadWhole(captured), "EM=1\nTM=0\n");
    // "-" names standard output, so no file of that name may appear in the working folder.
    EXPECT_FALSE(fs::exists("-"));
}

TEST(LineReader, LineEndsOfEveryKindAndAByteOrderMark) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> lines;
        // Whether the last line that Next returned was followed by a line end; it stays false when
        // no line is returned at all.
        bool lastHasLineEnd;
    };
    // CR LF counts as one line end and a lone CR as another, so "a\r\n\rb\nc" yields a, an empty
    // line, b and c. A leading byte-order mark is dropped, and a mark alone yields no line.
    const Case cases[] = {
        {"LF", "a\nb\n", {"a", "b"}, true},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}, true},
        {"CR alone", "a\rb\r", {"a", "b"}, true},
        {"mixed, with an empty line", "a\r\n\rb\nc", {"a", "", "b", "c"}, false},
        {"a byte-order mark",
         "\xEF\xBB\xBF"
         "EM=1\r\nTM=0",
         {"EM=1", "TM=0"},
         false},
        {"a mark alone", "\xEF\xBB\xBF", {}, false},
        {"a line end alone", "\r\n", {""}, true},
        {"nothing", "", {}, false},
    };
    for (const Case& c : cases) {
        tx::LineReader reader;
        ASSERT_TRUE(reader.OpenText(c.text));
        // Two passes over the same reader: after Rewind, the lines, the skipped mark and the
        // numbering from 1 must come out the same.
        for (int pass = 0; pass < 2; ++pass) {
            std::vector<std::string> lines;
            bool lineEnd = false;
            for (std::string line; reader.Next(line);) {
                lines.push_back(line);
                lineEnd = reader.HadLineEnd();
                // LineNumber is 1-based and counts the lines returned so far.
                EXPECT_EQ(reader.LineNumber(), static_cast<int>(lines.size())) << c.what;
            }
            EXPECT_EQ(lines, c.lines) << c.what;
            EXPECT_EQ(lineEnd, c.lastHasLineEnd) << c.what;
            reader.Rewind();
        }
    }
}

TEST(LineReader, LongLinesAreTakenWholeAndMarked) {
    // The constructor's 8 caps what a line keeps. The 20-character line comes back as 8 x's with
    // Overlong set and FullLength 20, and the next call still starts at "last", so the rest of the
    // long line is dropped rather than returned as further lines.
    tx::LineReader reader(8);
    ASSERT_TRUE(reader.OpenText("a\r\n" + std::string(20, 'x') + "\r\nlast"));
    struct Expected {
        std::string text;
        bool lineEnd;
        bool overlong;
        std::size_t length;
    };
    const Expected expected[] = {
        {"a", true, false, 1}, {std::string(8, 'x'), true, true, 20}, {"last", false, false, 4}};
    std::string line;
    for (const Expected& e : expected) {
        ASSERT_TRUE(reader.Next(line));
        EXPECT_EQ(line, e.text);
        EXPECT_EQ(reader.HadLineEnd(), e.lineEnd) << e.text;
        EXPECT_EQ(reader.Overlong(), e.overlong) << e.text;
        EXPECT_EQ(reader.FullLength(), e.length) << e.text;
    }
    EXPECT_FALSE(reader.Next(line));
}

// Inputs of every kind, for a file dialog (regular files only) and for tx-camctl (anything
// that ends): what is read, or why not. None of them may wait for ever.
TEST(ReadInput, InputsOfEveryKind) {
    txtest::TempDir dir;
    const std::string file = dir.Write("a.cam", "EM=1\n");
    const std::string folder = dir.File("folder");
    fs::create_directory(folder);
    const std::string zero = dir.File("zero.cam");
    // A link to /dev/zero, which never ends. A dialog read must refuse it as a device, and an
    // AnyInput read must give up at its size cap.
    fs::create_symlink("/dev/zero", zero);
    const std::string fifo = dir.File("fifo.cam");
    // With no writer, opening this FIFO for reading would block. The RegularFile row must refuse
    // it by its type, while the AnyInput row gets a writer thread.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    using tx::InputKind;
    struct Case {
        std::string path;
        InputKind kind;
        bool writer;         // a writer comes to the FIFO, writes and closes
        const char* result;  // the text read, or the reason after "<path>: "
        // Whether ReadInput must succeed; on a failure the text must stay empty.
        bool read;
    };
    const Case cases[] = {
        {file, InputKind::RegularFile, false, "EM=1\n", true},
        {file, InputKind::AnyInput, false, "EM=1\n", true},
        {folder, InputKind::RegularFile, false, "Is a directory", false},
        {folder, InputKind::AnyInput, false, "Is a directory", false},
        {zero, InputKind::RegularFile, false, "a character device, not a regular file", false},
        {zero, InputKind::AnyInput, false,
         "it goes on past 16 MiB, far more than any file of this kind holds", false},
        {fifo, InputKind::RegularFile, false, "a FIFO (named pipe), not a regular file", false},
        {fifo, InputKind::AnyInput, true, "BL=3\nPE=5", true},
        {dir.File("none.cam"), InputKind::AnyInput, false, "No such file or directory", false},
    };
    for (const Case& c : cases) {
        std::thread writer;
        if (c.writer) {
            // Captures c by reference; the join below, before the next row, keeps c alive for as
            // long as the thread runs.
            writer = std::thread([&] {
                // Comes a little after the reader, which waits for it.
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                // The temporary stream opens, writes and closes in one statement, so the reader
                // gets the text and then end of file.
                std::ofstream(c.path, std::ios::binary) << c.result;
            });
        }
        std::string text;
        std::string error;
        const bool read = tx::ReadInput(c.path, c.kind, text, error);
        if (writer.joinable()) {
            writer.join();
        }
        EXPECT_EQ(read, c.read) << c.path;
        if (c.read) {
            EXPECT_EQ(text, c.result) << c.path;
        } else {
            // The error is always the path, then ": ", then the reason.
            EXPECT_EQ(error, c.path + ": " + c.result);
            EXPECT_TRUE(text.empty()) << c.path;
        }
    }
}

}  // namespace
