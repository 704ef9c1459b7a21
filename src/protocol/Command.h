#pragma once
// The command exchange: the code that composes camera lines (a query, a write, the query or
// write of one entry of a per-entry command such as "SQW3=640") and parses the camera's
// replies. Elsewhere a line is only passed on whole: one typed in the terminal or given to the
// headless client, one read from a file, a literal query such as "PEMAX?".
// One exchange runs at a time; each sends one line and waits for one reply line, with the
// reply's time-out a deadline from the send. What arrived before the send is taken off and
// logged first, so that a stray line never passes for the reply.

#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "model/CommandTable.h"
#include "platform/Platform.h"

namespace tx {

class Clock;
class LinkManager;
class OnlineStatusNotifier;

struct ParamValue {
    ValueType type = ValueType::Integer;
    std::int32_t integer = 0;
    double decimal = 0.0;
    std::string text;
};

struct CommandReply {
    std::string line;        // spaces, CR and LF removed, letter case as received
    std::string name;        // upper case, before the separator
    std::string separator;   // "=" or "?"
    std::string valueText;   // upper case, after the separator up to a comma
    std::string secondText;  // upper case, after the first comma (pair form)
    std::uint8_t form = 0;   // 0 bare query, 1 single value, 2 pair
    std::int32_t cmdId = -1;
    std::int32_t decimals = 0;
    std::int32_t pairFirst = 0;
    std::int32_t error = 1;
    ValueType type = ValueType::Integer;
    std::int32_t integer = 0;
    double decimal = 0.0;
    std::string text;
};

// Standard text-to-integer conversions of the protocol: leading digits in `base` (0 picks the
// base from a "0x" or "0" prefix), 0 when there are none; clamped to 32 bits.
std::int32_t TextToInt(const std::string& text, int base = 10);
// Whether `text` is a whole number as camera lines write one: decimal digits with an optional
// sign, within 32 bits, or "&H" and one to eight hexadecimal digits.
bool IsIntegerText(const std::string& text);

class Command {
  public:
    static constexpr int kBufferSize = 1024;
    // Received bytes are taken off the link this many at most at a time.
    static constexpr int kIntakeSize = 256;
    static constexpr std::uint32_t kDefaultTimeoutMs = 2500;
    // The exchange needs only the newest line; older ones are dropped beyond this many.
    static constexpr std::size_t kMaxReceivedLines = 256;

    Command(LinkManager& link, OnlineStatusNotifier& status, Platform& platform, Clock& clock);

    static std::string GetCommandName(int cmdId);
    static std::string FormatQuery(int cmdId, bool withLineEnd);
    static std::string FormatWrite(int cmdId, const ParamValue& value, bool withLineEnd);
    // A command the camera keeps per entry names the entry after its mnemonic: "SQW3?" and
    // "SQW3=640", the value in decimal.
    static std::string FormatEntryQuery(int cmdId, int entry, bool withLineEnd);
    static std::string FormatEntryWrite(int cmdId, int entry, int value, bool withLineEnd);
    static bool ParseReply(const std::string& line, CommandReply& reply);
    static bool ParseValuePair(const std::string& line, int& first, int& second);
    static bool ParseSettingLine(const std::string& line, int& cmdId, std::string& name,
                                 int& integer, std::string& text);
    // A text that would end the line early or act on the camera's line discipline: CR, LF or
    // any other control character. Such a value is never sent.
    static bool HasControlCharacter(const std::string& text);
    // The text with every control byte written as \xNN, for showing what came or would go.
    static std::string Printable(const std::string& text);

    bool QueryParam(int cmdId, ParamValue& value, std::uint32_t timeoutMs);
    bool QueryValue(int cmdId, int& value, std::uint32_t timeoutMs);
    bool QueryString(int cmdId, std::string& text, std::uint32_t timeoutMs);
    bool WriteParam(int cmdId, const ParamValue& value, std::uint32_t timeoutMs);
    bool WriteValue(int cmdId, int value, std::uint32_t timeoutMs);
    // Sends the text as it stands, even to an integer command ("LUTR=3,100").
    bool WriteString(int cmdId, const std::string& text, std::uint32_t timeoutMs);
    bool WaitComplete(std::uint32_t timeoutMs);
    // For callers that compose their own line, CR LF included.
    bool QueryLine(const std::string& line, int& value, std::uint32_t timeoutMs,
                   bool setOfflineOnTimeout);
    // One entry of a camera table, addressed by the index text as it stands ("LUTR?12").
    // Unlike QueryLine, a reply that is not the command's value (a refusal) is reported and
    // gives false, so that it is never taken for the entry's data.
    bool QueryTableEntry(int cmdId, const std::string& indexText, int& value,
                         std::uint32_t timeoutMs);

