// Whole-or-nothing writes and whole-line reads of the tool's text files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "files/core/TextFile.h"

namespace {

std::string TempDir() {
    std::string dir = "/tmp/txtextfileXXXXXX";
    EXPECT_NE(::mkdtemp(dir.data()), nullptr);
    return dir;
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

TEST(AtomicFileWriter, ReplacesTheFileOnlyWhenCommitted) {
    const std::string dir = TempDir();
    const std::string path = dir + "/a.cam";
    std::ofstream(path) << "old\n";
    {
        tx::AtomicFileWriter writer(path);
        ASSERT_TRUE(writer.Open());
        writer.WriteLine("new");
        EXPECT_EQ(Slurp(path), "old\n");  // nothing visible before the commit
        // Dropped without a commit: the earlier file stays.
    }
    EXPECT_EQ(Slurp(path), "old\n");
    tx::AtomicFileWriter writer(path);
    ASSERT_TRUE(writer.Open());
    writer.WriteLine("PE=100");
    ASSERT_TRUE(writer.Commit()) << writer.Error();
    EXPECT_EQ(Slurp(path), "PE=100\n");
    std::system(("rm -rf " + dir).c_str());
}

TEST(AtomicFileWriter, AFolderThatIsGoneIsReportedWithThePath) {
    tx::AtomicFileWriter writer("/nonexistent-folder/x.cam");
    EXPECT_FALSE(writer.Open());
    EXPECT_FALSE(writer.Commit());
    EXPECT_EQ(writer.Error(), "/nonexistent-folder/x.cam: No such file or directory");
}

TEST(LineReader, LineEndsLastLineAndOverlongLines) {
    const std::string dir = TempDir();
    const std::string path = dir + "/lines.txt";
    std::ofstream(path, std::ios::binary) << "a\r\nb\n\n" << std::string(20, 'x') << "\r\nlast";
    tx::LineReader reader(8);
    ASSERT_TRUE(reader.Open(path));
    struct Expected {
        std::string text;
        bool lineEnd;
        bool overlong;
        std::size_t length;
    };
    const Expected expected[] = {{"a", true, false, 1},
                                 {"b", true, false, 1},
                                 {"", true, false, 0},
                                 {std::string(8, 'x'), true, true, 20},
                                 {"last", false, false, 4}};
    std::string line;
    for (const Expected& e : expected) {
        ASSERT_TRUE(reader.Next(line));
        EXPECT_EQ(line, e.text);
        EXPECT_EQ(reader.HadLineEnd(), e.lineEnd) << e.text;
        EXPECT_EQ(reader.Overlong(), e.overlong) << e.text;
        EXPECT_EQ(reader.FullLength(), e.length) << e.text;
    }
    EXPECT_FALSE(reader.Next(line));
    EXPECT_TRUE(reader.Error().empty());
    tx::LineReader missing;
    EXPECT_FALSE(missing.Open(dir + "/none.txt"));
    EXPECT_EQ(missing.Error(), dir + "/none.txt: No such file or directory");
    std::system(("rm -rf " + dir).c_str());
}

}  // namespace
