// Composing and parsing camera lines, and the exchanges on a scripted link with a fake clock.

#include <gtest/gtest.h>

#include "model/CommandTable.h"
#include "support/ScriptedCore.h"

namespace {

using tx::Command;
using tx::CommandReply;

TEST(CommandFormat, QueriesAndWrites) {
    // The flag decides whether CR LF is appended.
    EXPECT_EQ(Command::FormatQuery(tx::cmd::PE, true), "PE?\r\n");
    EXPECT_EQ(Command::FormatQuery(tx::cmd::PE, false), "PE?");
    tx::ParamValue value;
    value.integer = -5;
    // The value form comes from the command, not from `value`. "BOF" writes the integer even
    // though text is set, and "UD" writes the text even though the type says Integer.
    EXPECT_EQ(Command::FormatWrite(tx::cmd::BL, value, false), "BL=-5");
    value.text = "ignored";
    EXPECT_EQ(Command::FormatWrite(tx::CmdId("BOF", 2), value, true), "BOF=-5\r\n");
    value.type = tx::ValueType::Integer;
    value.text = "My Id";
    EXPECT_EQ(Command::FormatWrite(tx::cmd::UD, value, true), "UD=My Id\r\n");
}

TEST(CommandFormat, EntriesOfAPerEntryCommand) {
    // The entry index sits between the command name and the '?' or '='.
    EXPECT_EQ(Command::FormatEntryQuery(tx::cmd::SQW, 3, true), "SQW3?\r\n");
    EXPECT_EQ(Command::FormatEntryQuery(tx::cmd::SQPGB, 128, false), "SQPGB128?");
    EXPECT_EQ(Command::FormatEntryWrite(tx::cmd::SQW, 3, 640, true), "SQW3=640\r\n");
    EXPECT_EQ(Command::FormatEntryWrite(tx::cmd::SQOX, 12, -1, false), "SQOX12=-1");
}

TEST(CommandParse, Replies) {
    struct Case {
        const char* line;
        bool ok;
        int cmdId;
        int form;
        int integer;
        const char* valueText;
        const char* secondText;
        const char* text;
    };
    // Names are matched without regard to case or blanks. "&H" and "&h" read as hex and are kept
    // upper-cased, so "&hff" gives 255. A bare "PE?" has form 0. Digits after the name are taken
    // as the value even without '='. Trailing letters keep the leading digits, so "12abc" gives
    // 12. An overflowing number is clamped to 2147483647. Text replies are upper-cased with blanks
    // removed. "COMPLETE", unknown names and "PEMAX" fail with cmdId -1 and error 1, yet their
    // value texts are still filled in.
    const Case cases[] = {
        {"PE=1000", true, 10, 1, 1000, "1000", "", ""},
        {"pe = 1000\r\n", true, 10, 1, 1000, "1000", "", ""},
        {"PE=&H3E8", true, 10, 1, 1000, "&H3E8", "", ""},
        {"PE=&hff", true, 10, 1, 255, "&HFF", "", ""},
        {"TI=1,2", true, 15, 2, 1, "1", "2", ""},
        {"PE?", true, 10, 0, 0, "", "", ""},
        {"PE?12", true, 10, 1, 12, "12", "", ""},
        {"PE=12abc", true, 10, 1, 12, "12ABC", "", ""},
        {"PE=abc", true, 10, 1, 0, "ABC", "", ""},
        {"PE=-40", true, 10, 1, -40, "-40", "", ""},
        {"PE=99999999999", true, 10, 1, 2147483647, "99999999999", "", ""},
        {"UD=My Id 2", true, 5, 1, 0, "MYID2", "", "MYID2"},
        {"BOF=3", true, 88, 1, 3, "3", "", ""},
        {"COMPLETE", false, -1, 0, 0, "", "", ""},
        {"XYZ=5", false, -1, 1, 0, "5", "", ""},
        {"PEMAX=8000", false, -1, 1, 0, "8000", "", ""},
        {",5=7", false, -1, 2, 0, "", "5=7", ""},
        {"", false, -1, 0, 0, "", "", ""},
    };
    for (const auto& c : cases) {
        CommandReply reply;
        EXPECT_EQ(Command::ParseReply(c.line, reply), c.ok) << c.line;
        EXPECT_EQ(reply.cmdId, c.cmdId) << c.line;
        EXPECT_EQ(reply.error, c.ok ? 0 : 1) << c.line;
        EXPECT_EQ(reply.valueText, c.valueText) << c.line;
        EXPECT_EQ(reply.secondText, c.secondText) << c.line;
        // Form, integer and text are only checked on success; on failure only the fields above
        // are.
        if (c.ok) {
            EXPECT_EQ(reply.form, c.form) << c.line;
            EXPECT_EQ(reply.integer, c.integer) << c.line;
            EXPECT_EQ(reply.text, c.text) << c.line;
        }
    }
    CommandReply pair;
    Command::ParseReply("TI=1,2", pair);
    EXPECT_EQ(pair.pairFirst, 1);
    CommandReply spaced;
    // `line` keeps the case but loses the blanks, while `name` is upper-cased.
    Command::ParseReply(" pe = 10 ", spaced);
    EXPECT_EQ(spaced.line, "pe=10");
    EXPECT_EQ(spaced.name, "PE");
}

TEST(CommandParse, PairsAndSettingLines) {
    int first = 0, second = 0;
    // Each side is read with an automatic base: "0x10" is hex 16 and "010" is octal 8. An unknown
    // name fails.
    ASSERT_TRUE(Command::ParseValuePair("LUTR=0x10,010", first, second));
    EXPECT_EQ(first, 16);
    EXPECT_EQ(second, 8);
    EXPECT_FALSE(Command::ParseValuePair("NOPE=1,2", first, second));

    int cmdId = 7, integer = 7;
    std::string name = "x", text = "y";
    // The setting text is upper-cased. A failed parse leaves `cmdId` at its old value, 7.
    ASSERT_TRUE(Command::ParseSettingLine("MD00=tx-7340c-nrlx", cmdId, name, integer, text));
    EXPECT_EQ(cmdId, tx::cmd::MD00);
    EXPECT_EQ(name, "MD00");
    EXPECT_EQ(text, "TX-7340C-NRLX");
    cmdId = 7;
    EXPECT_FALSE(Command::ParseSettingLine("UNKNOWN=3", cmdId, name, integer, text));
    EXPECT_EQ(cmdId, 7);
}

class ExchangeTest : public ::testing::Test {
  protected:
    txtest::ScriptedCore core;
    Command& command = core.command;
};

TEST_F(ExchangeTest, QueryParsesTheReplyAndGoesOnline) {
    core.AnswerWith("PE=1000");
    int value = 0;
    ASSERT_TRUE(command.QueryValue(tx::cmd::PE, value, 2500));
    EXPECT_EQ(value, 1000);
    EXPECT_EQ(core.com.written, (std::vector<std::string>{"PE?\r\n"}));
    // A successful query records one change to online. The log tags each line with Tx or Rx, while
    // the message list holds the bare lines.
    EXPECT_EQ(core.recorder.changes, (std::vector<bool>{true}));
    EXPECT_EQ(core.platform.log, (std::vector<std::string>{"Tx: PE?", "Rx: PE=1000"}));
    EXPECT_EQ(core.platform.messages, (std::vector<std::string>{"PE?", "PE=1000"}));
}

TEST_F(ExchangeTest, QueryStringComesBackUpperCasedWithoutBlanks) {
    core.AnswerWith("UD=My Id 2");
    std::string text;
    ASSERT_TRUE(command.QueryString(tx::cmd::UD, text, 2500));
    EXPECT_EQ(text, "MYID2");
}

TEST_F(ExchangeTest, QueryWithAnotherNameOrCompleteIsAnError) {
    // A completion, an unknown name or another known command ("EB") all fail a query for PE. Each
    // gives one box, "<reply> for PE?", and the online status is not touched.
    for (const char* reply : {"COMPLETE", "XYZ=5", "EB=3"}) {
        core.platform.boxes.clear();
        core.AnswerWith(reply);
        int value = 0;
        EXPECT_FALSE(command.QueryValue(tx::cmd::PE, value, 2500)) << reply;
        ASSERT_EQ(core.platform.boxes.size(), 1u);
        EXPECT_EQ(core.platform.boxes[0].text, std::string(reply) + " for PE?");
        EXPECT_EQ(core.platform.boxes[0].caption, "Communication Error");
        EXPECT_EQ(core.platform.boxes[0].icon, tx::MsgIcon::Exclamation);
    }
    EXPECT_TRUE(core.recorder.changes.empty());  // the status is left as it was
}

TEST_F(ExchangeTest, WriteAcceptsOnlyCompleteInItsFirstEightLetters) {
    struct Case {
        const char* reply;
        bool ok;
    };
    // Only the first eight letters are compared, ignoring case. So "COMPLETED" passes, while the
    // seven-letter "COMPLET" and error texts fail and are shown as they came.
    for (const auto& c : {Case{"COMPLETE", true}, Case{"Complete", true}, Case{"COMPLETED", true},
                          Case{"COMPLET", false}, Case{"ERROR: out of range", false}}) {
        core.platform.boxes.clear();
        core.AnswerWith(c.reply);
        EXPECT_EQ(command.WriteValue(tx::cmd::PE, 5000, 2500), c.ok) << c.reply;
        EXPECT_EQ(core.platform.boxes.size(), c.ok ? 0u : 1u) << c.reply;
        if (!c.ok) {
            EXPECT_EQ(core.platform.boxes[0].text, c.reply);
            EXPECT_EQ(core.platform.boxes[0].caption, "Communication Error");
        }
        // Even a refused write counts as an answer, so the status is online. The wait cursor is
        // always restored.
        EXPECT_EQ(core.recorder.changes.back(), true);
        EXPECT_EQ(core.platform.waitCursorDepth, 0);
    }
    EXPECT_EQ(core.com.written.back(), "PE=5000\r\n");
}

TEST_F(ExchangeTest, WriteStringSendsTheTextToAnIntegerCommand) {
    core.AnswerWith("COMPLETE");
    // The text goes out verbatim, although "LUTR" is typed Integer in the command table.
    ASSERT_TRUE(command.WriteString(tx::cmd::LUTR, "3,100", 2500));
    EXPECT_EQ(core.com.written.back(), "LUTR=3,100\r\n");
    EXPECT_EQ(tx::CommandTable::Instance().TypeOf(tx::cmd::LUTR), tx::ValueType::Integer);
}

TEST_F(ExchangeTest, TimeOutsGoOfflineWithoutAMessage) {
    const std::uint32_t start = core.clock.TickMs();
    int value = 0;
    EXPECT_FALSE(command.QueryValue(tx::cmd::PE, value, 2500));
    const std::uint32_t waited = core.clock.TickMs() - start;
    // The wait lasts the full time-out, plus under 100 ms of polling slack.
    EXPECT_GE(waited, 2500u);
    EXPECT_LT(waited, 2600u);
    EXPECT_FALSE(command.WriteValue(tx::cmd::PE, 1, 2500));
    // Each time-out records offline and sets the offline bitmap, without a box.
    EXPECT_EQ(core.recorder.changes, (std::vector<bool>{false, false}));
    EXPECT_EQ(core.recorder.strip, tx::kBitmapOffline);
    EXPECT_TRUE(core.platform.boxes.empty());
    EXPECT_EQ(core.platform.waitCursorDepth, 0);
}

TEST_F(ExchangeTest, TableEntryQueryTakesOnlyTheCommandsOwnValue) {
    struct Case {
        const char* reply;
        bool ok;
        int value;
    };
    // Only a reply with the entry command's own name and '=' is accepted. Another name, an error
    // text or the echoed "LUTR?12" form fail, and `value` keeps 7.
    const Case cases[] = {
        {"LUTR=300", true, 300}, {"BMPXW=-1", true, -1},
        {"LUTR=&H1F", true, 31}, {"LUTR index out of range: 256", false, 7},
        {"LUTG=300", false, 7},  {"LUTR?12", false, 7},
    };
    for (const Case& c : cases) {
        core.platform.boxes.clear();
        core.AnswerWith(c.reply);
        int value = 7;
        // The command id is picked by the reply's name, so the BMPXW reply is matched against its
        // own command.
        const int cmdId = std::string(c.reply).rfind("BMPXW", 0) == 0 ? 138 : 122;
        EXPECT_EQ(command.QueryTableEntry(cmdId, "12", value, 2500), c.ok) << c.reply;
        EXPECT_EQ(value, c.value) << c.reply;
        EXPECT_EQ(core.platform.BoxTexts(),
                  c.ok ? std::vector<std::string>{}
                       : std::vector<std::string>{std::string(c.reply) + " for LUTR?12"})
            << c.reply;
    }
    EXPECT_EQ(core.com.written.front(), "LUTR?12\r\n");
}

TEST_F(ExchangeTest, QueryLineReadsAnyNameWithAutomaticBase) {
    core.AnswerWith("PEMAX=0x20");
    int value = 0;
    // "0x20" is read with an automatic base as 32. "garbage" still succeeds with this flag set and
    // gives 0.
    ASSERT_TRUE(command.QueryLine("PEMAX?\r\n", value, 2500, true));
    EXPECT_EQ(value, 32);
    core.AnswerWith("garbage");
    ASSERT_TRUE(command.QueryLine("ALCST?\r\n", value, 2500, true));
    EXPECT_EQ(value, 0);
    core.com.responder = nullptr;
    // Without a responder and with the flag false the query fails. It adds no status change: only
    // the two earlier successes are recorded.
    EXPECT_FALSE(command.QueryLine("ALCST?\r\n", value, 2500, false));
    EXPECT_EQ(core.recorder.changes, (std::vector<bool>{true, true}));
}

TEST_F(ExchangeTest, LineEndsAndLongLines) {
    // A bare LF keeps every byte of its line; only a CR before the LF is dropped.
    core.com.Feed("ABC\nDEF\r\n\n");
    // Three lines come out of "ABC\n", "DEF\r\n" and "\n". `GetLastLine` hands them back newest
    // first.
    EXPECT_TRUE(command.ReceiveLine(true));
    EXPECT_TRUE(command.ReceiveLine(true));
    EXPECT_TRUE(command.ReceiveLine(true));
    EXPECT_EQ(command.GetLastLine(), "");
    EXPECT_EQ(command.GetLastLine(), "DEF");
    EXPECT_EQ(command.GetLastLine(), "ABC");

    // 1023 bytes and a LF make one whole line, longer than 32 characters and not cut.
    const std::string longLine(1023, 'x');
    // The buffer holds 1023 bytes plus the LF, so this line fits whole and raises no box.
    core.com.Feed(longLine + "\n");
    EXPECT_TRUE(command.ReceiveLine(true));
    EXPECT_EQ(command.GetLastLine(), longLine);
    EXPECT_TRUE(core.platform.boxes.empty());

    // 1024 bytes without a LF overflow the buffer, which starts afresh.
    core.com.Feed(std::string(1024, 'y') + "OK\r\n");
    // The 1024 bytes without a LF fill the buffer. The bytes taken so far are dropped with an
    // overflow box, and the following "OK\r\n" is then read as a clean line.
    EXPECT_FALSE(command.ReceiveLine(true));
    ASSERT_EQ(core.platform.BoxTexts(),
              (std::vector<std::string>{"RS-232C receiving buffer overflowed"}));
    EXPECT_EQ(core.platform.boxes[0].caption, "Communication Error");
    EXPECT_TRUE(command.ReceiveLine(true));
    EXPECT_EQ(command.GetLastLine(), "OK");
}

TEST_F(ExchangeTest, APartLineWaitsForItsLineFeed) {
    // A line without its LF is kept until the rest arrives, and the two parts are joined.
    core.com.Feed("PE=1");
    EXPECT_FALSE(command.ReceiveLine(true));
    core.com.Feed("0\r\n");
    EXPECT_TRUE(command.ReceiveLine(true));
    EXPECT_EQ(command.GetLastLine(), "PE=10");
}

TEST_F(ExchangeTest, LongTextRepliesAreHandedOnWhole) {
    const std::string id = "UD=" + std::string(40, 'A');
    // A 40-character text reply is passed on in full, not cut to any shorter length.
    core.AnswerWith(id);
    std::string text;
    ASSERT_TRUE(command.QueryString(tx::cmd::UD, text, 2500));
    EXPECT_EQ(text, std::string(40, 'A'));
}

// A camera that answers nothing and trickles one byte every 3 ms, never a line end.
class DripTransport : public txtest::ScriptedTransport {
  public:
    // Every `Take` moves the fake clock by 3 ms and returns one '.', ignoring the requested
    // time-out. Time passes only through bytes, and no line ever ends.
    explicit DripTransport(tx::FakeClock& clock) : ScriptedTransport(16, true), clock_(clock) {}
    int Take(std::uint8_t* dest, int count, std::uint32_t) override {
        if (count < 1) {
            return 0;
        }
        clock_.Advance(3);
        dest[0] = '.';
        return 1;
    }
    bool Write(const std::uint8_t* bytes, int count, std::uint32_t timeoutMs) override {
        // Records the clock at the send, so the wait can be measured from there.
        sentAt = clock_.TickMs();
        return ScriptedTransport::Write(bytes, count, timeoutMs);
    }
    std::uint32_t sentAt = 0;

