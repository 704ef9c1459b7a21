// LUT data files: the writer's format and the lax reader's verdict on each kind of line; the
// table transfers to and from the simulated camera's engine.

#include <gtest/gtest.h>

#include "files/core/LutDataFile.h"
#include "lut/core/LutTransfer.h"
#include "support/SimCore.h"
#include "support/TempDir.h"

namespace {

using tx::FileResult;

// Builds a set of tables with every entry of every colour set to value; the tests fill with 9, so
// an entry still holding 9 afterwards is one that nothing wrote.
tx::LutTables Filled(int value) {
    tx::LutTables tables;
    for (auto& table : tables) {
        table.fill(value);
    }
    return tables;
}

// Repeats line count times, each copy ended by a line feed, so DataLines(2, "1,1,1") gives
// "1,1,1\n1,1,1\n" and a count of 0 gives an empty string.
std::string DataLines(int count, const std::string& line) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += line + "\n";
    }
    return text;
}

// The writer's output is compared byte for byte: the header, then one "red,green,blue" line for
// each of the 256 entries, every line ended by a bare line feed.
TEST(LutDataFile, WritesTheHeaderAndOneLinePerEntry) {
    txtest::TempDir dir;
    txtest::ScriptedPlatform platform;
    tx::LutTables tables = Filled(0);
    // Each colour gets its own pattern so a swapped or shifted column shows: red runs 0 to 255,
    // green falls from 4095 to 3840, and blue runs 0 down to -255.
    for (int i = 0; i < 256; ++i) {
        tables[0][static_cast<std::size_t>(i)] = i;
        tables[1][static_cast<std::size_t>(i)] = 4095 - i;
        tables[2][static_cast<std::size_t>(i)] = -i;
    }
    ASSERT_EQ(tx::WriteLutDataFile(dir.File("g.csv"), tables, platform), FileResult::Done);
    std::string expected = "GammaData (R G B)\n";
    for (int i = 0; i < 256; ++i) {
        expected +=
            std::to_string(i) + "," + std::to_string(4095 - i) + "," + std::to_string(-i) + "\n";
    }
    EXPECT_EQ(txtest::ReadWhole(dir.File("g.csv")), expected);
    EXPECT_TRUE(platform.boxes.empty());

    // What is written reads back unchanged (but for the signs the reader ignores).
    tx::LutTables back = Filled(9);
    // Starts at 0 and is overwritten with the number of data lines read.
    int lines = 0;
    ASSERT_EQ(tx::ReadLutDataFile(dir.File("g.csv"), back, platform, &lines), FileResult::Done);
    EXPECT_EQ(lines, 256);
    // Red and green come back exactly. Blue went out as -i and comes back as i, so entry 5 reads 5
    // rather than -5; only that one blue entry is checked.
    EXPECT_EQ(back[0], tables[0]);
    EXPECT_EQ(back[1], tables[1]);
    EXPECT_EQ(back[2][5], 5);
}

