// A transfer of many exchanges stops once the camera has fallen silent: three time-outs in a
// row, on a fake clock. Answers in between, refusals included, start the count again.

#include <gtest/gtest.h>

#include "camera/SilenceRule.h"
#include "files/core/SettingsFile.h"
#include "model/UserAControls.h"
#include "support/SimCore.h"

namespace {

using tx::SilenceRule;

// Each case runs a fresh simulated core, one exchange per letter, and records the 1-based number
// of the exchange after which the rule first reports stopped. The loop ends there, so later
// letters are never sent. For example, "tttt" with limit 3 stops after exchange 3 and its fourth
// 't' is not used.
TEST(SilenceRule, StopsOnlyAfterEnoughTimeOutsInARow) {
    struct Case {
        const char* exchanges;  // a: answered, r: refused, t: timed out
        int limit;
        int stopsAfter;  // exchanges; 0: never
    };
    // With "aattt" the two answers leave the count at zero, so the third time-out in a row is
    // exchange 5. In "ttatta" and "ttrtt" an answer or a refusal breaks each run at two. With "at"
    // and limit 1, the first time-out, exchange 2, is enough.
    const Case cases[] = {
        {"aattt", 3, 5}, {"ttatta", 3, 0}, {"ttrtt", 3, 0}, {"tttt", 3, 3}, {"at", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exchanges);
        txtest::SimCore core;
        SilenceRule rule(core.command, core.link, core.status, core.platform, c.limit);
        int stopped = 0;
        for (int i = 0; c.exchanges[i] != '\0' && stopped == 0; ++i) {
            const char kind = c.exchanges[i];
            // Set before every exchange, so a silent exchange never carries over into the next
            // letter.
            core.silent = kind == 't';
            int value = 0;
            if (kind == 'r') {
                // The write is answered with a refusal, and a refusal counts as an answer: the run
                // of time-outs starts again.
                core.command.WriteValue(tx::cmd::PE, 5, 2500);  // below the camera's range
            } else {
                core.command.QueryValue(tx::cmd::PE, value, 2500);
            }
            // i + 1 turns the loop index into a count of exchanges, matching stopsAfter; 0 keeps
            // the loop going.
            stopped = rule.Stopped() ? i + 1 : 0;
        }
        EXPECT_EQ(stopped, c.stopsAfter);
        // Tripped must agree with the outcome even when the rule never stopped, so a case with
        // stopsAfter 0 also checks that it stayed untripped.
        EXPECT_EQ(rule.Tripped(), c.stopsAfter > 0);
        if (c.stopsAfter > 0) {
            // Once, naming the port; the link shows offline.
            EXPECT_TRUE(rule.Stopped());
            // The rule's message box is the last one shown, and "scripted port" is the port name
            // the simulated core gives the rule.
            EXPECT_EQ(core.platform.BoxTexts().back(),
                      SilenceRule::Message("scripted port", c.limit));
            EXPECT_FALSE(core.status.IsOnline());
        }
    }
}

// With a limit of 1 the phrase counting exchanges in a row is left out of the message.
TEST(SilenceRule, NamesThePortAndHowOften) {
    EXPECT_EQ(SilenceRule::Message("COM1 (/dev/ttyUSB0)", 3),
              "No answer from the camera on COM1 (/dev/ttyUSB0) to 3 exchanges in a row: the "
              "rest was left out.\nCheck power on Camera or serial cable connection.");
    EXPECT_EQ(SilenceRule::Message("/dev/pts/4", 1),
              "No answer from the camera on /dev/pts/4: the rest was left out.\nCheck power on "
              "Camera or serial cable connection.");
}

// Five lines go out before the rule trips: two answered, then three unanswered, and BL=6 and BL=7
// are never sent. The three unanswered lines are counted as refused, not completed.
TEST(SilenceRule, ASettingsFileStopsOnceTheCameraHasFallenSilent) {
    txtest::SimCore core;
    int lines = 0;
    const auto camera = core.com.responder;
    core.com.responder = [&](const std::string& sent) {
        // ++lines counts every line sent. The first two get the camera's real reply, and every
        // later one gets an empty string, which the core treats as no answer.
        return ++lines > 2 ? std::string() : camera(sent);
    };
    tx::FileContext context = core.Context(0);
    tx::SettingsApplySummary summary;
    EXPECT_EQ(tx::ReadSettingsText("BL=1\nBL=2\nBL=3\nBL=4\nBL=5\nBL=6\nBL=7\n", context, nullptr,
                                   &summary),
              tx::FileResult::NoAnswer);
    EXPECT_EQ(core.Sent(), (std::vector<std::string>{"BL=1", "BL=2", "BL=3", "BL=4", "BL=5"}));
    EXPECT_EQ(summary.completed, 2);
    EXPECT_EQ(summary.refused, 3);
    EXPECT_EQ(core.platform.BoxTexts(),
              std::vector<std::string>{SilenceRule::Message("scripted port", 3)});
    // What was sent stays sent.
    EXPECT_EQ(core.params.GetPrevDataValue(tx::userA::kBlackLevel), 5);
}

}  // namespace
