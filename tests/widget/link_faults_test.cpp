// The window tool under faults of the line and at the desk: an overlong line while a box runs its
// event loop, a camera that goes away and comes back, "Cancel" during the full read, and a tool
// that sleeps while nothing arrives.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "ToolHarness.h"
#include "app/qt/CCtrlToolDlg.h"
#include "app/qt/CommandWindow.h"
#include "app/qt/StartUpSequence.h"
#include "camera/SilenceRule.h"
#include "dialogs/CTerminalDialog.h"
#include "engine/PtyServer.h"
#include "link/OnlineStatus.h"
#include "model/CommandTable.h"
#include "model/UserAControls.h"
#include "protocol/Command.h"
#include "support/ChildProcess.h"
#include "support/ScriptedCore.h"
#include "support/TempDir.h"
#include "ui/qt/CProgressBarDialog.h"
#include "ui/qt/Prompter.h"
#include "ui/qt/QtPlatform.h"
#include "ui/qt/ToolServices.h"

namespace {

using tx::CCtrlToolDlg;
using txtest::HarnessOptions;
using txtest::ToolHarness;

std::size_t CountOf(const std::vector<std::string>& texts, const std::string& text) {
    return static_cast<std::size_t>(std::count(texts.begin(), texts.end(), text));
}

TEST(LinkFaults, AnOverlongLineWhileTheBoxRunsItsEventLoopCorruptsNothing) {
    HarnessOptions options;
    options.overlong = true;
    ToolHarness harness(options);
    // Each box runs the event loop for a while, as a real one does until it is answered.
    harness.prompter.whileAsking = [](const txtest::TestPrompter::Box&) {
        ToolHarness::ProcessEventsUntil([] { return false; }, 150);
    };
    CCtrlToolDlg& dialog = harness.Start();
    const std::vector<std::string> texts = harness.prompter.Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "RS-232C receiving buffer overflowed");
    // The reply's own line comes after the overflow, cut where the buffer was emptied; nothing
    // is taken twice or from the middle of the line by the reception inside the box.
    EXPECT_FALSE(dialog.StartUp().LinkGood());
    EXPECT_TRUE(dialog.GetCommandWindow()->IsRunning());
    EXPECT_TRUE(harness.Services().core.command.ReceivedLines().size() <=
                tx::Command::kMaxReceivedLines);
}

TEST(LinkFaults, ACameraGoneDuringTheStartUpReadStopsItWithOneMessage) {
    HarnessOptions options;
    options.hangupMs = 25;
    ToolHarness harness(options);
    const std::string device = harness.DevicePath();
    const auto start = std::chrono::steady_clock::now();
    CCtrlToolDlg& dialog = harness.Start();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    const std::vector<std::string> texts = harness.prompter.Texts();
    EXPECT_EQ(CountOf(texts, device + ": the device went away"), 1u) << texts.size();
    EXPECT_EQ(texts.size(), 1u);
    EXPECT_FALSE(harness.Services().core.status.IsOnline());
    EXPECT_TRUE(dialog.isEnabled());
    EXPECT_FALSE(harness.Services().platform.Progress().IsOpen());
    // The read stopped where the line went: not every parameter was asked for.
    EXPECT_LT(harness.Received().size(), txtest::ExpectedFullRead(options.model, false).size());
}

TEST(LinkFaults, ADeviceThatComesBackIsOpenedAgainAndThePagesReloaded) {
    HarnessOptions options;
    options.linkedDevice = true;
    ToolHarness harness(options);
    CCtrlToolDlg& dialog = harness.Start();
    ASSERT_TRUE(dialog.StartUp().LinkGood());
    ASSERT_TRUE(harness.Services().core.status.IsOnline());

    // Pulled: the idle tool notices by itself and says so once.
    harness.StopCamera();
    const std::string gone = harness.DevicePath() + ": the device went away";
    ASSERT_TRUE(ToolHarness::ProcessEventsUntil(
        [&] { return CountOf(harness.prompter.Texts(), gone) == 1; }, 3000));
    EXPECT_FALSE(harness.Services().core.status.IsOnline());
    // Tries while it is away say nothing.
    ToolHarness::ProcessEventsUntil([] { return false; }, 2500);
    EXPECT_EQ(harness.prompter.boxes.size(), 1u);

    // Plugged in again: identified and reloaded as after "Reload".
    harness.Mark();
    harness.StartCamera();
    const std::vector<std::string> fullRead = txtest::ExpectedFullRead(options.model, false);
    ASSERT_TRUE(ToolHarness::ProcessEventsUntil(
        [&] { return harness.ReceivedSinceMark().size() >= fullRead.size() + 2; }, 10000));
    const std::vector<std::string> received = harness.ReceivedSinceMark();
    EXPECT_EQ(received[0], "MD?");  // identified once it opened
    EXPECT_EQ(received[1], "MD?");  // the reload identifies again
    EXPECT_TRUE(std::equal(fullRead.begin(), fullRead.end(), received.begin() + 2));
    ToolHarness::ProcessEventsUntil([&] { return harness.Services().core.status.IsOnline(); },
                                    3000);
    EXPECT_TRUE(harness.Services().core.status.IsOnline());
    EXPECT_EQ(harness.prompter.boxes.size(), 1u);
}