// Each case feeds its text through ReadLutDataText, the reader without a file, into tables filled
// with 9. It then checks the result, the boxes raised, the line count, and the first and last
// entry of each colour.
TEST(LutDataFile, TheReaderJudgesEachLine) {
    struct Case {
        const char* what;
        std::string text;
        FileResult result;
        std::vector<std::string> messages;
        int lines;
        std::array<int, 3> entry0;  // red, green, blue of entry 0 afterwards
        // Entry 255 stays 9 in every case but the 257-line one, the only text that reaches the
        // last entry.
        std::array<int, 3> entry255;
    };
    const std::string header = "GammaData (R G B)\n";
    // A failing line keeps the lines before it: in "an empty line", entry 0 holds 1,2,3 and one
    // line is counted. "1.5" reads as 15 because the point is dropped. The 205-character line
    // fails whole, though it starts with 1,2,3. In the 257-line text, all 256 entries are stored
    // before the last line reports too many data.
    const Case cases[] = {
        {"a sign is ignored", header + "12,-5,7\n", FileResult::Done, {}, 1, {12, 5, 7}, {9, 9, 9}},
        {"a point is ignored",
         header + "1.5,2,3\n",
         FileResult::Done,
         {},
         1,
         {15, 2, 3},
         {9, 9, 9}},
        {"empty fields are 0", header + ",,\r\n", FileResult::Done, {}, 1, {0, 0, 0}, {9, 9, 9}},
        {"one comma",
         header + "1,2\n",
         FileResult::FormatError,
         {"Invaild line format"},
         0,
         {9, 9, 9},
         {9, 9, 9}},
        {"an empty line",
         header + "1,2,3\n\n",
         FileResult::FormatError,
         {"Invaild line format"},
         1,
         {1, 2, 3},
         {9, 9, 9}},
        {"four numbers",
         header + "1,2,3\n1,2,3,4\n",
         FileResult::FormatError,
         {"Invaild data count format"},
         1,
         {1, 2, 3},
         {9, 9, 9}},
        {"257 data lines",
         header + DataLines(257, "4,5,6"),
         FileResult::FormatError,
         {"Too many data"},
         256,
         {4, 5, 6},
         {4, 5, 6}},
        {"a line too long for a data line",
         header + "1,2,3" + std::string(200, ' ') + "\n",
         FileResult::FormatError,
         {"Invaild line format"},
         0,
         {9, 9, 9},
         {9, 9, 9}},
        {"header only", header, FileResult::Done, {}, 0, {9, 9, 9}, {9, 9, 9}},
        {"nothing at all", "", FileResult::Done, {}, 0, {9, 9, 9}, {9, 9, 9}},
        {"no final line feed", header + "7,8,9", FileResult::Done, {}, 1, {7, 8, 9}, {9, 9, 9}},
    };
    // A fresh platform and fresh tables for each case, so neither boxes nor values carry over from
    // the case before.
    for (const Case& c : cases) {
        txtest::ScriptedPlatform platform;
        tx::LutTables tables = Filled(9);
        // -1 is no count the reader can report, so a case that leaves it alone fails.
        int lines = -1;
        EXPECT_EQ(tx::ReadLutDataText(c.text, tables, platform, &lines), c.result) << c.what;
        EXPECT_EQ(platform.BoxTexts(), c.messages) << c.what;
        EXPECT_EQ(lines, c.lines) << c.what;
        for (std::size_t colour = 0; colour < 3; ++colour) {
            EXPECT_EQ(tables[colour][0], c.entry0[colour]) << c.what;
            EXPECT_EQ(tables[colour][255], c.entry255[colour]) << c.what;
        }
        // Whatever the case, every box the reader raises has the Stop icon.
        for (const auto& box : platform.boxes) {
            EXPECT_EQ(box.caption, "") << c.what;  // the application's title
            EXPECT_EQ(box.icon, tx::MsgIcon::Stop) << c.what;
        }
    }
}

TEST(LutDataFile, OnlyTheFirstValueOutOfRangeIsReported) {
    txtest::ScriptedPlatform platform;
    tx::LutTables tables = Filled(9);
    std::string text = "GammaData (R G B)\n" + DataLines(7, "1,1,1") + "5000,1,1\n" +
                       DataLines(3, "1,1,1") + "1,6000,1\n";
    ASSERT_EQ(tx::ReadLutDataText(text, tables, platform), FileResult::Done);
    EXPECT_EQ(platform.BoxTexts(),
              std::vector<std::string>{"Invalid data value: Line(7) : Value(5000)"});
    EXPECT_EQ(tables[0][7], 4095);
    EXPECT_EQ(tables[1][11], 4095);
    EXPECT_EQ(tables[1][12], 9);  // beyond the file: as it was
}

// A path in a folder that does not exist gives CannotOpen and one box: the path, a fixed line and
// the system's error text in parentheses. The tables stay untouched.
TEST(LutDataFile, AFileThatCannotBeOpenedIsReported) {
    txtest::ScriptedPlatform platform;
    tx::LutTables tables = Filled(9);
    EXPECT_EQ(tx::ReadLutDataFile("/nonexistent-folder/g.csv", tables, platform),
              FileResult::CannotOpen);
    EXPECT_EQ(
        platform.BoxTexts(),
        std::vector<std::string>{
            "/nonexistent-folder/g.csv\nCouldn't open this file\n(No such file or directory)"});
    EXPECT_EQ(tables[0][0], 9);
}

