// Sequence files against the simulated camera's engine: what a save asks and writes per model,
// and what an open sends.

#include <gtest/gtest.h>

#include "files/core/SequenceFile.h"
#include "support/SimCore.h"
#include "support/TempDir.h"

namespace {

using tx::FileResult;

// Returns the leading run of capital letters and stops at the first other character, so the entry
// number and the value are cut off: "SQNI12=0" gives "SQNI", and a line that starts with a digit
// gives an empty name.
std::string NameOf(const std::string& line) {
    std::string name;
    for (char c : line) {
        if (c >= 'A' && c <= 'Z') {
            name.push_back(c);
        } else {
            break;
        }
    }
    return name;
}

TEST(SequenceFileWriter, EachModelSavesItsParametersOfAll128Entries) {
    struct Case {
        const char* model;
        std::vector<std::string> entryNames;
    };
    const Case cases[] = {
        {"TX-7340C-NRLX",
         {"SQF", "SQNI", "SQW", "SQH", "SQOX", "SQOY", "SQGA", "SQPE", "SQLUT", "SQBL", "SQPGR",
          "SQPGB"}},
        {"TX-7340M-NRLX",
         {"SQF", "SQNI", "SQHB", "SQVB", "SQW", "SQH", "SQOX", "SQOY", "SQGA", "SQPE", "SQLUT",
          "SQBL"}},
        {"TX-3860C-NRLX-AUX1",
         {"SQF", "SQNI", "SQHB", "SQVB", "SQW", "SQH", "SQOX", "SQOY", "SQGA", "SQPE", "SQLUT",
          "SQBL", "SQPGR", "SQPGB"}},
    };
    for (const Case& c : cases) {
        txtest::SimCore core(c.model);
        core.model.Identify();
        // The value is set straight in the engine and the record of writes is then cleared. The
        // file can only hold 640 if the save read it back from the camera, and the sent list holds
        // only the save's traffic.
        core.engine.Handle("SQW12=640");
        core.com.written.clear();
        txtest::TempDir dir;
        tx::FileContext context = core.Context(0);
        ASSERT_EQ(tx::WriteSequenceFile(dir.File("seq.cam"), context), FileResult::Done);
        const std::vector<std::string> lines = txtest::FileLines(dir.File("seq.cam"));
        const std::size_t perEntry = c.entryNames.size();
        const std::vector<std::string> sent = core.Sent();
        ASSERT_EQ(lines.size(), perEntry * 128) << c.model;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string entry = std::to_string(i / perEntry + 1);
            const std::string& name = c.entryNames[i % perEntry];
            ASSERT_EQ(NameOf(lines[i]), name) << c.model << " line " << i;
            ASSERT_EQ(lines[i].rfind(name + entry + "=", 0), 0u) << lines[i];
            // Each line is paired with exactly one query of the same mnemonic and entry, so the
            // queries go out in the order the lines are written.
            ASSERT_EQ(sent[i], name + entry + "?");
        }
        EXPECT_NE(std::find(lines.begin(), lines.end(), "SQW12=640"), lines.end());
        EXPECT_EQ(core.platform.progressMessages,
                  std::vector<std::string>{"Now, saving sequence parameter data."});
        // The progress text numbers entries from 1 out of 128.
        EXPECT_EQ(core.platform.progressTexts.front(),
                  "Now, saving sequence parameter data.\nindex(1 / 128)");
        EXPECT_EQ(core.platform.progress.front(), 0);  // 1 * 100 / 128
        EXPECT_EQ(core.platform.progress.back(), 100);
    }
}

// The camera never answers, so the save ends after its first query with NoAnswer. The file already
// at the path is left as it was, one timeout box names the path, and the progress window is closed
// once.
TEST(SequenceFileWriter, ASilentCameraStopsTheSaveAtOnceAndKeepsTheEarlierFile) {
    txtest::SimCore core;
    core.silent = true;
    txtest::TempDir dir;
    const std::string path = dir.Write("seq.cam", "SQF1=1\n");
    tx::FileContext context = core.Context(0);
    EXPECT_EQ(tx::WriteSequenceFile(path, context), FileResult::NoAnswer);
    EXPECT_EQ(core.Sent(), std::vector<std::string>{"SQF1?"});
    EXPECT_EQ(txtest::ReadWhole(path), "SQF1=1\n");
    ASSERT_EQ(core.platform.boxes.size(), 1u);
    EXPECT_EQ(core.platform.boxes[0].text.rfind("No answer from Camera! (Timeout error)", 0), 0u);
    EXPECT_NE(core.platform.boxes[0].text.find(path), std::string::npos);
    EXPECT_EQ(core.platform.progressClosed, 1);
    EXPECT_EQ(core.recorder.changes.back(), false);  // the link shows offline
}

