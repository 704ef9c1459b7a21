// Camera settings files: the two writers' lines from a known database, and the reader against
// the simulated camera's engine, with what the camera received as the oracle.

#include <gtest/gtest.h>

#include <algorithm>

#include "camera/ReadPlan.h"
#include "files/core/SettingsFile.h"
#include "model/CommandTable.h"
#include "model/UnshownControls.h"
#include "model/UserAControls.h"
#include "support/SimCore.h"
#include "support/TempDir.h"

namespace {

using tx::FileResult;

// The parameter lines of an All Data file in factory mode, in order: '*' marks the factory
// rows, '+' the trigger-mode row that an exposure mode "OFF" leaves out. A '#' after a name
// stands for the second command of that name (BOF 565, PGRF 561, PGBF 562).
const char* const kAllDataParams[] = {
    "TI",      "TA",      "TO",      "PGDEV",   "PGL0",    "PGST0",   "PGEN0",   "PGRPT0",
    "PGCM0",   "PGSM0",   "ND0IN1",  "ND1IN1",  "ND0IN2",  "ND1IN2",  "PGIN0",   "PGINV0",
    "ND0INV1", "ND0INV2", "ND1INV1", "ND1INV2", "HB",      "VB",      "BA",      "OFL",
    "HTL",     "OFC",     "WTC",     "TAGM",    "AR",      "PE",      "+TM",     "EM",
    "FGA",     "AGC",     "AGCF",    "AGCGA",   "AGCGI",   "PGR",     "PGB",     "BL",
    "*BOF",    "BLR1",    "BLB1",    "ASC",     "ASCEA",   "ASCEI",   "TPN",     "BMW",
    "BMTHW",   "ALCS",    "ALCA",    "ALCLR",   "ALCLMR",  "ALCLML",  "ALCLL",   "ALCMLR",
    "ALCMLMR", "ALCMLML", "ALCMLL",  "ALCMHR",  "ALCMHMR", "ALCMHML", "ALCMHL",  "ALCHR",
    "ALCHMR",  "ALCHML",  "ALCHL",   "AWBA",    "AWBLR",   "AWBLMR",  "AWBLML",  "AWBLL",
    "AWBMLR",  "AWBMLMR", "AWBMLML", "AWBMLL",  "AWBMHR",  "AWBMHMR", "AWBMHML", "AWBMHL",
    "AWBHR",   "AWBHMR",  "AWBHML",  "AWBHL",   "VSM",     "CLCF",    "VPB",     "SQMD",
    "SQSM",    "SQSS",    "SQSL",    "BGOE",    "AWBSU",   "*BDRT",   "*FBMTHB", "*FBMTHW",
    "*BLFR1",  "*BLFB1",  "*BLF",    "*HKP",    "ABALL",   "SMRW1",   "SMRW2",   "SMRW3",
    "SMRW4",   "SMRH1",   "SMRH2",   "SMRH3",   "SMRH4",   "SMROX1",  "SMROX2",  "SMROX3",
    "SMROX4",  "SMROY1",  "SMROY2",  "SMROY3",  "SMROY4",  "SMROH1",  "SMROH2",  "SMROH3",
    "SMROH4",  "SMROV1",  "SMROV2",  "SMROV3",  "SMROV4",  "PLC",     "PLS",     "PIS",
    "PIP",     "PLSI",    "PLSA",    "PLSL",    "PIAT",    "PIPC",    "CSQI",    "CE0",
    "CE1",     "CE2",     "SDT",     "*FGAA",   "*FGAD",   "*PGRF#",  "*PGBF#",  "*PGGRF",
    "*PGGBF",  "*BOF#",   "*BLFR",   "*BLFB",   "*BLFGR",  "*BLFGB",
};

// Every row's value is its command id times ten plus three, so a line names its row.
void FillDatabase(tx::ParamDatabase& params) {
    // Rows are visited by index and written through their control id. Under the rule above,
    // command 56 would hold 563, so any value in a written line points back to one command.
    for (int i = 0; i < params.RowCount(); ++i) {
        const tx::ParamEntry& row = params.Row(i);
        params.SetDataValue(row.ctrlId, row.cmdId * 10 + 3);
    }
}

// Turns the marked table into the expected lines. Rows marked '*' are kept only in factory mode
// and rows marked '+' only with trigger mode; the mark is then stripped, and each value follows
// FillDatabase's rule. For "*BOF#" in factory mode the name is BOF, the id is moved on to the
// second BOF command, 565, and the line reads "BOF=5653".
std::vector<std::string> ExpectedParams(bool factory, bool triggerMode) {
    std::vector<std::string> lines;
    for (std::string name : kAllDataParams) {
        if (name[0] == '*' && !factory) {
            continue;
        }
        if (name[0] == '+' && !triggerMode) {
            continue;
        }
        if (name[0] == '*' || name[0] == '+') {
            name.erase(0, 1);
        }
        const bool second = name.back() == '#';
        if (second) {
            name.pop_back();
        }
        const auto& table = tx::CommandTable::Instance();
        // Lookup yields one id for a mnemonic; for a '#' row the loop below steps the id upward
        // until the table names that mnemonic again.
        int cmdId = table.Lookup(name);
        if (second) {
            while (table.Name(++cmdId) != name) {
            }
        }
        lines.push_back(name + "=" + std::to_string(cmdId * 10 + 3));
    }
    return lines;
}

// Takes head by value, so the caller's list is copied and tail is appended to the copy.
std::vector<std::string> Join(std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The leading EM=1 and TM=0 lines cannot come from the filled database, whose values all end in 3,
// so the writers produce them themselves. Only factory All Data adds the model line, read from the
// camera with "MD?". The Shipping Data case keeps the trigger-mode row even with exposure off, and
// leaves out the factory rows even in factory mode.
TEST(SettingsFileWriters, AllDataAndShippingDataHoldTheirRowsInTableOrder) {
    struct Case {
        const char* what;
        bool allData;
        int controlMode;
        bool exposureOff;
        std::vector<std::string> expected;
        std::vector<std::string> queries;
    };
    const Case cases[] = {
        {"All Data, user mode",
         true,
         0,
         false,
         Join({"EM=1", "TM=0"}, ExpectedParams(false, true)),
         {}},
        {"All Data, factory mode",
         true,
         1,
         false,
         Join({"MD00=TX-7340C-NRLX", "EM=1", "TM=0"}, ExpectedParams(true, true)),
         {"MD?"}},
        {"All Data, exposure mode OFF",
         true,
         0,
         true,
         Join({"EM=1", "TM=0"}, ExpectedParams(false, false)),
         {}},
        {"Shipping Data, factory mode, exposure mode OFF",
         false,
         1,
         true,
         Join({"EM=1", "TM=0"}, ExpectedParams(false, true)),
         {}},
    };
    for (const Case& c : cases) {
        txtest::SimCore core;
        txtest::TempDir dir;
        FillDatabase(core.params);
        tx::FileContext context = core.Context(c.controlMode);
        const std::string path = dir.File("a.cam");
        // Only WriteAllDataFile takes the exposure-off flag. The Shipping Data case never passes
        // it, and its expected lines keep the trigger-mode row.
        const FileResult result = c.allData ? tx::WriteAllDataFile(path, context, c.exposureOff)
                                            : tx::WriteShippingDataFile(path, context);
        ASSERT_EQ(result, FileResult::Done) << c.what;
        const std::vector<std::string> lines = txtest::FileLines(path);
        // Sizes are compared without stopping the test, then the lines are compared pairwise up to
        // the shorter length, so a missing or extra row is reported at the first line where the
        // two lists part.
        EXPECT_EQ(lines.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < std::min(lines.size(), c.expected.size()); ++i) {
            ASSERT_EQ(lines[i], c.expected[i]) << c.what << ", line " << i;
        }
        // The last line also ends with a line feed.
        EXPECT_EQ(txtest::ReadWhole(path).back(), '\n') << c.what;
        // The writers read the database rather than the camera; the only query any case expects is
        // the model read in factory All Data.
        EXPECT_EQ(core.Sent(), c.queries) << c.what;
        EXPECT_TRUE(core.platform.boxes.empty()) << c.what;
    }
}

// In factory mode this model still gets its "MD?" query, but no MD00 line is written, so the file
// begins at EM=1.
TEST(SettingsFileWriters, NoModelLineForAModelThatIsNeitherColourNorMonochrome) {
    txtest::SimCore core("TX-3860C-NRLX-AUX1");
    txtest::TempDir dir;
    tx::FileContext context = core.Context(1);
    ASSERT_EQ(tx::WriteAllDataFile(dir.File("a.cam"), context, false), FileResult::Done);
    EXPECT_EQ(txtest::FileLines(dir.File("a.cam")).front(), "EM=1");
    EXPECT_EQ(core.Sent(), std::vector<std::string>{"MD?"});
}

// An unopenable path gives CannotOpen before anything is sent. The box puts the path, a fixed
// sentence and the system's error text in parentheses on three lines.
TEST(SettingsFileWriters, AFolderThatDoesNotExistIsReported) {
    txtest::SimCore core;
    tx::FileContext context = core.Context(1);
    const std::string path = "/nonexistent-folder/a.cam";
    EXPECT_EQ(tx::WriteShippingDataFile(path, context), FileResult::CannotOpen);
    ASSERT_EQ(core.platform.boxes.size(), 1u);
    EXPECT_EQ(core.platform.boxes[0].text,
              path + "\nCouldn't open this file\n(No such file or directory)");
    EXPECT_EQ(core.platform.boxes[0].caption, "File Open Error");
    EXPECT_EQ(core.platform.boxes[0].icon, tx::MsgIcon::Exclamation);
    EXPECT_TRUE(core.Sent().empty());
}

// Records the page-side steps the reader asks for.
struct RecordingHooks : tx::FilePageHooks {
    void AfterExposureModeLine() override { calls.push_back("exposure mode"); }
    // Records the control id and the value the reader passes for an image-format line.
    void AfterImageFormatLine(int ctrlId, int value) override {
        calls.push_back("image format " + std::to_string(ctrlId) + " " + std::to_string(value));
    }
    void ShowDatabaseValues() override { calls.push_back("show"); }
    // The bool argument is ignored, so only the call and its place in the order are recorded.
    void AfterSettingsFileApplied(bool) override { calls.push_back("layout and rules"); }
    void AfterSequenceFileSent(int entry) override {
        calls.push_back("sequence entry " + std::to_string(entry));
    }
    std::vector<std::string> calls;
};

TEST(SettingsFileReader, SendsWhatTheModeAndModelAdmitInFileOrder) {
    txtest::SimCore core;  // a colour camera
    // Identifying the model first and then clearing the record of writes leaves only the file's
    // commands in the sent list.
    core.model.Identify();
    core.com.written.clear();
    // With its "PE=" prefix this line is 300 characters long.
    const std::string longLine = "PE=" + std::string(297, '7');
    const std::string file =
        "HB=2\n"           // a colour camera has no binning
        "BOF=12\n"         // factory-only, user mode
        "LS0=3\n"          // not a settings-file row
        "pe = 5000\r\n"    // blanks, letter case and CR LF do not matter
        "PE=6000\n"        // the same mnemonic again: sent again, the later value kept
        "FOO=1\n"          // unknown: skipped silently
        "no setting\n"     // unparsable
        "LUTSR=5\n"        // known, but bound to no row: the lookup's message
        + longLine + "\n"  // far too long for a command: skipped whole
        +
        "EM=2\n"                // exposure mode: the video send mode list follows
        "BA=1\n"                // bit allocation: the image format lists follow
        "LUTR=3,100\n"          // a table entry, sent as a pair
        "DVW=1.2.3.4\n"         // the device version, sent as its text
        "MD00=TX-7340M-NRLX\n"  // the model line is a factory action: not in user mode
        "BL=9";                 // no final line feed
    RecordingHooks hooks;
    tx::FileContext context = core.Context(0);
    tx::SettingsApplySummary summary;
    ASSERT_EQ(tx::ReadSettingsText(file, context, &hooks, &summary), FileResult::Done);

    // Only 7 of the 15 lines reach the camera, in file order. Both PE lines go out, and the
    // blank-padded lower-case one is normalised to "PE=5000".
    EXPECT_EQ(core.Sent(), (std::vector<std::string>{"PE=5000", "PE=6000", "EM=2", "BA=1",
                                                     "LUTR=3,100", "DVW=1.2.3.4", "BL=9"}));
    // The single box comes from the LUTSR line; every other skipped line is skipped without a
    // message.
    EXPECT_EQ(
        core.platform.BoxTexts(),
        std::vector<std::string>{"Unexpected error occurred in ToCtrlId(): Command id is 119"});
    EXPECT_EQ(core.params.GetDataValue(tx::userA::kExposureTime), 6000);
    EXPECT_EQ(core.params.GetPrevDataValue(tx::userA::kExposureTime), 6000);  // committed
    EXPECT_EQ(core.params.GetDataValue(tx::unshown::kBOF), 0);                // BOF untouched
    EXPECT_EQ(*core.engine.Value("PE"), 6000);
    // The model line is not sent in user mode, so the camera keeps its model and the file's model
    // is only reported in the summary.
    EXPECT_EQ(core.engine.Model(), "TX-7340C-NRLX");
    EXPECT_EQ(summary.otherModel, "TX-7340M-NRLX");
    // Every line is counted, so 7 completed and 8 skipped make up the 15.
    EXPECT_EQ(summary.lines, 15);
    EXPECT_EQ(summary.completed, 7);  // every line sent was completed
    EXPECT_EQ(summary.refused, 0);
    EXPECT_EQ(summary.skipped, 8);
    // The exposure-mode and image-format steps follow their lines in file order; showing the
    // database and the layout step come last.
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"exposure mode", "image format 1980 1", "show",
                                                     "layout and rules"}));
    EXPECT_EQ(core.platform.progressMessages,
              std::vector<std::string>{"Now, reading camera setting file."});
    // There is one progress step per line, at i * 100 / 15: step 1 is 6 and step 14 is 93.
    EXPECT_EQ(core.platform.progress.size(), 15u);
    EXPECT_EQ(core.platform.progress[1], 100 / 15);
    EXPECT_EQ(core.platform.progress[14], 14 * 100 / 15);
    EXPECT_EQ(core.platform.progressClosed, 1);
}

