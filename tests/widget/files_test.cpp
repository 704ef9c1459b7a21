// The file menu against the simulated camera: choosing the file, the question before a file is
// replaced, the folder the settings-file dialogs remember, and what goes over the wire.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <QAction>
#include <QLineEdit>
#include <cstdlib>
#include <filesystem>

#include "ToolHarness.h"
#include "app/qt/CCtrlToolDlg.h"
#include "engine/CameraEngine.h"
#include "engine/PtyServer.h"
#include "lut/qt/CLUTDlg.h"
#include "model/UserAControls.h"
#include "resources/MenuIds.h"
#include "settings/qt/QtSettingsStore.h"
#include "support/TempDir.h"
#include "ui/qt/CProgressBarDialog.h"
#include "ui/qt/ToolServices.h"

namespace {

using tx::CCtrlToolDlg;
using tx::MsgAnswer;
using tx::MsgIcon;
using txtest::HarnessOptions;
using txtest::ToolHarness;
using Lines = std::vector<std::string>;

namespace menu = tx::menu;

// Reads the remembered folder under "Camera File Path"; an absent key gives "", so a test can
// check that nothing was stored.
std::string StoredFolder(ToolHarness& harness) {
    return harness.Store().Read("Camera File Path").value_or("");
}

// In user mode, saving all data writes the whole database to the chosen file and then remembers
// that file's folder for the next settings-file dialog.
TEST(SettingsFileMenu, SaveAllDataWritesTheDatabaseAndRemembersTheFolder) {
    ToolHarness harness;
    // BL is set before the start, so the saved file must carry the camera's 21 and not a default.
    harness.Camera().Port().WithEngine([](txsim::CameraEngine& e) { e.SetValue("BL", 21); });
    CCtrlToolDlg& dialog = harness.Start();
    txtest::TempDir dir;
    // The prompter hands queued names to file dialogs in order, and it records each request it
    // receives.
    harness.prompter.files = {dir.File("all.cam")};
    harness.Mark();
    dialog.MenuCommand(menu::kSaveAllData)->trigger();

    ASSERT_EQ(harness.prompter.fileRequests.size(), 1u);
    const tx::FileRequest& request = harness.prompter.fileRequests[0];
    EXPECT_EQ(request.kind, tx::FileRequest::Kind::Save);
    EXPECT_EQ(request.filter, "Camera setting data (*.cam)");
    EXPECT_EQ(request.defaultSuffix, "cam");
    const Lines lines = txtest::FileLines(dir.File("all.cam"));
    // More than 100 lines shows that the whole database was written, not just a few rows.
    ASSERT_GT(lines.size(), 100u);
    // The file begins with the EM line and then the TM line, in that order.
    EXPECT_EQ(lines[0], "EM=1");
    EXPECT_EQ(lines[1], "TM=0");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "BL=21"), lines.end());
    EXPECT_TRUE(harness.ReceivedSinceMark().empty());  // user mode: no model query
    EXPECT_TRUE(harness.prompter.boxes.empty());
    EXPECT_EQ(StoredFolder(harness), dir.Path());

    // The next settings-file dialog starts there.
    harness.prompter.files.clear();  // cancelled
    // No name is queued, so the dialog returns nothing; the request is still recorded along with
    // the folder it starts in.
    dialog.MenuCommand(menu::kOpen)->trigger();
    ASSERT_EQ(harness.prompter.fileRequests.size(), 2u);
    EXPECT_EQ(harness.prompter.fileRequests[1].kind, tx::FileRequest::Kind::Open);
    EXPECT_EQ(harness.prompter.fileRequests[1].folder, dir.Path());
}