TEST(SequenceFileWriter, AStoppedSaveWritesNoFile) {
    txtest::SimCore core;
    // The platform reports a stop once 20 checks have passed; the 21 queries that go out pin how
    // many queries come before the stop.
    core.platform.stopAfterChecks = 20;
    txtest::TempDir dir;
    tx::FileContext context = core.Context(0);
    EXPECT_EQ(tx::WriteSequenceFile(dir.File("seq.cam"), context), FileResult::Stopped);
    EXPECT_EQ(core.Sent().size(), 21u);
    EXPECT_FALSE(std::filesystem::exists(dir.File("seq.cam")));
    // The folder is empty, so no partial or temporary file is left behind either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 0);
}

// Records the entry number of every AfterSequenceFileSent call, in order.
struct EntryHook : tx::FilePageHooks {
    void AfterSequenceFileSent(int entry) override { entries.push_back(entry); }
    std::vector<int> entries;
};

TEST(SequenceFileReader, SendsEachLineAsItStandsEachWithItsLineFeed) {
    txtest::SimCore core;
    EntryHook hook;
    tx::FileContext context = core.Context(0);
    tx::SequenceSendSummary summary;
    // The text mixes CR LF, LF and a last line without a line feed; each line is written with the
    // CR dropped and exactly one LF added.
    ASSERT_EQ(tx::ReadSequenceText("SQW1=640\r\nSQNI1=0\nSQF1=3", context, &hook, &summary),
              FileResult::Done);
    // The last line too: the camera would glue the next command to it.
    EXPECT_EQ(core.com.written, (std::vector<std::string>{"SQW1=640\n", "SQNI1=0\n", "SQF1=3\n"}));
    EXPECT_EQ(core.engine.SequenceField(1, 2), 640);
    EXPECT_EQ(core.engine.SequenceField(1, 0), 3);
    EXPECT_EQ(summary.completed, 2);
    EXPECT_EQ(summary.refused, 1);  // next index 0 is out of range; the reading went on
    // The hook fires once, with entry 1, not once per line.
    EXPECT_EQ(hook.entries, std::vector<int>{1});
    EXPECT_EQ(core.platform.progressMessages,
              std::vector<std::string>{"Now, reading sequence parameter data."});
    EXPECT_EQ(core.platform.progressTexts,
              (std::vector<std::string>{"Now, reading sequence parameter data.\n  (1 / 3)",
                                        "Now, reading sequence parameter data.\n  (2 / 3)",
                                        "Now, reading sequence parameter data.\n  (3 / 3)"}));
    // Progress is i * 100 / 3 for i = 0, 1 and 2, so with integer division the read shows 0, 33
    // and 66 and never 100.
    EXPECT_EQ(core.platform.progress, (std::vector<int>{0, 33, 66}));
}

TEST(SequenceFileReader, ALineTooLongForACommandIsRefusedWholeNotSentInPieces) {
    txtest::SimCore core;
    tx::FileContext context = core.Context(0);
    tx::SequenceSendSummary summary;
    const std::string file = "SQF1=2\nSQW1=" + std::string(300, '6') + "\nSQF2=4\n";
    ASSERT_EQ(tx::ReadSequenceText(file, context, nullptr, &summary), FileResult::Done);
    EXPECT_EQ(core.com.written, (std::vector<std::string>{"SQF1=2\n", "SQF2=4\n"}));
    EXPECT_EQ(summary.skipped, 1);
    ASSERT_EQ(core.platform.boxes.size(), 1u);
    EXPECT_EQ(core.platform.boxes[0].text,
              "(text)\n1 line(s) longer than 255 characters were not sent to the camera (the "
              "first is line 2).");
    EXPECT_EQ(core.platform.boxes[0].icon, tx::MsgIcon::Stop);
}

TEST(SequenceFileReader, AnEmptyFileSendsNothingAndStillShowsEntry1) {
    txtest::SimCore core;
    txtest::TempDir dir;
    EntryHook hook;
    tx::FileContext context = core.Context(0);
    // An empty file sends nothing but still calls the hook with entry 1 and closes its progress
    // window.
    ASSERT_EQ(tx::ReadSequenceFile(dir.Write("seq.cam", ""), context, &hook), FileResult::Done);
    EXPECT_TRUE(core.com.written.empty());
    EXPECT_EQ(hook.entries, std::vector<int>{1});
    EXPECT_EQ(core.platform.progressClosed, 1);

    // A missing file fails with CannotOpen before the hook is reached, so the hook's call count
    // stays at one.
    EXPECT_EQ(tx::ReadSequenceFile(dir.File("none.cam"), context, &hook), FileResult::CannotOpen);
    EXPECT_EQ(core.platform.boxes.back().caption, "File Open Error");
    EXPECT_EQ(hook.entries.size(), 1u);
}

}  // namespace
