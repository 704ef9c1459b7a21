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