// Saving onto an existing file asks Yes/No first; No leaves the file and the remembered folder
// untouched, and Yes replaces the file.
TEST(SettingsFileMenu, AnExistingFileIsReplacedOnlyAfterYes) {
    ToolHarness harness;
    CCtrlToolDlg& dialog = harness.Start();
    txtest::TempDir dir;
    // Write creates the file with the given content and returns its path.
    const std::string path = dir.Write("ship.cam", "earlier\n");
    // Each of the two saves takes one name and one answer: No for the first, Yes for the second.
    harness.prompter.files = {path, path};
    harness.prompter.answers = {MsgAnswer::No, MsgAnswer::Yes};

    dialog.MenuCommand(menu::kSaveShippingData)->trigger();
    EXPECT_EQ(txtest::ReadWhole(path), "earlier\n");
    ASSERT_EQ(harness.prompter.boxes.size(), 1u);
    EXPECT_EQ(harness.prompter.boxes[0].text,
              path + "\nThis file already exists.\nReplace existing file?");
    EXPECT_EQ(harness.prompter.boxes[0].icon, MsgIcon::Question);
    EXPECT_EQ(harness.prompter.boxes[0].buttons, tx::MsgButtons::YesNo);
    EXPECT_TRUE(StoredFolder(harness).empty());  // the save ended before the file

    // The same path with Yes: the file is replaced, and the new file starts with the EM line.
    dialog.MenuCommand(menu::kSaveShippingData)->trigger();
    EXPECT_EQ(txtest::FileLines(path).front(), "EM=1");
    // Only the second question was added; the replacing save shows no other message.
    EXPECT_EQ(harness.prompter.boxes.size(), 2u);
}

// In factory mode the all-data file begins with a model line, which is obtained by querying the
// camera first.
TEST(SettingsFileMenu, AllDataInFactoryModeStartsWithTheModelLine) {
    HarnessOptions options;
    options.controlMode = 1;
    ToolHarness harness(options);
    CCtrlToolDlg& dialog = harness.Start();
    txtest::TempDir dir;
    harness.prompter.files = {dir.File("factory.cam")};
    harness.Mark();
    dialog.MenuCommand(menu::kSaveAllData)->trigger();
    // The model query is the only line the save sends.
    EXPECT_EQ(harness.ReceivedSinceMark(), (Lines{"MD?"}));
    const Lines lines = txtest::FileLines(dir.File("factory.cam"));
    ASSERT_GE(lines.size(), 3u);
    // The model line comes first and carries the model the camera reported, followed by the same
    // EM and TM lines as a user-mode file.
    EXPECT_EQ((Lines{lines[0], lines[1], lines[2]}), (Lines{"MD00=TX-7340C-NRLX", "EM=1", "TM=0"}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "BDRT=0"), lines.end());
}

// Opening a file sends only the rows that the current mode and the camera's model accept, shows
// the written values in the fields, and reports the malformed lines together with the mismatched
// model in a single box.
TEST(SettingsFileMenu, OpenSendsWhatTheModeAndModelAdmitAndShowsTheValues) {
    ToolHarness harness;  // a colour camera, user mode
    CCtrlToolDlg& dialog = harness.Start();
    txtest::TempDir dir;
    const std::string file =
        "HB=2\n"     // no binning on a colour camera
        "BL=17\n"    //
        "BOF=5\n"    // factory-only
        "LS0=3\n"    // not a settings-file row
        "TI?\n"      // a query: no write of 0
        "FGA=400\n"  //
        "TA=abc\n"   // no number: no write of 0
        "PE=5000\n"  // the same mnemonic twice: both sent
        "PE=6000\n" +
        std::string(300, '7') + "\n" +  // no command: skipped whole
        "MD00=TX-7340M-NRLX\n";         // the model line is a factory action
    const std::string path = dir.Write("some.cam", file);
    harness.prompter.files = {path};
    harness.Mark();
    dialog.MenuCommand(menu::kOpen)->trigger();

    // Only these four lines of the file reach the camera, in file order; both PE lines go out, and
    // the later one, 6000, is the value the field shows.
    const Lines expected = {"BL=17", "FGA=400", "PE=5000", "PE=6000"};
    const Lines sent = harness.ReceivedSinceMark();
    // The page may refresh after the load, so only the first four lines sent are compared.
    ASSERT_GE(sent.size(), expected.size());
    EXPECT_EQ(Lines(sent.begin(), sent.begin() + 4), expected);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "MD00=TX-7340M-NRLX"), 0);
    EXPECT_EQ(harness.Control<QLineEdit>(tx::userA::kBlackLevel)->text(), QStringLiteral("17"));
    EXPECT_EQ(harness.Control<QLineEdit>(tx::userA::kExposureTime)->text(), QStringLiteral("6000"));
    EXPECT_EQ(harness.CameraValue("BL"), 17);
    // The engine keeps the model it started with, because the model line was withheld.
    harness.Camera().Port().WithEngine(
        [](txsim::CameraEngine& e) { EXPECT_EQ(e.Model(), "TX-7340C-NRLX"); });
    // One message at the end names the lines the file got wrong and the model it names.
    ASSERT_EQ(harness.prompter.boxes.size(), 1u);
    // The box lists, by 1-based line number, only the query and the non-number line; lines left
    // out for the mode, for a missing row or for having no command are dropped without being
    // mentioned.
    EXPECT_EQ(harness.prompter.boxes[0].text,
              path +
                  "\nThese lines were not sent to the camera:"
                  "\nline 5 \"TI?\": a query, not a setting"
                  "\nline 7 \"TA=abc\": the value is not a number"
                  "\nThe file names the model TX-7340M-NRLX, the camera is a TX-7340C-NRLX. The "
                  "model line was not sent: only factory mode writes the model id.");
    EXPECT_EQ(harness.prompter.boxes[0].icon, MsgIcon::Stop);
    // The dialog is enabled again once the load has finished.
    EXPECT_TRUE(dialog.isEnabled());
    EXPECT_EQ(StoredFolder(harness), dir.Path());
}

