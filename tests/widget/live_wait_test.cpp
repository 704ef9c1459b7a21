// While an exchange waits for the camera the window lives: timers run and the window system has
// its turns, but nothing that starts an exchange gets in, and the wait stays one exchange.

#include <gtest/gtest.h>

#include <QTimer>

#include "ToolHarness.h"
#include "app/qt/CCtrlToolDlg.h"
#include "engine/CameraEngine.h"
#include "engine/PtyServer.h"
#include "model/CommandTable.h"
#include "ui/qt/ToolServices.h"

namespace {

using txtest::ToolHarness;
using Lines = std::vector<std::string>;

// The camera takes `ms` to store into a flash area.
void SlowStore(ToolHarness& harness, std::uint32_t ms) {
    harness.Camera().Port().WithEngine([ms](txsim::CameraEngine& e) {
        txsim::EngineTiming timing = e.Timing();
        timing.storeMs = ms;
        e.SetTiming(timing);
    });
}

TEST(LiveWait, TimersRunDuringALongExchangeAndStartNoOtherExchange) {
    ToolHarness harness;
    harness.Start();
    SlowStore(harness, 1200);
    tx::ToolServices& services = harness.Services();
    harness.Mark();

    // A timer that tries what timers, the command window's drain and the link watcher would:
    // start an exchange of its own, or take the camera's bytes.
    int ticksInExchange = 0;
    int refused = 0;
    QTimer intruder;
    intruder.setInterval(10);
    QObject::connect(&intruder, &QTimer::timeout, [&] {
        if (!services.core.command.Busy()) {
            return;
        }
        ++ticksInExchange;
        int value = 0;
        if (!services.core.command.QueryValue(tx::cmd::BL, value, 100)) {
            ++refused;
        }
        services.core.command.OnTimer();
    });
    intruder.start();
    const std::uint32_t turnsBefore = static_cast<std::uint32_t>(services.platform.Turns());

    EXPECT_TRUE(services.core.command.WriteValue(tx::cmd::SA, 1, 5000));
    intruder.stop();

    // The store ran alone, to its "COMPLETE", and the window had its turns all along.
    EXPECT_EQ(harness.ReceivedSinceMark(), (Lines{"SA=1"}));
    EXPECT_GE(ticksInExchange, 10);
    EXPECT_EQ(refused, ticksInExchange);
    EXPECT_GE(static_cast<std::uint32_t>(services.platform.Turns()) - turnsBefore,
              1000 / tx::QtPlatform::kTurnMs);
}

// A close asked while another window's exchange waits is not a question inside that wait: it is
// asked once the exchange is over.
TEST(LiveWait, ACloseDuringAnotherWindowsExchangeIsAskedAfterIt) {
    ToolHarness harness;
    tx::CCtrlToolDlg& dialog = harness.Start();
    SlowStore(harness, 600);
    tx::ToolServices& services = harness.Services();
    harness.prompter.answers = {tx::MsgAnswer::No};
    const std::size_t boxesBefore = harness.prompter.boxes.size();
    bool asked = false;
    QTimer::singleShot(100, &dialog, [&] {
        asked = services.core.command.Busy();
        dialog.close();
    });
    // As the terminal sends a typed line: no operation of the main window is under way.
    EXPECT_TRUE(services.core.command.WriteValue(tx::cmd::SA, 1, 5000));
    EXPECT_TRUE(asked);
    EXPECT_EQ(harness.prompter.boxes.size(), boxesBefore);
    ASSERT_TRUE(ToolHarness::ProcessEventsUntil(
        [&] { return harness.prompter.boxes.size() > boxesBefore; }, 3000));
    EXPECT_EQ(harness.prompter.boxes.back().text,
              "Are you sure to terminate the Camera Control Tool ?");
    EXPECT_TRUE(dialog.isVisible());
}

}  // namespace