  private:
    tx::FakeClock& clock_;
};

TEST(ExchangeDeadline, HoldsWhileBytesTrickleIn) {
    txtest::ScriptedCore core;
    DripTransport drip(core.clock);
    tx::LinkManager link(core.platform, core.clock,
                         {&drip, &core.cl2000, &core.cl2001, &core.clV11});
    Command command(link, core.status, core.platform, core.clock);
    // The deadline must hold even while bytes keep coming. It may overshoot by up to one 3 ms byte
    // step, so a 5 ms margin is allowed.
    for (const std::uint32_t timeout : {100u, 2500u}) {
        int value = 0;
        EXPECT_FALSE(command.QueryValue(tx::cmd::PE, value, timeout));
        // A deadline from the send.
        const std::uint32_t took = core.clock.TickMs() - drip.sentAt;
        EXPECT_GE(took, timeout);
        // For 2500 ms about 833 bytes arrive (2500 / 3), fewer than the 1024 that would overflow
        // the buffer.
        EXPECT_LE(took, timeout + 5);
    }
    // 2500 ms of bytes at 3 ms each would overflow the buffer after 1024; the deadline came first.
    EXPECT_TRUE(core.platform.boxes.empty()) << core.platform.boxes.front().text;
}

TEST_F(ExchangeTest, LinesWaitingBeforeTheSendAreLoggedAndNeverTakenForTheReply) {
    core.AnswerWith("PE=1000");
    // Old lines queue up before the send, including a "PE=5" that would match the query and a
    // partial "XY". They are logged as received before the Tx line, and only "PE=1000" is taken as
    // the reply.
    core.com.Feed("HELLO\r\nPE=5\r\nXY");
    int value = 0;
    ASSERT_TRUE(command.QueryValue(tx::cmd::PE, value, 2500));
    EXPECT_EQ(value, 1000);
    EXPECT_EQ(core.platform.log, (std::vector<std::string>{"Rx: HELLO", "Rx: PE=5", "Rx: XY",
                                                           "Tx: PE?", "Rx: PE=1000"}));
    EXPECT_TRUE(core.platform.boxes.empty());
}

TEST_F(ExchangeTest, ControlCharactersInAValueAreRefusedBeforeAnythingIsSent) {
    core.AnswerWith("COMPLETE");
    // CR, LF, tab and DEL are each refused with a Stop box, and nothing is written.
    for (const char* text : {"abc\r\nCRS00=1", "a\nb", "tab\there", "del\x7f"}) {
        core.platform.boxes.clear();
        EXPECT_FALSE(command.WriteString(tx::cmd::UD, text, 2500)) << text;
        ASSERT_EQ(core.platform.boxes.size(), 1u) << text;
        EXPECT_EQ(core.platform.boxes[0].icon, tx::MsgIcon::Stop);
    }
    EXPECT_EQ(core.platform.boxes[0].text,
              "\"UD=del\\x7F\" was not sent: a value may not contain a line break or another "
              "control character.");
    EXPECT_TRUE(core.com.written.empty());
    // ESC counts as a control character, while 0xE9 does not.
    EXPECT_TRUE(Command::HasControlCharacter("\x1b"));
    EXPECT_FALSE(Command::HasControlCharacter("My Id, 2 \xe9"));
    // `Printable` shows control bytes as upper-case \xHH and doubles a backslash.
    EXPECT_EQ(Command::Printable("A\x07"
                                 "B\\C"),
              "A\\x07B\\\\C");
}

TEST_F(ExchangeTest, AVanishedDeviceFailsEveryExchangeAtOnceWithOneMessage) {
    core.AnswerWith("PE=1000");
    // After the device goes away, every exchange fails at once without sending or waiting. Only
    // one box reports the loss, and the link shows offline.
    core.com.GoAway();
    const std::uint32_t start = core.clock.TickMs();
    int value = 0;
    EXPECT_FALSE(command.QueryValue(tx::cmd::PE, value, 2500));
    EXPECT_FALSE(command.WriteValue(tx::cmd::PE, 5, 2500));
    EXPECT_FALSE(command.QueryLine("ALCST?\r\n", value, 2500, true));
    EXPECT_EQ(core.clock.TickMs(), start);  // no waiting at all
    EXPECT_TRUE(core.com.written.empty());
    EXPECT_EQ(core.platform.BoxTexts(),
              std::vector<std::string>{"scripted port: the device went away"});
    EXPECT_EQ(core.recorder.strip, tx::kBitmapOffline);
    EXPECT_TRUE(command.TransferStopped());

    // Back again: exchanges work, and the next loss is reported anew.
    ASSERT_TRUE(core.link.Reopen());
    EXPECT_FALSE(command.TransferStopped());
    EXPECT_TRUE(command.QueryValue(tx::cmd::PE, value, 2500));
    core.com.GoAway();
    EXPECT_FALSE(command.QueryValue(tx::cmd::PE, value, 2500));
    EXPECT_EQ(core.platform.boxes.size(), 2u);
}

TEST_F(ExchangeTest, ADeviceThatGoesAwayDuringTheWaitEndsItAtOnce) {
    // The responder drops the device and gives only the start of a reply. The wait must end at
    // once rather than run out its time-out.
    core.com.responder = [this](const std::string&) {
        core.com.GoAway();
        return std::string("PE=");  // part of a reply, then nothing more
    };
    const std::uint32_t start = core.clock.TickMs();
    int value = 0;
    EXPECT_FALSE(command.QueryValue(tx::cmd::PE, value, 2500));
    EXPECT_LT(core.clock.TickMs() - start, 50u);
    EXPECT_EQ(core.platform.BoxTexts(),
              std::vector<std::string>{"scripted port: the device went away"});
}

TEST_F(ExchangeTest, TransferStopsWhenCancelled) {
    EXPECT_FALSE(command.TransferStopped());
    core.platform.cancel = true;
    EXPECT_TRUE(command.TransferStopped());
}

TEST_F(ExchangeTest, NothingReentersAnExchangeOrTheReceptionFromABox) {
    // The overflow box comes with the line half taken; a nested event loop then runs the
    // periodic reception and tries another exchange.
    core.com.Feed(std::string(1100, '~') + "PE=7\r\n");
    // 1100 '~' bytes overflow at 1024, and the box is shown with the rest still unread. While it
    // is up, the tick and a nested query take no bytes and send nothing.
    int nested = 0;
    core.platform.duringBox = [&] {
        const int takesBefore = core.com.takes;
        command.OnTimer();
        int value = 0;
        EXPECT_FALSE(command.QueryValue(tx::cmd::PE, value, 2500));
        EXPECT_EQ(core.com.takes, takesBefore);
        ++nested;
    };
    EXPECT_FALSE(command.ReceiveLine(true));
    core.platform.duringBox = nullptr;
    EXPECT_EQ(nested, 1);
    EXPECT_TRUE(core.com.written.empty());
    // The buffer was emptied before the box: the rest of the bytes make a clean line.
    EXPECT_TRUE(command.ReceiveLine(true));
    // The 1100 - 1024 = 76 remaining '~' bytes join "PE=7" in one line.
    EXPECT_EQ(command.GetLastLine(), std::string(76, '~') + "PE=7");
}

TEST_F(ExchangeTest, BoxesThatComeWhileOneIsUpAreCountedInTheMessageList) {
    // While the refused write's box is up, two more refused values arrive. They are counted in one
    // extra note rather than shown as boxes.
    core.AnswerWith("ERROR: busy");
    core.platform.duringBox = [&] {
        core.platform.duringBox = nullptr;
        // Refused values are reported at once, also from a nested loop.
        command.WriteString(tx::cmd::UD, "a\rb", 2500);
        command.WriteString(tx::cmd::UD, "c\nd", 2500);
    };
    EXPECT_FALSE(command.WriteValue(tx::cmd::PE, 5, 2500));
    EXPECT_EQ(core.platform.BoxTexts(),
              (std::vector<std::string>{
                  "ERROR: busy",
                  "2 more messages came while this one was shown; see the message list."}));
    // The message list holds each refused value with the tool name and the escaped LF.
    EXPECT_EQ(core.platform.messages.back(),
              "TX-7340 Control Tool: \"UD=c\\x0Ad\" was not sent: a value may not contain a line "
              "break or another control character.");
}

TEST_F(ExchangeTest, ReceivedLinesAreBounded) {
    // 1000 lines are received, but only the newest `kMaxReceivedLines` are kept, ending with
    // "LINE999".
    for (int i = 0; i < 1000; ++i) {
        core.com.Feed("LINE" + std::to_string(i) + "\r\n");
        ASSERT_TRUE(command.ReceiveLine(true));
    }
    EXPECT_EQ(command.ReceivedLines().size(), Command::kMaxReceivedLines);
    EXPECT_EQ(command.ReceivedLines().back(), "LINE999");
}

TEST_F(ExchangeTest, TheTickWaitsOnlyForALineThatHasBegun) {
    // A library link can only be read to learn whether anything came: that read does not wait.
    ASSERT_TRUE(core.link.ChangeMode(tx::ModeCameraLink2000));
    // In library mode the tick's read uses time-out 0 and takes no time. Once "PE=1" has begun a
    // line, the next tick waits 10 ms for more.
    const std::uint32_t start = core.clock.TickMs();
    command.OnTimer();
    EXPECT_EQ(core.clock.TickMs(), start);
    EXPECT_EQ(core.cl2000.takeTimeouts, std::vector<std::uint32_t>{0});
    // Once a line has begun, its next bytes are waited for as ever.
    core.cl2000.Feed("PE=1");
    command.OnTimer();
    EXPECT_EQ(core.cl2000.takeTimeouts.back(), 10u);
    core.cl2000.Feed("0\r\n");
    command.OnTimer();
    EXPECT_EQ(command.GetLastLine(), "PE=10");
}

}  // namespace