// An empty file sends nothing; the progress dialog gets one position, 100, and is closed again
// right away.
TEST(SettingsFileMenu, AnEmptyFileSendsNothing) {
    ToolHarness harness;
    CCtrlToolDlg& dialog = harness.Start();
    txtest::TempDir dir;
    harness.prompter.files = {dir.Write("empty.cam", "")};
    std::vector<int> positions;
    // Records every position set on the shared progress dialog during the open.
    QObject::connect(&harness.Services().platform.Progress(), &tx::CProgressBarDialog::positionSet,
                     [&](int position) { positions.push_back(position); });
    harness.Mark();
    dialog.MenuCommand(menu::kOpen)->trigger();
    EXPECT_TRUE(harness.ReceivedSinceMark().empty());
    EXPECT_EQ(positions, std::vector<int>{100});  // opened, and closed at once
    EXPECT_FALSE(harness.Services().platform.Progress().IsOpen());
    EXPECT_TRUE(dialog.isEnabled());
}

// A file that cannot be opened gives a "File Open Error" box and sends nothing, but its folder is
// still remembered.
TEST(SettingsFileMenu, AFailedOpenStillRemembersTheFolder) {
    ToolHarness harness;
    CCtrlToolDlg& dialog = harness.Start();
    txtest::TempDir dir;
    // File() only builds a path inside the temporary folder, so this file does not exist.
    harness.prompter.files = {dir.File("gone.cam")};
    harness.Mark();
    dialog.MenuCommand(menu::kOpen)->trigger();
    EXPECT_TRUE(harness.ReceivedSinceMark().empty());
    ASSERT_EQ(harness.prompter.boxes.size(), 1u);
    EXPECT_EQ(harness.prompter.boxes[0].caption, "File Open Error");
    // rfind with position 0 equals 0 only when the text starts with the path and the "Couldn't
    // open" line; whatever reason follows is left unchecked.
    EXPECT_EQ(
        harness.prompter.boxes[0].text.rfind(dir.File("gone.cam") + "\nCouldn't open this file", 0),
        0u);
    EXPECT_EQ(StoredFolder(harness), dir.Path());
}

// A file the tool saved is applied by the command-line tool to a second simulated camera, and
// every row found on both cameras must then hold the same value.
TEST(SettingsFileMenu, AFileSavedByTheToolIsAppliedByCamCtlToASecondCamera) {
    ToolHarness harness;
    harness.Camera().Port().WithEngine([](txsim::CameraEngine& e) {
        e.SetValue("BL", 31);
        e.SetValue("PGR", 2500);
        e.SetValue("SMRH2", 600);
    });
    CCtrlToolDlg& dialog = harness.Start();
    txtest::TempDir dir;
    harness.prompter.files = {dir.File("all.cam")};
    dialog.MenuCommand(menu::kSaveAllData)->trigger();

    txsim::PtyServer second{txsim::PortOptions{}};
    // The command-line tool gets its own config folder inside the temporary folder and the second
    // camera's pty as its device; its stderr is thrown away.
    const std::string command = "XDG_CONFIG_HOME='" + dir.File("config") +
                                "' " TX_BIN_DIR "/tx-camctl --device " + second.SlavePath() +
                                " apply '" + dir.File("all.cam") + "' 2>/dev/null";
    // std::system returns a wait status; WIFEXITED rules out an end by signal before WEXITSTATUS
    // is read.
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    int compared = 0;
    for (const std::string& line : txtest::FileLines(dir.File("all.cam"))) {
        // The row name is the text before '='; a line without '=' makes find return npos, so
        // substr takes the whole line.
        const std::string name = line.substr(0, line.find('='));
        if (name == "HB" || name == "VB") {
            continue;  // a colour camera has no binning
        }
        std::optional<std::int32_t> there;
        second.Port().WithEngine([&](txsim::CameraEngine& e) { there = e.Value(name); });
        EXPECT_EQ(there, harness.CameraValue(name)) << name;
        ++compared;
    }
    // More than 100 compared rows shows that most of the file was checked, not only a few rows.
    EXPECT_GT(compared, 100);
}