// Factory mode sends the factory-only BOF row. A refusal in the middle of the file neither stops
// the lines after it nor rolls back the database.
TEST(SettingsFileReader, FactoryModeSendsFactoryRowsAndRefusalsDoNotStopTheReading) {
    txtest::SimCore core;
    core.model.Identify();
    core.com.written.clear();
    tx::FileContext context = core.Context(1);
    tx::SettingsApplySummary summary;
    ASSERT_EQ(tx::ReadSettingsText("BOF=12\nPE=5\nBL=7\n", context, nullptr, &summary),
              FileResult::Done);
    EXPECT_EQ(core.Sent(), (std::vector<std::string>{"BOF=12", "PE=5", "BL=7"}));
    EXPECT_EQ(summary.completed, 2);
    EXPECT_EQ(summary.refused, 1);  // PE below the camera's minimum
    // The camera answered with its refusal, so the first refusal is not counted as silence.
    EXPECT_FALSE(summary.firstRefusalWasSilence);
    EXPECT_EQ(core.params.GetDataValue(tx::userA::kExposureTime), 5);  // kept all the same
    EXPECT_EQ(core.platform.boxes.size(), 1u);                         // the camera's refusal
}

// An empty file still opens and closes the progress window once and still calls the show and
// layout steps; no line-driven hook fires.
TEST(SettingsFileReader, AnEmptyFileOpensAndClosesTheProgressAndSendsNothing) {
    txtest::SimCore core;
    txtest::TempDir dir;
    RecordingHooks hooks;
    tx::FileContext context = core.Context(0);
    ASSERT_EQ(tx::ReadSettingsFile(dir.Write("empty.cam", ""), context, &hooks), FileResult::Done);
    EXPECT_TRUE(core.Sent().empty());
    EXPECT_EQ(core.platform.progressMessages.size(), 1u);
    EXPECT_EQ(core.platform.progressClosed, 1);
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"show", "layout and rules"}));
}

