#pragma once
// The command exchange: the only place that composes camera lines and parses the camera's
// replies. One exchange runs at a time; each sends one line and waits for one reply line.

#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "model/CommandTable.h"

namespace tx {

class Clock;
class LinkManager;
class OnlineStatusNotifier;
class Platform;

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

class Command {
  public:
    static constexpr int kBufferSize = 1024;
    static constexpr std::uint32_t kDefaultTimeoutMs = 2500;

    Command(LinkManager& link, OnlineStatusNotifier& status, Platform& platform, Clock& clock);

    static std::string GetCommandName(int cmdId);
    static std::string FormatQuery(int cmdId, bool withLineEnd);
    static std::string FormatWrite(int cmdId, const ParamValue& value, bool withLineEnd);
    static bool ParseReply(const std::string& line, CommandReply& reply);
    static bool ParseValuePair(const std::string& line, int& first, int& second);
    static bool ParseSettingLine(const std::string& line, int& cmdId, std::string& name,
                                 int& integer, std::string& text);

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

    // True when a multi-exchange operation (full read, file apply, sequence or LUT transfer)
    // must stop after the current exchange: the user cancelled it, or the link went away.
    bool TransferStopped();

    // Waits for the next reply line as every exchange does; false after the time-out.
    bool AwaitLine(std::uint32_t timeoutMs, bool setOfflineOnTimeout);

    void ResetReceive();
    bool ReceiveLine(bool log);
    std::string GetLastLine();
    // Called by the command window's timer while no exchange runs: takes late and unsolicited
    // lines off the link so that they are logged.
    void OnTimer() { ReceiveLine(true); }

    // Lines received and not yet taken, oldest first.
    const std::deque<std::string>& ReceivedLines() const { return lines_; }

  private:
    bool WriteComposed(const std::string& text, std::uint32_t timeoutMs);
    void CommunicationError(const std::string& text);

    LinkManager& link_;
    OnlineStatusNotifier& status_;
    Platform& platform_;
    Clock& clock_;
    std::array<std::uint8_t, kBufferSize> buffer_{};
    int count_ = 0;
    std::deque<std::string> lines_;
};

}  // namespace tx