// Saving a sequence queries every entry field once and writes one line per query; opening a
// sequence file sends its lines as they are.
TEST(SequenceFileMenu, SaveAsksEveryEntryAndOpenSendsTheLines) {
    ToolHarness harness;
    // Handle feeds the engine a command as if it came over the wire, so one sequence field is set
    // before the start.
    harness.Camera().Port().WithEngine([](txsim::CameraEngine& e) { e.Handle("SQW7=1200"); });
    CCtrlToolDlg& dialog = harness.Start();
    txtest::TempDir dir;
    harness.prompter.files = {dir.File("seq.cam")};
    harness.Mark();
    dialog.MenuCommand(menu::kSaveSequence)->trigger();

    ASSERT_EQ(harness.prompter.fileRequests.size(), 1u);
    // The save dialog is offered "seq.cam" as the file name.
    EXPECT_EQ(harness.prompter.fileRequests[0].fileName, "seq.cam");
    const Lines lines = txtest::FileLines(dir.File("seq.cam"));
    // The file has as many lines as queries were sent, from the first entry's SQF to entry 128's
    // SQPGB.
    EXPECT_EQ(lines.size(), 1536u);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SQW7=1200"), lines.end());
    const Lines asked = harness.ReceivedSinceMark();
    ASSERT_EQ(asked.size(), 1536u);
    EXPECT_EQ(asked.front(), "SQF1?");
    EXPECT_EQ(asked.back(), "SQPGB128?");
    // After a successful sequence save the settings-file folder key is still empty.
    EXPECT_TRUE(StoredFolder(harness).empty());  // sequence files remember no folder

    // The second file writes two fields of entry 3.
    harness.prompter.files = {dir.Write("two.cam", "SQW3=640\nSQF3=9\n")};
    harness.Mark();
    dialog.MenuCommand(menu::kOpenSequence)->trigger();
    const Lines sent = harness.ReceivedSinceMark();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ((Lines{sent[0], sent[1]}), (Lines{"SQW3=640", "SQF3=9"}));
    harness.Camera().Port().WithEngine([](txsim::CameraEngine& e) {
        // SequenceField(3, 2) holds the value SQW3 wrote and SequenceField(3, 0) the value SQF3
        // wrote.
        EXPECT_EQ(e.SequenceField(3, 2), 640);
        EXPECT_EQ(e.SequenceField(3, 0), 9);
    });
    EXPECT_TRUE(harness.prompter.boxes.empty());
}

// The file dialogs open regular files only: a FIFO, a device or a folder is refused at once
// with a message, and nothing is sent.
TEST(FileMenus, OnlyRegularFilesAreOpened) {
    ToolHarness harness;
    CCtrlToolDlg& dialog = harness.Start();
    txtest::TempDir dir;
    // Opening a FIFO for reading blocks until some writer opens it, and this test has no writer.
    ASSERT_EQ(::mkfifo(dir.File("fifo.cam").c_str(), 0600), 0);
    // The reason text shows that the link is followed to /dev/zero, a character device that would
    // never reach end of file if read.
    std::filesystem::create_symlink("/dev/zero", dir.File("zero.cam"));
    // A folder gives the system's own error text, unlike the two type messages above.
    std::filesystem::create_directories(dir.File("folder.cam"));
    const std::pair<std::string, const char*> inputs[] = {
        {dir.File("fifo.cam"), "(a FIFO (named pipe), not a regular file)"},
        {dir.File("zero.cam"), "(a character device, not a regular file)"},
        {dir.File("folder.cam"), "(Is a directory)"},
    };
    // Every one of the three open menus is tried with each of the three paths: nine cases.
    const int menus[] = {menu::kOpen, menu::kOpenSequence, menu::kOpenLutFile};
    for (int command : menus) {
        for (const auto& [path, reason] : inputs) {
            harness.prompter.boxes.clear();
            harness.prompter.files = {path};
            harness.Mark();
            dialog.MenuCommand(command)->trigger();
            ASSERT_EQ(harness.prompter.boxes.size(), 1u) << command << " " << path;
            EXPECT_EQ(harness.prompter.boxes[0].text, path + "\nCouldn't open this file\n" + reason)
                << command;
            EXPECT_TRUE(harness.ReceivedSinceMark().empty()) << command << " " << path;
        }
    }
    // A LUT file that could not be read leaves the editors in their mode.
    EXPECT_EQ(dialog.LutEditor(0)->Mode(), tx::CLUTDlg::kEditMode);
}