TEST(LinkFaults, AnIdleToolSeesTheSimulatorStopAndOpensItAgainWithNoOneAtTheScreen) {
    txtest::TempDir dir;
    const std::string link = dir.Path() + "/camera";
    auto simulator = [&](const std::string& log) {
        return std::make_unique<txtest::ChildProcess>("exec " TX_BIN_DIR "/tx-camsim --link '" +
                                                      link + "' --log '" + log + "' >/dev/null");
    };
    auto camera = simulator(dir.Path() + "/first.log");
    ASSERT_TRUE(
        ToolHarness::ProcessEventsUntil([&] { return std::filesystem::exists(link); }, 5000));
    HarnessOptions options;
    options.device = link;
    ToolHarness harness(options);
    // Nobody answers: a box that waits for an answer would hold the tool up all along.
    harness.prompter.whileAsking = [](const txtest::TestPrompter::Box&) {
        ToolHarness::ProcessEventsUntil([] { return false; }, 20000);
    };
    CCtrlToolDlg& dialog = harness.Start();
    ASSERT_TRUE(dialog.StartUp().LinkGood());
    tx::OnlineStatusNotifier& status = harness.Services().core.status;
    ASSERT_TRUE(status.IsOnline());
    // A value of this camera's on the page, which the next one does not have.
    ASSERT_TRUE(harness.Services().core.command.WriteValue(tx::cmd::PE, 5000, 2500));
    dialog.Operations().ReadParam(tx::userA::kExposureTime);
    auto* exposure = harness.Control<QLineEdit>(tx::userA::kExposureTime);
    ASSERT_NE(exposure, nullptr);
    ASSERT_EQ(exposure->text().toStdString(), "5000");

    // Stopped while the tool idles: seen within a second, said once, without waiting for OK.
    camera->Stop();
    const std::string gone = link + ": the device went away";
    EXPECT_TRUE(ToolHarness::ProcessEventsUntil(
        [&] { return harness.prompter.notice == gone && !status.IsOnline(); }, 1000));

    // Started again on the same link: opened, identified and read again; the notice goes.
    const std::string backLog = dir.Path() + "/back.log";
    camera = simulator(backLog);
    const std::size_t fullRead = txtest::ExpectedFullRead(options.model, false).size();
    ASSERT_TRUE(ToolHarness::ProcessEventsUntil(
        [&] {
            return txtest::ReceivedLines(backLog).size() >= fullRead + 2 && status.IsOnline() &&
                   harness.prompter.notice.empty() && dialog.isEnabled();
        },
        10000));
    EXPECT_EQ(harness.prompter.boxes.size(), 1u);
    EXPECT_EQ(harness.prompter.noticesClosed, 1);
    // The page shows what this camera answered.
    std::ifstream log(backLog);
    std::string answered;
    for (std::string line; std::getline(log, line);) {
        if (line.rfind("TX PE=", 0) == 0) {
            answered = line.substr(6);
        }
    }
    ASSERT_FALSE(answered.empty());
    EXPECT_NE(answered, "5000");
    EXPECT_EQ(exposure->text().toStdString(), answered);
    camera->Stop();
}