// When the file cannot be opened, only the open error appears: there is no progress window and no
// hook call.
TEST(SettingsFileReader, AFileThatCannotBeOpenedChangesNothing) {
    txtest::SimCore core;
    RecordingHooks hooks;
    tx::FileContext context = core.Context(0);
    EXPECT_EQ(tx::ReadSettingsFile("/nonexistent-folder/a.cam", context, &hooks),
              FileResult::CannotOpen);
    EXPECT_EQ(
        core.platform.BoxTexts(),
        std::vector<std::string>{
            "/nonexistent-folder/a.cam\nCouldn't open this file\n(No such file or directory)"});
    EXPECT_TRUE(core.platform.progressMessages.empty());
    EXPECT_TRUE(hooks.calls.empty());
}

TEST(SettingsFileReader, AStoppedTransferEndsAfterTheCurrentLine) {
    txtest::SimCore core;
    // The platform reports a stop after one check. The line under way when the stop is seen still
    // goes out, so two of the three lines are sent.
    core.platform.stopAfterChecks = 1;
    RecordingHooks hooks;
    tx::FileContext context = core.Context(0);
    tx::SettingsApplySummary summary;
    EXPECT_EQ(tx::ReadSettingsText("BL=1\nBL=2\nBL=3\n", context, &hooks, &summary),
              FileResult::Stopped);
    EXPECT_EQ(core.Sent(), (std::vector<std::string>{"BL=1", "BL=2"}));
    EXPECT_TRUE(summary.stopped);
    // What was applied is shown and committed all the same.
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"show", "layout and rules"}));
    // Black level's previous value is 2, from the second and last line sent.
    EXPECT_EQ(core.params.GetPrevDataValue(tx::userA::kBlackLevel), 2);
}