// Writing table 2 sends one "LUTSB=value" per entry, in entry order, and the simulated engine then
// holds those values; the read then queries each entry in the same order.
TEST(LutTransfer, WritesAndReadsAWholeTableEntryAfterEntry) {
    txtest::SimCore core;
    tx::LutTable levels{};
    // Entry 0 is 4095, entry 10 is 4095 - 160 = 3935 and entry 255 is 4095 - 4080 = 15: the values
    // the checks below expect.
    for (int i = 0; i < 256; ++i) {
        levels[static_cast<std::size_t>(i)] = 4095 - 16 * i;
    }
    ASSERT_EQ(tx::WriteLutTable(core.command, core.platform, 2, levels), tx::TransferResult::Done);
    ASSERT_EQ(core.Sent().size(), 256u);
    EXPECT_EQ(core.Sent()[0], "LUTSB=4095");
    EXPECT_EQ(core.Sent()[255], "LUTSB=15");
    EXPECT_EQ(core.engine.LutEntry(2, 10), 4095 - 160);
    EXPECT_EQ(core.platform.progressMessages,
              std::vector<std::string>{"Now, writing camera gamma data."});
    // The progress text is the message with "  (n / 256)" added, n being the entries done.
    EXPECT_EQ(core.platform.progressTexts.back(), "Now, writing camera gamma data.  (256 / 256)");

    tx::LutTable read{};
    ASSERT_EQ(tx::ReadLutTable(core.command, core.platform, 2, read), tx::TransferResult::Done);
    EXPECT_EQ(read, levels);
    EXPECT_EQ(core.Sent().back(), "LUTSB?");
    EXPECT_EQ(core.platform.progressMessages.back(), "Now, reading camera gamma data  [B]. ");
    EXPECT_EQ(core.platform.progressTexts.back(),
              "Now, reading camera gamma data  [B].   (256 / 256)");
    // The last progress value is 255 * 100 / 256 = 99 in integer division: it follows the index of
    // the last entry, not the number of entries done.
    EXPECT_EQ(core.platform.progress.back(), 255 * 100 / 256);
}

// The wrapped responder answers the first 100 queries and gives an empty reply to the 101st, which
// the read takes as a time-out.
TEST(LutTransfer, ATimeOutAtEntry100LeavesTheRestAsItWas) {
    txtest::SimCore core;
    auto answer = core.com.responder;
    int queries = 0;
    core.com.responder = [&](const std::string& sent) {
        return ++queries > 100 ? std::string() : answer(sent);
    };
    tx::LutTable levels;
    levels.fill(7);
    EXPECT_EQ(tx::ReadLutTable(core.command, core.platform, 0, levels), tx::TransferResult::Failed);
    // The read stops at the first missing reply: 101 queries, entries 0 to 99 taken from the
    // engine, entry 100 onward still 7, and the progress closed once even though the read failed.
    EXPECT_EQ(queries, 101);
    EXPECT_EQ(levels[99], core.engine.LutEntry(0, 99));
    EXPECT_EQ(levels[100], 7);
    EXPECT_EQ(levels[255], 7);
    EXPECT_EQ(core.platform.progressClosed, 1);
}

// The same query goes out 256 times with nothing that selects an entry, so a reply that is not
// the table's would shift every entry after it: it fails the read as a time-out does.
TEST(LutTransfer, AReplyThatIsNotTheTablesEndsTheRead) {
    // Three replies that do not answer the query: unreadable text, a reply for another command,
    // and a refusal.
    const std::pair<const char*, std::string> replies[] = {
        {"a garbled line", "#%&/!"},
        {"a stray line", "TMP0=45"},
        {"a refusal", "LUTSG ERROR"},
    };
    for (const auto& [what, reply] : replies) {
        txtest::SimCore core;
        auto answer = core.com.responder;
        int queries = 0;
        // The init-capture gives each lambda its own copy of the reply string.
        core.com.responder = [&, reply = reply](const std::string& sent) {
            // Only the third query, for entry 2, gets the wrong reply, ended by a carriage return
            // and a line feed.
            return ++queries == 3 ? reply + "\r\n" : answer(sent);
        };
        tx::LutTable levels;
        levels.fill(7);
        // Receives the index of the entry whose reply failed; -1 shows that it was never set.
        int failed = -1;
        EXPECT_EQ(tx::ReadLutTable(core.command, core.platform, 1, levels, &failed),
                  tx::TransferResult::Failed)
            << what;
        EXPECT_EQ(failed, 2) << what;
        EXPECT_EQ(queries, 3) << what;
        EXPECT_EQ(levels[1], core.engine.LutEntry(1, 1)) << what;
        EXPECT_EQ(levels[2], 7) << what;
        // The box gives the reply as received, then " for " and the query that was sent; table 1
        // is queried with LUTSG.
        EXPECT_EQ(core.platform.BoxTexts(), std::vector<std::string>{reply + " for LUTSG?"})
            << what;
    }
}

}  // namespace