// A save whose file cannot be written asks the camera nothing.
TEST(FileMenus, ASaveIntoAFolderThatIsGoneAsksTheCameraNothing) {
    HarnessOptions options;
    options.controlMode = 1;  // All Data would first ask for the model
    ToolHarness harness(options);
    CCtrlToolDlg& dialog = harness.Start();
    txtest::TempDir dir;
    for (int command : {menu::kSaveAllData, menu::kSaveSequence, menu::kSaveLutFile}) {
        harness.prompter.boxes.clear();
        // The folder "gone" was never created, so the file cannot be created inside it.
        harness.prompter.files = {dir.File("gone/file")};
        harness.Mark();
        dialog.MenuCommand(command)->trigger();
        // Not even the factory model query goes out, so the file is opened before the camera is
        // asked anything.
        EXPECT_TRUE(harness.ReceivedSinceMark().empty()) << command;
        ASSERT_EQ(harness.prompter.boxes.size(), 1u) << command;
        EXPECT_EQ(harness.prompter.boxes[0].text,
                  dir.File("gone/file") + "\nCouldn't open this file\n(No such file or directory)");
    }
}

// The last line of a sequence file goes out with its line end: the page's refresh after the
// load is not glued to it.
TEST(SequenceFileMenu, TheLastLineIsNotGluedToTheNextCommand) {
    ToolHarness harness;
    CCtrlToolDlg& dialog = harness.Start();
    txtest::TempDir dir;
    // The last line has no line end in the file itself.
    harness.prompter.files = {dir.Write("two.cam", "SQW1=640\nSQH1=480")};
    harness.Mark();
    dialog.MenuCommand(menu::kOpenSequence)->trigger();
    const Lines sent = harness.ReceivedSinceMark();
    // At least three lines: the file's two plus the page's refresh that follows the load.
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ((Lines{sent[0], sent[1]}), (Lines{"SQW1=640", "SQH1=480"}));
    EXPECT_TRUE(harness.prompter.boxes.empty()) << harness.prompter.Texts()[0];
    harness.Camera().Port().WithEngine(
        [](txsim::CameraEngine& e) { EXPECT_EQ(e.SequenceField(1, 3), 480); });
}

// The factory mode's own "All Data" file, with the factory gains whose mnemonics name two
// commands, is read back without a message.
TEST(SettingsFileMenu, AFactoryFileIsReadBackInFactoryMode) {
    HarnessOptions options;
    options.controlMode = 1;
    ToolHarness harness(options);
    harness.Camera().Port().WithEngine([](txsim::CameraEngine& e) {
        // Non-zero values are set before the start, so the saved file holds them.
        e.SetValue("PGRF", 1500);
        e.SetValue("PGBF", -700);
    });
    CCtrlToolDlg& dialog = harness.Start();
    txtest::TempDir dir;
    harness.prompter.files = {dir.File("factory.cam")};
    dialog.MenuCommand(menu::kSaveAllData)->trigger();
    // The values are zeroed after the save, so only the load can bring 1500 and -700 back.
    harness.Camera().Port().WithEngine([](txsim::CameraEngine& e) {
        e.SetValue("PGRF", 0);
        e.SetValue("PGBF", 0);
    });
    harness.prompter.files = {dir.File("factory.cam")};
    harness.Mark();
    dialog.MenuCommand(menu::kOpen)->trigger();
    // Texts()[0] is evaluated only if the check fails, that is only when a box exists.
    EXPECT_TRUE(harness.prompter.boxes.empty()) << harness.prompter.Texts()[0];
    const Lines sent = harness.ReceivedSinceMark();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "PGRF=1500"), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), "PGBF=-700"), sent.end());
    EXPECT_EQ(harness.CameraValue("PGRF"), 1500);
    EXPECT_EQ(harness.CameraValue("PGBF"), -700);
}

}  // namespace