// A query line would go out as a write of 0, and so would a value that is not a number: such a
// line is not sent, and it is told with its number.
TEST(SettingsFileReader, LinesThatWouldWriteWhatTheFileDoesNotHoldAreNotSent) {
    txtest::SimCore core;
    core.model.Identify();
    core.com.written.clear();
    // Each pair is a line and the reason the reader must note for it; a null reason marks a line
    // that is sent.
    const std::pair<const char*, const char*> lines[] = {
        {"TI?", "a query, not a setting"},
        {"TA=abc", "the value is not a number"},
        {"PE=", "the value is not a number"},
        {"PE=12x", "the value is not a number"},
        {"PE=1,2", "the value is not a number"},
        {"PE=99999999999", "the value is not a number"},
        {"LUTR=a,1", "not two numbers"},
        {"BL=&H10", nullptr},  // hexadecimal as the camera writes it
        {"PE=+6000", nullptr},
    };
    std::string file;
    for (const auto& [line, reason] : lines) {
        file += std::string(line) + "\n";
    }
    std::vector<tx::LineNote> notes;
    tx::FileContext context = core.Context(0);
    // With a line-notes callback set, malformed lines arrive here and no box is shown.
    context.lineNotes = [&](const tx::LineNote& note) { notes.push_back(note); };
    tx::SettingsApplySummary summary;
    ASSERT_EQ(tx::ReadSettingsText(file, context, nullptr, &summary), FileResult::Done);
    // "&H10" is read as hexadecimal 16, and the leading plus sign is dropped.
    EXPECT_EQ(core.Sent(), (std::vector<std::string>{"BL=16", "PE=6000"}));
    // All seven bad lines count as refusals, and none of them as a silent camera.
    EXPECT_EQ(summary.refused, 7);
    EXPECT_EQ(summary.completed, 2);
    EXPECT_FALSE(summary.firstRefusalWasSilence);
    ASSERT_EQ(notes.size(), 7u);
    // Notes come one per bad line, in file order, carrying the line number counted from 1, the
    // line's text and its reason.
    for (std::size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(notes[i].kind, tx::LineNote::Kind::Malformed);
        EXPECT_EQ(notes[i].line, static_cast<int>(i) + 1);
        EXPECT_EQ(notes[i].text, lines[i].first);
        EXPECT_EQ(notes[i].reason, lines[i].second);
    }
    EXPECT_TRUE(core.platform.boxes.empty());
}

