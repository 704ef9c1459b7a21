// What the terminal, the communication dialog and the identification dialogs show and compose:
// time stamps, the command history, versions, ids, COM entries and the unlock code setting.

#include <gtest/gtest.h>

#include <cerrno>

#include "dialogs/core/IdentificationText.h"
#include "dialogs/core/PortText.h"
#include "dialogs/core/TerminalText.h"
#include "dialogs/core/UnlockCode.h"
#include "support/MemorySettingsStore.h"
#include "support/Numbered.h"

namespace {

using tx::CommandHistory;

// The stamp has minutes, seconds and milliseconds, zero-padded to two, two and three digits, and
// ends in two blanks. So {7, 5, 42} gives "07:05:042  ", eleven characters, and the hour has no
// field.
TEST(LogStamp, MinuteSecondMillisecondAndTwoBlanks) {
    EXPECT_EQ(tx::FormatLogStamp({7, 5, 42}), "07:05:042  ");
    EXPECT_EQ(tx::FormatLogStamp({59, 59, 999}), "59:59:999  ");
    // Checking the all-zero stamp against kLogStampLength ties the formatter to that constant, so
    // code that aligns log lines by it stays in step with the text.
    EXPECT_EQ(tx::FormatLogStamp({0, 0, 0}).size(), tx::kLogStampLength);
    using namespace std::chrono;
    // 10:07:05.042 UTC on a fixed day. UtcTimeOfDay keeps only minute, second and millisecond, so
    // the stamp matches the one built by hand above.
    const sys_time<milliseconds> time =
        sys_days{year{2024} / 3 / 9} + hours{10} + minutes{7} + seconds{5} + milliseconds{42};
    const tx::TimeOfDay t = tx::UtcTimeOfDay(time);
    EXPECT_EQ(tx::FormatLogStamp(t), "07:05:042  ");
}

// Older takes the text now in the edit line and returns the next older entry. Newer walks back
// toward the newest entry and, one step past it, returns the text Older was first given. Past
// either end, both return nothing.
TEST(CommandHistory, UpWalksBackDownReturnsToTheDraft) {
    CommandHistory history;
    // On an empty history there is nothing to recall, whatever has been typed.
    EXPECT_FALSE(history.Older("typed").has_value());
    history.Add("PE?");
    history.Add("TI?");
    history.Add("TI?");  // the same line again is kept once
    history.Add("");     // an empty line is not worth recalling
    // Two entries are left: the repeated "TI?" and the empty line were not stored.
    EXPECT_EQ(history.Size(), 2u);

    EXPECT_EQ(history.Older("draft"), "TI?");
    EXPECT_EQ(history.Older("TI?"), "PE?");
    EXPECT_FALSE(history.Older("PE?").has_value());  // the oldest stays
    EXPECT_EQ(history.Newer(), "TI?");
    EXPECT_EQ(history.Newer(), "draft");
    // Past the saved draft, Newer has nothing more to give.
    EXPECT_FALSE(history.Newer().has_value());

    // Sending ends the walk: Up starts from the newest line again.
    history.Older("x");
    history.Add("PE?");
    EXPECT_EQ(history.Size(), 3u);  // not equal to the line before it
    // After Add, Older with an empty edit line returns the line just added, not the next step of
    // the walk that was interrupted.
    EXPECT_EQ(history.Older(""), "PE?");
}

// 150 distinct lines go in, L0 to L149, and only kMaxEntries stay. Walking back until Older
// returns nothing ends at "L50", so the 50 oldest lines were dropped first.
TEST(CommandHistory, KeepsTheNewestHundredLines) {
    CommandHistory history;
    for (int i = 0; i < 150; ++i) {
        history.Add(txtest::Numbered("L", i));
    }
    EXPECT_EQ(history.Size(), CommandHistory::kMaxEntries);
    std::optional<std::string> oldest;
    // Each step feeds the line just returned back in as the edit text, as repeated Up presses
    // would. The loop stops when Older has nothing older.
    for (auto line = history.Older(""); line.has_value(); line = history.Older(*line)) {
        oldest = line;
    }
    EXPECT_EQ(oldest, "L50");
}

// The two-digit form is value/100, then the remainder as two digits: 203 gives "2.03" and 1000
// gives "10.00". The XML form is value/100, then the tens digit, then the units digit: 123 gives
// "1.2.3".
TEST(IdentificationText, Versions) {
    struct Case {
        int value;
        const char* twoDigit;
        const char* xml;
    };
    for (const Case& c :
         {Case{123, "1.23", "1.2.3"}, Case{5, "0.05", "0.0.5"}, Case{7, "0.07", "0.0.7"},
          Case{203, "2.03", "2.0.3"}, Case{1000, "10.00", "10.0.0"}}) {
        EXPECT_EQ(tx::FormatTwoDigitVersion(c.value), c.twoDigit) << c.value;
        EXPECT_EQ(tx::FormatXmlVersion(c.value), c.xml) << c.value;
    }
}

// Only text with exactly three dots is accepted. Any other count, as in "A.B.C.D." or "1023",
// returns false and leaves every part of the array as it was.
TEST(IdentificationText, DeviceVersionNeedsExactlyFourParts) {
    std::array<std::string, 4> parts = {"?", "?", "?", "?"};
    EXPECT_TRUE(tx::SplitDeviceVersion("1.0.2.3", parts));
    EXPECT_EQ(parts, (std::array<std::string, 4>{"1", "0", "2", "3"}));
    for (const char* bad : {"1.0.2.3.4", "1.0.2", "1023", "", "A.B.C.D.", ".1.2.3.4"}) {
        std::array<std::string, 4> kept = {"a", "b", "c", "d"};
        EXPECT_FALSE(tx::SplitDeviceVersion(bad, kept)) << bad;
        EXPECT_EQ(kept, (std::array<std::string, 4>{"a", "b", "c", "d"})) << bad;
    }
    // The parts are not checked for digits or for being empty: "10.B..3" gives "10", "B", "" and
    // "3".
    EXPECT_TRUE(tx::SplitDeviceVersion("10.B..3", parts));
    EXPECT_EQ(parts, (std::array<std::string, 4>{"10", "B", "", "3"}));
}

// Each field gives only its first character ("12" gives "1"), with the separator between fields.
// An empty field adds nothing, and with no separator given, {"A", "", "C"} gives "AC".
TEST(IdentificationText, FirstCharactersSkipEmptyFields) {
    EXPECT_EQ(tx::FirstCharacters({"12", "0", "2", "3"}, "."), "1.0.2.3");
    EXPECT_EQ(tx::FirstCharacters({"A", "", "C"}), "AC");
    EXPECT_EQ(tx::FirstCharacters({}), "");
}

TEST(PortText, EntriesAndAdvice) {
    // A COM entry is the name, an em dash and the device path; with no path it is only the name.
    EXPECT_EQ(tx::ComEntryText("COM3", "/dev/ttyUSB0"), "COM3 \u2014 /dev/ttyUSB0");
    EXPECT_EQ(tx::ComEntryText("COM3", ""), "COM3");

    // Advice for a refused open names the port and its device, quotes the group that owns the
    // device, and gives a usermod command that adds the user to that group.
    const std::string denied = tx::PortOpenAdvice("COM3", "/dev/ttyUSB0", EACCES, "dialout");
    EXPECT_NE(denied.find("COM3 (/dev/ttyUSB0): permission denied"), std::string::npos);
    EXPECT_NE(denied.find("\"dialout\""), std::string::npos);
    EXPECT_NE(denied.find("usermod -aG dialout"), std::string::npos);
    // A device whose group is unknown gets the usual one.
    EXPECT_NE(tx::PortOpenAdvice("COM1", "/dev/x", EPERM, "").find("dialout"), std::string::npos);
    EXPECT_NE(tx::PortOpenAdvice("COM1", "/dev/x", EACCES, "uucp").find("\"uucp\""),
              std::string::npos);
    // ENOENT gets a "no such device" text. EBUSY gets no advice at all, only an empty string.
    EXPECT_NE(tx::PortOpenAdvice("COM2", "/dev/gone", ENOENT, "").find("no such device"),
              std::string::npos);
    EXPECT_EQ(tx::PortOpenAdvice("COM2", "/dev/busy", EBUSY, ""), "");
}

// The stored value is used when it parses as a whole number. Otherwise the default 7340 is
// returned: for empty text, trailing letters, no digits, or a number past the int range.
TEST(UnlockCode, SavedSettingWithDefault) {
    txtest::MemorySettingsStore store;
    EXPECT_EQ(tx::ReadUnlockCode(store), 7340);
    store.values[tx::kUnlockCodeKey] = "1234";
    EXPECT_EQ(tx::ReadUnlockCode(store), 1234);
    for (const char* bad : {"", "12ab", "abc", "99999999999"}) {
        store.values[tx::kUnlockCodeKey] = bad;
        EXPECT_EQ(tx::ReadUnlockCode(store), 7340) << bad;
    }
}

}  // namespace
