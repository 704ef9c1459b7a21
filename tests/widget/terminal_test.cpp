// The terminal against the simulated camera on a pseudo-terminal: what it sends, its
// time-stamped log, the replay of a file, saving the log, and the history of typed lines.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFontDatabase>
#include <QListView>
#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <fstream>
#include <sstream>

#include "ToolHarness.h"
#include "app/qt/CCtrlToolDlg.h"
#include "dialogs/CTerminalDialog.h"
#include "resources/TerminalControls.h"
#include "resources/qt/TemplateBuilder.h"
#include "settings/SettingsRegistry.h"
#include "support/Numbered.h"
#include "ui/qt/LineListModel.h"
#include "ui/qt/ToolServices.h"

namespace {

using tx::CTerminalDialog;
using txtest::ToolHarness;
using Lines = std::vector<std::string>;

// 10:07:05.042 UTC.
std::chrono::system_clock::time_point TenSevenFive() {
    using namespace std::chrono;
    // The log stamps expected throughout, "07:05:042", are this instant's minutes, seconds and
    // milliseconds with the hour left off, and every line logged under this clock carries that
    // same stamp.
    return sys_days{year{2024} / 3 / 9} + hours{10} + minutes{7} + seconds{5} + milliseconds{42};
}

// Reads the whole file in binary mode, so a saved log is compared byte for byte with its '\n'
// endings untouched.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// Each test gets a started harness and the tool's terminal dialog on the fixed clock with an
// emptied log. dir_ is the settings folder, where scripts and saved logs are written.
class Terminal : public ::testing::Test {
  protected:
    void SetUp() override {
        harness_.Start();
        terminal_ = harness_.Dialog().TerminalDialog();
        ASSERT_NE(terminal_, nullptr);
        // The clock is set before anything more is logged. OnClear then drops what startup logged,
        // so Line(0), Count() and a saved file hold only the test's own lines.
        terminal_->SetWallClock(TenSevenFive);
        terminal_->OnClear();
        dir_ = harness_.settingsDir.toStdString();
    }

    // Finds the button by the object name built from its control id and clicks it, which runs its
    // handler at once, as a user's click would.
    void Click(int id) {
        auto* button = terminal_->findChild<QPushButton*>(tx::ControlObjectName(id));
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }

    // The field is cleared first because a send keeps its line in the field, and the typed keys
    // would otherwise be appended to it. Return is what sends.
    void Type(const QString& text) {
        QLineEdit* field = terminal_->CommandField();
        field->clear();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    ToolHarness harness_;
    CTerminalDialog* terminal_ = nullptr;
    std::string dir_;
};

TEST_F(Terminal, EnterWithAnEmptyFieldSendsCrLfAloneAndLogsItStamped) {
    terminal_->ShowTerminal();
    // WaitForReceived waits for the camera's total count to reach before + n, while Mark bounds
    // what ReceivedSinceMark returns.
    const std::size_t before = harness_.Received().size();
    harness_.Mark();
    Type(QString());

    harness_.WaitForReceived(before + 1);
    EXPECT_EQ(harness_.ReceivedSinceMark(), Lines{""});
    ASSERT_GE(terminal_->LogModel().Count(), 1u);
    // Line(0) is the newest line, and the empty send is logged as "Tx: " with nothing after it.
    EXPECT_EQ(terminal_->LogModel().Line(0), "07:05:042  Tx: ");
    EXPECT_EQ(terminal_->CommandField()->text(), QString());
}

TEST_F(Terminal, SendKeepsTheLineAndUpDownWalkTheHistory) {
    terminal_->ShowTerminal();
    const std::size_t before = harness_.Received().size();
    harness_.Mark();
    Type(QStringLiteral("PE?"));
    Type(QStringLiteral("TI?"));
    Type(QStringLiteral("TI?"));
    harness_.WaitForReceived(before + 3);
    EXPECT_EQ(harness_.ReceivedSinceMark(), (Lines{"PE?", "TI?", "TI?"}));
    EXPECT_EQ(terminal_->CommandText(), "TI?");

    QLineEdit* field = terminal_->CommandField();
    EXPECT_EQ(field->text(), QStringLiteral("TI?"));
    // A draft typed before browsing is given back once Down walks past the newest history entry.
    field->setText(QStringLiteral("draft"));
    const auto key = [field](Qt::Key k) {
        QTest::keyClick(field, k);
        return field->text().toStdString();
    };
    EXPECT_EQ(key(Qt::Key_Up), "TI?");
    EXPECT_EQ(key(Qt::Key_Up), "PE?");  // the repeated line is there once
    // Up at the oldest entry stays there.
    EXPECT_EQ(key(Qt::Key_Up), "PE?");
    EXPECT_EQ(key(Qt::Key_Down), "TI?");
    EXPECT_EQ(key(Qt::Key_Down), "draft");
}

// The script mixes a CRLF ending, an LF ending and a last line with no ending, plus one 1503-byte
// line. Each must reach the camera as exactly one line.
TEST_F(Terminal, ReplaySendsEveryLineWholeWithAPauseAfterEach) {
    const std::string longLine = "UD=" + std::string(1500, 'A');
    const std::string script = dir_ + "/script.txt";
    std::ofstream(script, std::ios::binary) << "PE?\r\nTI?\n" << longLine << "\nVN?";
    harness_.prompter.files = {script};
    // Startup's sleeps are dropped so only the replay's pauses are compared.
    harness_.clock.sleeps.clear();
    const std::size_t before = harness_.Received().size();
    harness_.Mark();
    Click(tx::terminal::kRead);

    harness_.WaitForReceived(before + 4);
    EXPECT_EQ(harness_.ReceivedSinceMark(), (Lines{"PE?", "TI?", longLine, "VN?"}));
    // Each 50 ms pause is slept in slices, with the windows' turns between them.
    const std::vector<std::uint32_t> pause = {20, 20, 10};
    std::vector<std::uint32_t> pauses;
    for (int line = 0; line < 4; ++line) {
        pauses.insert(pauses.end(), pause.begin(), pause.end());
    }
    EXPECT_EQ(harness_.clock.sleeps, pauses);
    const Lines log = terminal_->Log();
    // Log() lines are matched without the "07:05:042  " stamp that LogModel().Line shows.
    for (const char* sent : {"Tx: PE?", "Tx: TI?", "Tx: VN?"}) {
        EXPECT_NE(std::find(log.begin(), log.end(), sent), log.end()) << sent;
    }
    EXPECT_EQ(terminal_->CommandField()->text(), QStringLiteral("VN?"));
    EXPECT_TRUE(harness_.prompter.boxes.empty());
}

// A replay sends the file's bytes as they are, also those that are not valid UTF-8, which the
// command field cannot hold.
TEST_F(Terminal, ReplaySendsTheFilesBytesAsTheyAre) {
    const std::string script = dir_ + "/bytes.txt";
    // The file's three leading bytes are not sent, and a lone CR ends a line as CRLF does. The
    // remaining bytes arrive unchanged.
    std::ofstream(script, std::ios::binary) << "\xEF\xBB\xBFUD=caf\xE9\rUD=\xFF\xFE\r\n";
    harness_.prompter.files = {script};
    const std::size_t before = harness_.Received().size();
    harness_.Mark();
    Click(tx::terminal::kRead);
    harness_.WaitForReceived(before + 2);
    EXPECT_EQ(harness_.ReceivedSinceMark(), (Lines{"UD=caf\xE9", "UD=\xFF\xFE"}));
    EXPECT_TRUE(harness_.prompter.boxes.empty());

    // A FIFO is no file to replay: refused at once.
    const std::string fifo = dir_ + "/fifo.txt";
    // mkfifo returns 0 on success, and the fatal assert ends the test if the pipe cannot be made.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    harness_.prompter.files = {fifo};
    harness_.Mark();
    Click(tx::terminal::kRead);
    EXPECT_TRUE(harness_.ReceivedSinceMark().empty());
    ASSERT_EQ(harness_.prompter.boxes.size(), 1u);
    // The box text is the path, a fixed line, then the reason, here taken from the file's type.
    EXPECT_EQ(harness_.prompter.boxes[0].text,
              fifo + "\nCouldn't open this file\na FIFO (named pipe), not a regular file");
}

TEST_F(Terminal, AReplayFileThatCannotBeOpenedSaysSo) {
    const std::string missing = dir_ + "/no-such-script.txt";
    harness_.prompter.files = {missing};
    harness_.Mark();
    Click(tx::terminal::kRead);

    EXPECT_TRUE(harness_.ReceivedSinceMark().empty());
    ASSERT_EQ(harness_.prompter.boxes.size(), 1u);
    // The last line is the system's text for the failed open, here a missing file.
    EXPECT_EQ(harness_.prompter.boxes[0].text,
              missing + "\nCouldn't open this file\nNo such file or directory");
    EXPECT_EQ(harness_.prompter.boxes[0].caption, "File Open Error");
}

// Line(0) is the newest, so the file lists two before one. The done message is logged after the
// write and is not in the file.
TEST_F(Terminal, SaveWritesTheNewestLineFirstAndRemembersTheFolder) {
    terminal_->AddLog("one");
    terminal_->AddLog("two");
    const std::string path = dir_ + "/terminal.csv";
    harness_.prompter.files = {path};
    Click(tx::terminal::kSave);

    EXPECT_EQ(Slurp(path), "07:05:042  two\n07:05:042  one\n");
    EXPECT_EQ(terminal_->LogModel().Line(0), "07:05:042  Writing file has been done !");
    ASSERT_EQ(harness_.prompter.fileRequests.size(), 1u);
    const tx::FileRequest& request = harness_.prompter.fileRequests[0];
    EXPECT_EQ(request.kind, tx::FileRequest::Kind::Save);
    EXPECT_EQ(request.filter, "CSV file (*.csv)");
    // The filter names CSV while the default suffix is "cam", and both are checked exactly as the
    // dialog passes them.
    EXPECT_EQ(request.defaultSuffix, "cam");
    std::string folder;
    // The folder of the chosen path is stored under kCommandLogFilePath, here dir_.
    EXPECT_TRUE(harness_.Services().core.settings.ReadFolder(tx::kCommandLogFilePath, folder));
    EXPECT_EQ(folder, dir_);

    // The next save starts there, and replacing the file needs a Yes.
    harness_.prompter.files = {path};
    // The queued No answers the replace question, so the file must keep its first contents.
    harness_.prompter.answers = {tx::MsgAnswer::No};
    Click(tx::terminal::kSave);
    EXPECT_EQ(harness_.prompter.fileRequests.back().folder, dir_);
    ASSERT_EQ(harness_.prompter.boxes.size(), 1u);
    EXPECT_EQ(harness_.prompter.boxes[0].text,
              path + "\nThis file already exists.\nReplace existing file?");
    EXPECT_EQ(harness_.prompter.boxes[0].icon, tx::MsgIcon::Question);
    EXPECT_EQ(Slurp(path), "07:05:042  two\n07:05:042  one\n");
}

TEST_F(Terminal, ASaveThatFailsNamesTheFileAndTheReason) {
    terminal_->AddLog("kept");
    const std::string path = dir_ + "/missing-folder/terminal.csv";
    harness_.prompter.files = {path};
    Click(tx::terminal::kSave);
    ASSERT_EQ(harness_.prompter.boxes.size(), 1u);
    // On a failed open the box names the path and the system's reason with the Stop icon. The log
    // gains no done line, so Line(0) is still the test's own.
    EXPECT_EQ(harness_.prompter.boxes[0].text,
              "File open error !\n" + path + ": No such file or directory");
    EXPECT_EQ(harness_.prompter.boxes[0].icon, tx::MsgIcon::Stop);
    EXPECT_EQ(terminal_->LogModel().Line(0), "07:05:042  kept");
}

TEST_F(Terminal, TheLogKeepsItsNewest32786LinesInAModelBasedFixedWidthView) {
    // total = kMaxLogLines + 14. With the cap at 32786 that is 32800 lines, L0 to L32799. The 14
    // oldest, L0 to L13, are dropped, leaving L32799 newest and L14 oldest.
    const std::size_t total = CTerminalDialog::kMaxLogLines + 14;
    for (std::size_t i = 0; i < total; ++i) {
        terminal_->AddLog(txtest::Numbered("L", i));
    }
    const tx::LineListModel& log = terminal_->LogModel();
    EXPECT_EQ(log.Count(), 32786u);
    // The view hears of the newest lines a moment later, all at once.
    EXPECT_TRUE(ToolHarness::ProcessEventsUntil([&] { return log.Waiting() == 0; }, 2000));
    EXPECT_EQ(log.rowCount(), 32786);
    EXPECT_EQ(log.Line(0), "07:05:042  L" + std::to_string(total - 1));
    EXPECT_EQ(log.Line(log.Count() - 1), "07:05:042  L14");

    QListView* view = terminal_->LogView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->model(), &log);
    EXPECT_EQ(view->objectName(), tx::ControlObjectName(tx::terminal::kLog));
    // The view must use the system's fixed-width font, so the stamps line up.
    EXPECT_EQ(view->font(), QFontDatabase::systemFont(QFontDatabase::FixedFont));