// Writing the model id turns the camera into another model: only factory mode does it.
TEST(SettingsFileReader, TheModelLineIsAFactoryAction) {
    // User mode never sends the model line: the same model is skipped quietly, and another model
    // is recorded in otherModel. Factory mode sends the line and then reads the model back with
    // "MD?".
    struct Case {
        int controlMode;
        const char* line;
        std::vector<std::string> sent;
        const char* otherModel;
    };
    const Case cases[] = {
        {0, "MD00=TX-7340C-NRLX", {}, ""},
        {0, "MD00=TX-3860M-NRLX", {}, "TX-3860M-NRLX"},
        {1, "MD00=TX-3860M-NRLX", {"MD00=TX-3860M-NRLX", "MD?"}, ""},
    };
    for (const Case& c : cases) {
        txtest::SimCore core;
        core.model.Identify();
        core.com.written.clear();
        tx::FileContext context = core.Context(c.controlMode);
        tx::SettingsApplySummary summary;
        ASSERT_EQ(tx::ReadSettingsText(c.line, context, nullptr, &summary), FileResult::Done);
        EXPECT_EQ(core.Sent(), c.sent) << c.line;
        EXPECT_EQ(summary.otherModel, c.otherModel) << c.line;
        // The model line counts as skipped exactly when nothing was sent.
        EXPECT_EQ(summary.skipped, c.sent.empty() ? 1 : 0) << c.line;
    }
}