TEST(LinkFaults, ADeviceThatFailsAgainAtOnceIsReportedOnceAndTriedAgain) {
    HarnessOptions options;
    options.linkedDevice = true;
    ToolHarness harness(options);
    harness.Start();
    tx::OnlineStatusNotifier& status = harness.Services().core.status;
    harness.StopCamera();
    const std::string gone = harness.DevicePath() + ": the device went away";
    ASSERT_TRUE(
        ToolHarness::ProcessEventsUntil([&] { return harness.prompter.notice == gone; }, 1000));

    // Back, but it hangs up as soon as it is spoken to, before it answers.
    harness.StartCamera();
    txsim::Faults faults;
    faults.noAnswer = true;
    faults.hangupMs = 50;
    harness.Camera().Port().SetFaults(faults);
    ASSERT_TRUE(ToolHarness::ProcessEventsUntil([&] { return harness.Camera().HungUp(); }, 5000));
    ToolHarness::ProcessEventsUntil([] { return false; }, 300);
    EXPECT_TRUE(harness.Services().core.link.DeviceGone());
    EXPECT_EQ(harness.prompter.boxes.size(), 1u);
    EXPECT_EQ(harness.prompter.notice, gone);

    // Back for good: opened again, and the notice taken away.
    harness.StopCamera();
    harness.StartCamera();
    ASSERT_TRUE(ToolHarness::ProcessEventsUntil(
        [&] { return status.IsOnline() && harness.prompter.notice.empty(); }, 10000));
    EXPECT_EQ(harness.prompter.boxes.size(), 1u);
    EXPECT_EQ(harness.prompter.noticesClosed, 1);
}

TEST(LinkFaults, ACameraFallenSilentDuringTheStartUpReadEndsItAfterThreeTimeOuts) {
    ToolHarness harness;
    CCtrlToolDlg& dialog = harness.Prepare();
    tx::CProgressBarDialog& progress = harness.Services().platform.Progress();
    int rows = 0;
    QObject::connect(&progress, &tx::CProgressBarDialog::positionSet, [&](int) {
        if (++rows == 20) {
            txsim::Faults faults;
            faults.noAnswer = true;
            harness.Camera().Port().SetFaults(faults);
            harness.clock.instantWaits = true;
        }
    });
    harness.Start();
    // The model queries, the 20 rows answered and the three that were not; nothing after them.
    // The camera's thread may log the last of them a moment after the tool is done.
    harness.WaitForReceived(25);
    const std::vector<std::string> fullRead = txtest::ExpectedFullRead("TX-7340C-NRLX", false);
    const std::vector<std::string> received = harness.Received();
    ASSERT_EQ(received.size(), 25u);
    EXPECT_TRUE(std::equal(fullRead.begin(), fullRead.begin() + 23, received.begin() + 2));
    EXPECT_EQ(harness.prompter.Texts(), std::vector<std::string>{tx::SilenceRule::Message(
                                            "COM1 (" + harness.DevicePath() + ")", 3)});
    EXPECT_FALSE(harness.Services().core.status.IsOnline());
    EXPECT_FALSE(dialog.StartUp().LinkGood());
    EXPECT_TRUE(dialog.isEnabled());
    EXPECT_FALSE(progress.IsOpen());
    // What was read stays read.
    const std::string first = fullRead[0].substr(0, fullRead[0].size() - 1);
    const int ctrlId =
        harness.Services().core.params.ToCtrlId(tx::CommandTable::Instance().Lookup(first));
    EXPECT_EQ(std::optional<std::int32_t>(harness.Services().core.params.GetDataValue(ctrlId)),
              harness.CameraValue(first));
}

TEST(LinkFaults, CancelStopsTheFullReadAfterTheCurrentExchange) {
    ToolHarness harness;
    CCtrlToolDlg& dialog = harness.Prepare();
    tx::CProgressBarDialog& progress = harness.Services().platform.Progress();
    int rowsAtCancel = 0;
    bool buttonUsable = false;
    QObject::connect(&progress, &tx::CProgressBarDialog::positionSet, [&](int) {
        ++rowsAtCancel;
        if (rowsAtCancel == 20) {
            QPushButton* cancel = progress.CancelButton();
            ASSERT_NE(cancel, nullptr);
            EXPECT_EQ(cancel->text().toStdString(), "Cancel");
            buttonUsable = cancel->isEnabled() && cancel->isVisible();
            cancel->click();
        }
    });
    harness.Start();
    EXPECT_TRUE(buttonUsable);
    // The start-up's model queries, then exactly the 20 rows read before "Cancel".
    const std::vector<std::string> fullRead = txtest::ExpectedFullRead("TX-7340C-NRLX", false);
    const std::vector<std::string> received = harness.Received();
    ASSERT_GE(received.size(), 22u);
    EXPECT_TRUE(std::equal(fullRead.begin(), fullRead.begin() + 20, received.begin() + 2));
    EXPECT_EQ(std::find(received.begin() + 22, received.end(), fullRead[20]), received.end());
    EXPECT_FALSE(progress.IsOpen());
    EXPECT_FALSE(progress.CancelRequested());
    EXPECT_TRUE(dialog.isEnabled());
    EXPECT_TRUE(harness.prompter.boxes.empty());
}

