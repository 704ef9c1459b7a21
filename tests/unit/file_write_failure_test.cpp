// The file writers where the disk says no: a folder the user may not write into, a file the
// user has made read-only, and a disk that fills up while the file is written. Each writer
// reports the failure with the path and leaves the earlier file as it was.
//
// Each case runs in a child process, so that the child can drop root's rights (root writes
// anywhere) and take a file-size limit (which stands in for a full disk) without touching the
// test process.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "files/core/LutDataFile.h"
#include "files/core/SettingsFile.h"
#include "support/SimCore.h"
#include "support/TempDir.h"

namespace {

using tx::FileResult;

constexpr uid_t kNobody = 65534;
constexpr rlim_t kSmallFileLimit = 600;  // bytes: less than either file needs

enum class Obstacle { ReadOnlyFolder, ReadOnlyFile, FullDisk };

struct Writer {
    const char* what;
    const char* name;
    std::function<FileResult(const std::string&, txtest::SimCore&)> write;
    const char* caption;
};

// Runs `write` in a child behind `obstacle`; the child's exit status says whether the writer
// failed as it should and said so with the path and the reason.
bool FailsInChild(const Writer& writer, Obstacle obstacle, const std::string& path,
                  FileResult expected, const std::string& reason) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (obstacle == Obstacle::FullDisk) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{kSmallFileLimit, kSmallFileLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        } else if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            ::_exit(3);
        }
        txtest::SimCore core;
        const FileResult result = writer.write(path, core);
        const auto& boxes = core.platform.boxes;
        const bool reported = boxes.size() == 1 && boxes[0].text.find(path) == 0 &&
                              boxes[0].text.find(reason) != std::string::npos &&
                              boxes[0].caption == writer.caption;
        ::_exit(result == expected && reported ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(FileWriteFailure, TheEarlierFileStaysAndTheFailureIsReported) {
    const Writer writers[] = {
        {"All Data", "a.cam",
         [](const std::string& path, txtest::SimCore& core) {
             tx::FileContext context = core.Context(0);
             return tx::WriteAllDataFile(path, context, false);
         },
         "File Open Error"},
        {"LUT data", "g.csv",
         [](const std::string& path, txtest::SimCore& core) {
             tx::LutTables tables{};
             return tx::WriteLutDataFile(path, tables, core.platform);
         },
         ""},
    };
    struct Case {
        Obstacle obstacle;
        FileResult result;
        const char* reason;
        const char* caption;  // nullptr: the writer's caption for files it cannot create
    };
    const Case cases[] = {
        {Obstacle::ReadOnlyFolder, FileResult::CannotOpen,
         "Couldn't open this file\n(Permission "
         "denied)",
         nullptr},
        {Obstacle::ReadOnlyFile, FileResult::CannotOpen,
         "Couldn't open this file\n(Permission denied)", nullptr},
        {Obstacle::FullDisk, FileResult::WriteFailed, ": File too large\nCouldn't write this file",
         "File Write Error"},
    };
    for (const Writer& writer : writers) {
        for (const Case& c : cases) {
            txtest::TempDir dir;
            const std::string path = dir.Write(writer.name, "earlier\n");
            if (c.obstacle == Obstacle::ReadOnlyFolder) {
                ::chmod(dir.Path().c_str(), 0555);
            } else if (c.obstacle == Obstacle::ReadOnlyFile) {
                // The folder lets anyone create and rename; only the file says no.
                ::chmod(dir.Path().c_str(), 0777);
                ::chmod(path.c_str(), 0444);
            }
            Writer shown = writer;
            if (c.caption != nullptr && *writer.caption != '\0') {
                shown.caption = c.caption;
            }
            EXPECT_TRUE(FailsInChild(shown, c.obstacle, path, c.result, c.reason))
                << writer.what << ", obstacle " << static_cast<int>(c.obstacle);
            EXPECT_EQ(txtest::ReadWhole(path), "earlier\n") << writer.what;
            ::chmod(dir.Path().c_str(), 0700);
            // Nothing is left behind: no temporary file beside the target.
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1)
                << writer.what;
        }
    }
}

}  // namespace

// A file the user may write, in a folder that takes no new file (no temporary file can be made
// beside it) or owned by someone else (a replacement could not keep the owner): the file itself
// takes the new text, once its room is reserved, so that a full disk still leaves it whole.
TEST(FileWriteInPlace, AWritableFileWhereNoReplacementCanBeMade) {
    struct Case {
        const char* what;
        mode_t folderMode;
        bool fullDisk;
        FileResult result;
        const char* after;  // nullptr: the file the writer wrote
        bool asRoot;        // the file must belong to another user than the writer
    };
    const Case cases[] = {
        {"a folder that takes no new file", 0555, false, FileResult::Done, nullptr, false},
        {"a file of another owner", 0777, false, FileResult::Done, nullptr, true},
        {"a folder that takes no new file, and a full disk", 0555, true, FileResult::WriteFailed,
         "earlier\n", false},
    };
    for (const Case& c : cases) {
        if (c.asRoot && ::geteuid() != 0) {
            std::printf("not tried without root, who can give the file away: %s\n", c.what);
            continue;
        }
        txtest::TempDir dir;
        // Longer than what the disk takes, so that only reserved room lets it be written.
        const std::string earlier = c.after != nullptr ? c.after : "earlier\n";
        const std::string path = dir.Write("a.cam", earlier);
        ::chmod(path.c_str(), 0666);
        struct stat before {};
        ::stat(path.c_str(), &before);
        ::chmod(dir.Path().c_str(), c.folderMode);
        const pid_t child = ::fork();
        if (child == 0) {
            if (c.fullDisk) {
                ::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{kSmallFileLimit, kSmallFileLimit};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
                ::_exit(3);
            }
            txtest::SimCore core;
            tx::FileContext context = core.Context(0);
            ::_exit(tx::WriteAllDataFile(path, context, false) == c.result ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.what;
        ::chmod(dir.Path().c_str(), 0700);
        const std::string text = txtest::ReadWhole(path);
        if (c.after != nullptr) {
            EXPECT_EQ(text, c.after) << c.what;
        } else {
            EXPECT_EQ(text.rfind("EM=1\nTM=0\n", 0), 0u) << c.what;
            EXPECT_GT(text.size(), kSmallFileLimit) << c.what;
        }
        struct stat after {};
        ::stat(path.c_str(), &after);
        EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
        EXPECT_EQ(after.st_uid, before.st_uid) << c.what;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1) << c.what;
    }
}