// Every line the writers produce is applied by the reader in the same mode: nothing refused,
// no message, and only the lines of parameters the model lacks are left out.
TEST(SettingsFileReader, EveryLineTheWritersProduceIsAppliedByTheReader) {
    // Eight round trips: two models, user and factory mode, and All Data and Shipping Data.
    for (const char* model : {"TX-7340C-NRLX", "TX-7340M-NRLX"}) {
        for (int mode : {0, 1}) {
            for (bool allData : {true, false}) {
                txtest::SimCore core(model);
                core.model.Identify();
                // As every save does, the camera's values first.
                for (int row : tx::FullReadRows(core.params, core.model, mode == 1)) {
                    // Each row the full read covers is filled with the camera's answer; a failed
                    // query ends the test.
                    int value = 0;
                    ASSERT_TRUE(core.command.QueryValue(core.params.Row(row).cmdId, value, 2500));
                    core.params.SetDataValue(core.params.Row(row).ctrlId, value);
                }
                // All Data lines are built with the identified model's name for the model line;
                // Shipping Data needs only the database.
                const std::vector<std::string> lines =
                    allData ? tx::AllDataLines(core.params, mode, false, &core.model.modelName)
                            : tx::ShippingDataLines(core.params);
                std::string file;
                for (const std::string& line : lines) {
                    file += line + "\n";
                }
                core.com.written.clear();
                std::vector<tx::LineNote> notes;
                tx::FileContext context = core.Context(mode);
                context.lineNotes = [&](const tx::LineNote& note) { notes.push_back(note); };
                tx::SettingsApplySummary summary;
                ASSERT_EQ(tx::ReadSettingsText(file, context, nullptr, &summary), FileResult::Done);
                const std::string what = std::string(model) + (mode == 1 ? " factory" : " user") +
                                         (allData ? " All Data" : " Shipping Data");
                EXPECT_EQ(summary.refused, 0) << what;
                EXPECT_TRUE(summary.otherModel.empty()) << what;
                // The message indexes the first box, and gtest builds it only when the expectation
                // fails, which is exactly when a box exists.
                EXPECT_TRUE(core.platform.boxes.empty())
                    << what << ": " << core.platform.BoxTexts()[0];
                // Every noted line must be either the model line in user mode or a line naming a
                // parameter this model lacks.
                for (const tx::LineNote& note : notes) {
                    const bool modelLine = note.text.rfind("MD00=", 0) == 0 && mode == 0;
                    EXPECT_TRUE(modelLine || note.reason.find("not a parameter of this camera "
                                                              "model") != std::string::npos)
                        << what << ": line " << note.text << ": " << note.reason;
                }
                // Nothing is refused, so each written line is either completed or skipped.
                EXPECT_EQ(summary.completed + summary.skipped, static_cast<int>(lines.size()))
                    << what;
                // Both gains of the factory page, whose mnemonics name two commands each.
                const std::vector<std::string> sent = core.Sent();
                // PGRF and PGBF each name two commands; they must go out exactly when the factory
                // rows are in the file.
                const bool factoryRows = allData && mode == 1;
                for (const char* gain : {"PGRF=", "PGBF="}) {
                    EXPECT_EQ(
                        std::any_of(sent.begin(), sent.end(),
                                    [&](const std::string& s) { return s.rfind(gain, 0) == 0; }),
                        factoryRows)
                        << what << " " << gain;
                }
            }
        }
    }
}

}  // namespace