    // A pause between the exchanges of one operation (a camera polled until it is done): the
    // windows live meanwhile, and nothing else reaches the camera. False when the tool began to
    // end, which does not wait for the rest.
    bool Pause(std::uint32_t ms);
    // A pause between lines sent without awaiting their replies (a replayed file): the windows
    // live meanwhile, and the periodic reception takes and logs what the camera answers. False
    // when the tool began to end.
    bool PauseBetweenLines(std::uint32_t ms);

    // True when a multi-exchange operation (full read, file apply, sequence or LUT transfer)
    // must stop after the current exchange: the user cancelled it, or the link went away.
    bool TransferStopped();

    // Sends a line that the caller composed (CR LF included) after taking off what was waiting,
    // as every exchange does. False, with nothing sent, when the device has gone away.
    bool SendLine(const std::string& line);
    // Waits for the next reply line as every exchange does; false after the time-out, or at
    // once when the device goes away.
    bool AwaitLine(std::uint32_t timeoutMs, bool setOfflineOnTimeout);

    void ResetReceive();
    bool ReceiveLine(bool log);
    std::string GetLastLine();
    // Called by the command window while no exchange runs, when bytes are waiting: takes late
    // and unsolicited lines off the link so that they are logged, and notices a device that
    // went away. Never runs inside an exchange, a line being taken or a box of this class.
    void OnTimer();
    // Every byte taken off the link so far, by exchanges and ticks alike.
    std::uint64_t BytesTaken() const { return bytesTaken_; }
    // Bytes have come that no line has taken yet: some taken off the link already, or some
    // waiting on it. False only when the link knows that nothing is waiting.
    bool BytesWaiting();
    // An exchange, a line being taken, a box of this class or the opening of the link is under
    // way; whatever could start another from the window system's turn or a nested event loop
    // waits.
    bool Busy() const;

    // The last exchange ended because its time ran out without a reply line.
    bool TimedOut() const { return timedOut_; }
    // Since the last exchange began, a line did not fit the receive buffer (1024 bytes without a
    // line end): what came after it is only the end of that line.
    bool LineOverflowed() const { return overflowed_; }
    // The loss of the device reported by this exchange is over (it is back, or another one is
    // in use): the notice closes, and the next loss is reported anew.
    void EndGoneReport();

    // Lines received and not yet taken, oldest first.
    const std::deque<std::string>& ReceivedLines() const { return lines_; }

  private:
    class Depth;
    bool LivePause(std::uint32_t ms);
    bool WriteComposed(const std::string& text, std::uint32_t timeoutMs);
    // The start of every exchange: false when it must not run.
    bool BeginExchange();
    // Takes bytes into the line being received, waiting up to `byteWaitMs` whenever none are at
    // hand, until a line is complete (true) or nothing more comes, or the deadline given by
    // `start` and `timeoutMs` has passed. Without `waitForFirstByte` a line not yet begun is not
    // waited for.
    bool TakeLine(bool log, std::uint32_t byteWaitMs, std::uint32_t start, std::uint32_t timeoutMs,
                  bool waitForFirstByte = true);
    // Takes what has arrived off the link into the intake, waiting up to `waitMs` while nothing
    // has; false when nothing came.
    bool FillIntake(std::uint32_t waitMs);
    // Moves intake bytes into the line being received, up to and including a line feed; true
    // when that completes a line, which is then appended.
    enum class Intake { LineDone, NeedMore, Overflowed };
    Intake TakeFromIntake(bool log);
    void AppendLine(std::string line, bool log);
    void TakeWaitingLines();
    // True (and reported once for each loss) when the link's device has gone away.
    bool LinkGone();
    // One box at a time: those that would come while one is up are counted in the message list
    // and summed up in one box when it closes.
    void ShowBox(const std::string& text, const std::string& caption, MsgIcon icon);
    void CommunicationError(const std::string& text);

    LinkManager& link_;
    OnlineStatusNotifier& status_;
    Platform& platform_;
    Clock& clock_;
    std::array<std::uint8_t, kBufferSize> buffer_{};
    int count_ = 0;
    // Bytes taken off the link and not yet part of a line: they count as still waiting, as
    // they would in the link's own buffer, and no reset of the line being received drops them.
    std::array<std::uint8_t, kIntakeSize> intake_{};
    int intakeNext_ = 0;
    int intakeEnd_ = 0;
    std::uint64_t bytesTaken_ = 0;
    std::deque<std::string> lines_;
    int exchangeDepth_ = 0;
    int receiving_ = 0;
    bool boxUp_ = false;
    int boxesHeldBack_ = 0;
    bool goneReported_ = false;
    bool overflowed_ = false;
    bool timedOut_ = false;
};

}  // namespace tx