namespace {

// While an exchange or a pause between exchanges waits, the windows have their turns; whatever
// runs in a turn finds the exchange busy and sends nothing.
TEST(LiveExchange, TheWaitGivesTurnsAndLetsNoOtherExchangeIn) {
    // Every turn tries a query and runs the tick. Every one of those queries must be refused, so
    // `refused` equals the number of turns.
    txtest::ScriptedCore core;
    int refused = 0;
    core.platform.duringTurn = [&] {
        int value = 0;
        refused += core.command.QueryValue(tx::cmd::PE, value, 100) ? 0 : 1;
        core.command.OnTimer();
    };
    const std::uint32_t start = core.clock.TickMs();
    EXPECT_TRUE(core.command.Pause(1000));
    // A 1000 ms pause gives at least 50 turns, one every 20 ms or less.
    EXPECT_EQ(core.clock.TickMs() - start, 1000u);
    EXPECT_GE(core.platform.turns, 1000 / 20);
    EXPECT_EQ(refused, core.platform.turns);
    EXPECT_TRUE(core.com.written.empty());

    // A camera that never answers: the exchange waits out its time-out, with turns all along.
    core.platform.turns = 0;
    refused = 0;
    int value = 0;
    EXPECT_FALSE(core.command.QueryValue(tx::cmd::PE, value, 500));
    EXPECT_TRUE(core.command.TimedOut());
    // A query that waits out 500 ms gives at least 16 turns (500 / 30), and every nested query in
    // them is refused.
    EXPECT_GE(core.platform.turns, 500 / 30);
    EXPECT_EQ(refused, core.platform.turns);
    EXPECT_EQ(core.com.written, (std::vector<std::string>{"PE?\r\n"}));
}

// Between replayed lines nothing is awaited: what the camera answers meanwhile is taken in the
// window system's turns, and a tool that ends stops the pause.
TEST(LiveExchange, APauseBetweenLinesLetsTheReceptionTakeWhatArrives) {
    txtest::ScriptedCore core;
    // The turns run the tick, so "PE=1" is received during the pause between lines.
    core.platform.duringTurn = [&] { core.command.OnTimer(); };
    core.com.Feed("PE=1\r\n");
    const std::uint32_t start = core.clock.TickMs();
    EXPECT_TRUE(core.command.PauseBetweenLines(50));
    EXPECT_EQ(core.clock.TickMs() - start, 50u);
    EXPECT_GE(core.platform.turns, 2);
    EXPECT_EQ(core.command.ReceivedLines(), std::deque<std::string>{"PE=1"});

    // A pause between the exchanges of one operation takes nothing.
    core.com.Feed("TI=2\r\n");
    // A plain `Pause` gives no tick, so "TI=2" stays unread and the list keeps one line.
    EXPECT_TRUE(core.command.Pause(50));
    EXPECT_EQ(core.command.ReceivedLines().size(), 1u);

    // Once the tool is ending, the pause returns false straight away.
    core.platform.ending = true;
    EXPECT_FALSE(core.command.PauseBetweenLines(50));
    EXPECT_TRUE(core.com.written.empty());
}

// A termination signal abandons the wait at once: no time-out, no box, nothing more sent.
TEST(LiveExchange, AToolThatEndsAbandonsTheWait) {
    txtest::ScriptedCore core;
    // Ending is set from the third turn onwards. The query stops there with no time-out, no box
    // and under 200 ms spent.
    core.platform.duringTurn = [&] { core.platform.ending = core.platform.turns >= 3; };
    const std::uint32_t start = core.clock.TickMs();
    int value = 0;
    EXPECT_FALSE(core.command.QueryValue(tx::cmd::PE, value, 2500));
    EXPECT_FALSE(core.command.TimedOut());
    EXPECT_LT(core.clock.TickMs() - start, 200u);
    EXPECT_TRUE(core.platform.boxes.empty());
    // After that, pauses and writes fail at once, and only the first "PE?" was ever written.
    EXPECT_FALSE(core.command.Pause(1000));
    EXPECT_FALSE(core.command.WriteValue(tx::cmd::PE, 1, 100));
    EXPECT_EQ(core.com.written, (std::vector<std::string>{"PE?\r\n"}));
}

}  // namespace