    Click(tx::terminal::kClear);
    EXPECT_EQ(log.Count(), 0u);
}

// A full log is told of a burst of lines once, not line by line: each telling lays the view out
// anew, and it would cost a full list many times what it costs an empty one.
TEST_F(Terminal, AFullLogHearsOfABurstOfLinesAtOnce) {
    // The log is filled to its cap and its pending notices are drained before the spies start, so
    // only the burst's notices are counted.
    const tx::LineListModel& log = terminal_->LogModel();
    for (std::size_t i = 0; i < CTerminalDialog::kMaxLogLines; ++i) {
        terminal_->AddLog(txtest::Numbered("L", i));
    }
    ASSERT_TRUE(ToolHarness::ProcessEventsUntil([&] { return log.Waiting() == 0; }, 2000));
    QSignalSpy inserted(&log, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&log, &QAbstractItemModel::rowsRemoved);
    for (int i = 0; i < 300; ++i) {
        terminal_->AddLog("burst " + std::to_string(i));
    }
    EXPECT_EQ(log.Line(0), "07:05:042  burst 299");
    EXPECT_TRUE(ToolHarness::ProcessEventsUntil([&] { return log.Waiting() == 0; }, 2000));
    // All 300 new lines come as one rowsInserted, and the 300 oldest they push out come as one
    // rowsRemoved.
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(log.rowCount(), static_cast<int>(CTerminalDialog::kMaxLogLines));
    EXPECT_EQ(log.data(log.index(0)).toString(), QStringLiteral("07:05:042  burst 299"));
}

// Close and Escape hide the dialog without clearing the typed text or stopping the log, which
// still takes lines while hidden.
TEST_F(Terminal, CloseAndEscapeOnlyHideIt) {
    terminal_->ShowTerminal();
    EXPECT_TRUE(terminal_->isVisible());
    Click(tx::terminal::kClose);
    EXPECT_FALSE(terminal_->isVisible());

    terminal_->ShowTerminal();
    terminal_->CommandField()->setText(QStringLiteral("typed"));
    QTest::keyClick(terminal_->CommandField(), Qt::Key_Escape);
    EXPECT_FALSE(terminal_->isVisible());
    EXPECT_EQ(terminal_->CommandText(), "typed");
    terminal_->AddLog("still logging");
    EXPECT_EQ(terminal_->LogModel().Line(0), "07:05:042  still logging");
}

}  // namespace