TEST(LinkFaults, TheFullBarStaysAMomentWithoutHoldingTheToolUp) {
    ToolHarness harness;
    harness.Start();
    tx::CProgressBarDialog& progress = harness.Services().platform.Progress();
    EXPECT_FALSE(progress.IsOpen());
    ASSERT_NE(progress.Window(), nullptr);
    EXPECT_TRUE(progress.Window()->isVisible());
    EXPECT_EQ(progress.Position(), 100);
    EXPECT_EQ(std::count(harness.clock.sleeps.begin(), harness.clock.sleeps.end(), 1000u), 0);
    EXPECT_TRUE(ToolHarness::ProcessEventsUntil([&] { return progress.Window() == nullptr; },
                                                tx::CProgressBarDialog::kFullBarMs + 2000));
}

TEST(LinkFaults, TheIdleToolSleepsUntilALineArrives) {
    ToolHarness harness;
    CCtrlToolDlg& dialog = harness.Start();
    // No 25 ms tick on a tty: it waits on the line's wake-up descriptor.
    EXPECT_FALSE(dialog.GetCommandWindow()->Polls());

    // A reply that comes after its exchange gave up is taken and logged while the tool idles.
    txsim::Faults faults;
    faults.lateMs = 150;
    harness.Camera().Port().SetFaults(faults);
    int value = 0;
    EXPECT_FALSE(harness.Services().core.command.QueryValue(tx::cmd::PE, value, 30));
    const std::size_t before = dialog.TerminalDialog()->Log().size();
    ASSERT_TRUE(ToolHarness::ProcessEventsUntil(
        [&] { return dialog.TerminalDialog()->Log().size() > before; }, 3000));
    const std::string last = dialog.TerminalDialog()->Log().back();
    EXPECT_NE(last.find("Rx: PE="), std::string::npos) << last;
}

TEST(LinkFaults, AQuietLibraryLinkIsLookedAtLessOftenUntilBytesCome) {
    txtest::ScriptedCore core;
    ASSERT_TRUE(core.link.Open(tx::ModeCameraLinkV11, 9600, 0));
    tx::CommandWindow window(core.command, core.link);
    window.Start();
    // A library's bytes come only by reading: it looks, but less often while nothing comes.
    ASSERT_TRUE(window.Polls());
    EXPECT_TRUE(ToolHarness::ProcessEventsUntil(
        [&] { return window.PollIntervalMs() == tx::CommandWindow::kQuietTimerMs; }, 3000));

    core.clV11.Feed("HELLO\r\n");
    EXPECT_TRUE(ToolHarness::ProcessEventsUntil(
        [&] { return window.PollIntervalMs() == tx::CommandWindow::kTimerMs; }, 3000));
    ASSERT_FALSE(core.platform.log.empty());
    EXPECT_EQ(core.platform.log.back(), "Rx: HELLO");
    window.Stop();
}

TEST(LinkFaults, PlatformKeepsBoundedLogsAndCanHoldBoxesBack) {
    txtest::TestPrompter prompter;
    tx::FakeClock clock;
    tx::QtPlatform platform(prompter, clock);
    for (int i = 0; i < 40000; ++i) {
        platform.AddLog("line " + std::to_string(i));
        platform.AddMessage("line " + std::to_string(i));
    }
    EXPECT_EQ(platform.PendingLog().Lines().size(), tx::kTerminalLogLines);
    EXPECT_EQ(platform.PendingMessages().Lines().size(), tx::kMessageListLines);
    EXPECT_EQ(platform.PendingLog().Lines().back(), "line 39999");
    // The companions' sinks keep the same bound.
    tx::MemoryTextSink sink(tx::kMessageListLines);
    for (int i = 0; i < 40000; ++i) {
        sink.AppendLine("line " + std::to_string(i));
    }
    EXPECT_GE(sink.Lines().size(), tx::kMessageListLines);
    EXPECT_LE(sink.Lines().size(), tx::kMessageListLines + tx::kMessageListLines / 8);
    EXPECT_EQ(sink.Lines().back(), "line 39999");
    {
        const tx::QtPlatform::QuietBoxes quiet(platform);
        EXPECT_EQ(platform.MessageBox("Failed to initialize!", {}, tx::MsgIcon::Exclamation,
                                      tx::MsgButtons::Ok),
                  tx::MsgAnswer::Ok);
    }
    EXPECT_TRUE(prompter.boxes.empty());
    EXPECT_EQ(platform.PendingMessages().Lines().back(),
              "TX-7340 Control Tool: Failed to initialize!");
    platform.MessageBox("shown", {}, tx::MsgIcon::Exclamation, tx::MsgButtons::Ok);
    EXPECT_EQ(prompter.boxes.size(), 1u);
}

}  // namespace
