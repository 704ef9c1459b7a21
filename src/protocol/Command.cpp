#include "protocol/Command.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "link/LinkManager.h"
#include "link/OnlineStatus.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

namespace tx {
namespace {

constexpr const char* kCommunicationError = "Communication Error";
// A reply's bytes are taken one at a time, each with this time-out.
constexpr std::uint32_t kByteTimeoutMs = 10;
// The pause between two tries to receive a reply line.
constexpr std::uint32_t kPollPauseMs = 20;

std::string ToUpper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

std::int32_t Clamp32(long long value) {
    if (value > INT32_MAX) {
        return INT32_MAX;
    }
    if (value < INT32_MIN) {
        return INT32_MIN;
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::int32_t TextToInt(const std::string& text, int base) {
    return Clamp32(std::strtoll(text.c_str(), nullptr, base));
}

bool IsIntegerText(const std::string& text) {
    constexpr std::size_t kMaxHexDigits = 8;
    const auto allDigits = [](std::string_view digits, bool hex) {
        return !digits.empty() && std::all_of(digits.begin(), digits.end(), [hex](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return (hex ? std::isxdigit(byte) : std::isdigit(byte)) != 0;
        });
    };
    const std::string_view view(text);
    if (view.substr(0, 2) == "&H") {
        return view.size() - 2 <= kMaxHexDigits && allDigits(view.substr(2), true);
    }
    const std::size_t sign = !view.empty() && (view[0] == '+' || view[0] == '-') ? 1 : 0;
    if (!allDigits(view.substr(sign), false)) {
        return false;
    }
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return errno == 0 && value >= INT32_MIN && value <= INT32_MAX;
}

Command::Command(LinkManager& link, OnlineStatusNotifier& status, Platform& platform, Clock& clock)
    : link_(link), status_(status), platform_(platform), clock_(clock) {}

std::string Command::GetCommandName(int cmdId) {
    return CommandTable::Instance().Name(cmdId);
}

std::string Command::FormatQuery(int cmdId, bool withLineEnd) {
    return GetCommandName(cmdId) + "?" + (withLineEnd ? "\r\n" : "");
}

std::string Command::FormatWrite(int cmdId, const ParamValue& value, bool withLineEnd) {
    const CommandTable& table = CommandTable::Instance();
    std::string valueText;
    // The table's type decides how the value is written, not the value's own type field.
    switch (table.TypeOf(cmdId)) {
        case ValueType::Integer:
            valueText = std::to_string(value.integer);
            break;
        case ValueType::Decimal: {
            char format[16];
            std::snprintf(format, sizeof format, "%%.%df", table.DecimalsOf(cmdId));
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, format, value.decimal);
            valueText = buffer;
            break;
        }
        case ValueType::Text:
            valueText = value.text;
            break;
    }
    return table.Name(cmdId) + "=" + valueText + (withLineEnd ? "\r\n" : "");
}

std::string Command::FormatEntryQuery(int cmdId, int entry, bool withLineEnd) {
    return GetCommandName(cmdId) + std::to_string(entry) + "?" + (withLineEnd ? "\r\n" : "");
}

std::string Command::FormatEntryWrite(int cmdId, int entry, int value, bool withLineEnd) {
    return GetCommandName(cmdId) + std::to_string(entry) + "=" + std::to_string(value) +
           (withLineEnd ? "\r\n" : "");
}

bool Command::ParseReply(const std::string& text, CommandReply& reply) {
    reply = CommandReply{};
    // Written in place: a reply is parsed for every exchange, and byte-wise appends would cost
    // more than the rest of the parse.
    reply.line.resize(text.size());
    const auto kept = std::remove_copy_if(text.begin(), text.end(), reply.line.begin(), [](char c) {
        return c == ' ' || c == '\r' || c == '\n';
    });
    reply.line.erase(kept, reply.line.end());
    std::string upper = reply.line;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    });
    std::size_t sep = upper.find('=');
    if (sep == std::string::npos) {
        sep = upper.find('?');
    }
    if (sep == std::string::npos) {
        reply.error = 1;
        return false;
    }
    reply.name = upper.substr(0, sep);
    reply.separator = upper.substr(sep, 1);
    if (upper[sep] == '?') {
        if (sep + 1 == upper.size()) {
            reply.form = 0;
        } else {
            reply.valueText = upper.substr(sep + 1);
            reply.form = 1;
        }
    } else {
        const std::size_t comma = upper.find(',');
        if (comma != std::string::npos) {
            reply.valueText = comma > sep ? upper.substr(sep + 1, comma - sep - 1) : std::string();
            reply.secondText = upper.substr(comma + 1);
            reply.pairFirst = TextToInt(reply.valueText, 10);
            reply.form = 2;
        } else {
            reply.valueText = upper.substr(sep + 1);
            reply.form = 1;
        }
    }

    const CommandTable& table = CommandTable::Instance();
    reply.cmdId = table.Lookup(reply.name);
    if (reply.cmdId < 0) {
        reply.error = 1;
        return false;
    }
    reply.decimals = table.DecimalsOf(reply.cmdId);
    reply.type = table.TypeOf(reply.cmdId);
    switch (reply.type) {
        case ValueType::Integer:
            if (reply.valueText.rfind("&H", 0) == 0) {
                // Hexadecimal digits, taken as the 32 bits they spell.
                reply.integer = static_cast<std::int32_t>(static_cast<std::uint32_t>(
                    std::strtoull(reply.valueText.c_str() + 2, nullptr, 16)));
            } else {
                reply.integer = TextToInt(reply.valueText, 10);
            }
            break;
        case ValueType::Decimal:
            reply.decimal = std::strtod(reply.valueText.c_str(), nullptr);
            reply.integer = Clamp32(
                static_cast<long long>(std::trunc(reply.decimal * std::pow(10.0, reply.decimals))));
            break;
        case ValueType::Text:
            reply.text = reply.valueText;
            break;
    }
    reply.error = 0;
    return true;
}

bool Command::ParseValuePair(const std::string& line, int& first, int& second) {
    CommandReply reply;
    if (!ParseReply(line, reply)) {
        return false;
    }
    first = TextToInt(reply.valueText, 0);
    second = TextToInt(reply.secondText, 0);
    return true;
}

bool Command::ParseSettingLine(const std::string& line, int& cmdId, std::string& name, int& integer,
                               std::string& text) {
    CommandReply reply;
    if (!ParseReply(line, reply)) {
        return false;
    }
    cmdId = reply.cmdId;
    name = reply.name;
    integer = reply.integer;
    text = reply.text;
    return true;
}

bool Command::HasControlCharacter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

std::string Command::Printable(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto needsEscape = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F || c == '\\';
    };
    if (std::none_of(text.begin(), text.end(), needsEscape)) {
        return text;
    }
    std::string shown;
    shown.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            shown += "\\\\";
        } else if (byte < 0x20 || byte == 0x7F) {
            const char escaped[] = {'\\', 'x', kHex[byte >> 4], kHex[byte & 0x0F]};
            shown.append(escaped, sizeof escaped);
        } else {
            shown += c;
        }
    }
    return shown;
}

// Counts an exchange (or a line being taken) under way for as long as it lives.
class Command::Depth {
  public:
    explicit Depth(int& depth) : depth_(depth) { ++depth_; }
    ~Depth() { --depth_; }
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;

  private:
    int& depth_;
};

void Command::ShowBox(const std::string& text, const std::string& caption, MsgIcon icon) {
    if (boxUp_) {
        // A box is waiting for the user; stacking more on it would bury the tool.
        ++boxesHeldBack_;
        platform_.AddMessage((caption.empty() ? std::string(kAppTitle) : caption) + ": " + text);
        return;
    }
    boxUp_ = true;
    platform_.MessageBox(text, caption, icon, MsgButtons::Ok);
    while (boxesHeldBack_ > 0) {
        const int followed = boxesHeldBack_;
        boxesHeldBack_ = 0;
        platform_.MessageBox(std::to_string(followed) +
                                 (followed == 1 ? " more message" : " more messages") +
                                 " came while this one was shown; see the message list.",
                             caption, icon, MsgButtons::Ok);
    }
    boxUp_ = false;
}

void Command::CommunicationError(const std::string& text) {
    ShowBox(text, kCommunicationError, MsgIcon::Exclamation);
}

bool Command::LinkGone() {
    if (!link_.DeviceGone()) {
        return false;
    }
    status_.SetOffline();
    // Once for each loss. A device that is opened again and fails at once is the same loss, and
    // the notice does not hold the tool up: it is opened again while the notice is shown.
    if (!goneReported_) {
        goneReported_ = true;
        platform_.ShowNotice(link_.DeviceName() + ": the device went away", {},
                             MsgIcon::Exclamation);
    }
    return true;
}

void Command::EndGoneReport() {
    if (goneReported_) {
        goneReported_ = false;
        platform_.CloseNotice();
    }
}

void Command::ResetReceive() {
    count_ = 0;
    lines_.clear();
}

void Command::AppendLine(std::string line, bool log) {
    // The device answers: a loss reported before is over.
    EndGoneReport();
    if (log) {
        platform_.AddLog("Rx: " + line);
        platform_.AddMessage(line);
    }
    lines_.push_back(std::move(line));
    while (lines_.size() > kMaxReceivedLines) {
        lines_.pop_front();
    }
}

bool Command::FillIntake(std::uint32_t waitMs) {
    const int got = link_.ReadAvailable(intake_.data(), kIntakeSize, waitMs);
    if (got < 1) {
        return false;
    }
    bytesTaken_ += static_cast<std::uint64_t>(got);
    intakeNext_ = 0;
    intakeEnd_ = got;
    return true;
}

Command::Intake Command::TakeFromIntake(bool log) {
    const std::uint8_t* begin = intake_.data() + intakeNext_;
    // A line of more bytes than the buffer holds overflows at the byte that fills it.
    const auto span =
        static_cast<std::size_t>(std::min(intakeEnd_ - intakeNext_, kBufferSize - count_));
    const void* lineFeed = std::memchr(begin, '\n', span);
    const std::size_t taken =
        lineFeed != nullptr
            ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(lineFeed) - begin)
            : span;
    std::memcpy(buffer_.data() + count_, begin, taken);
    count_ += static_cast<int>(taken);
    intakeNext_ += static_cast<int>(taken);
    if (lineFeed != nullptr) {
        ++intakeNext_;
        std::string line(reinterpret_cast<const char*>(buffer_.data()),
                         static_cast<std::size_t>(count_));
        count_ = 0;
        // Only a CR belongs to the line end; a bare LF ends a line that keeps every byte.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        AppendLine(std::move(line), log);
        return Intake::LineDone;
    }
    if (count_ >= kBufferSize) {
        // Emptied before the box: its event loop must find a buffer it can fill again.
        count_ = 0;
        overflowed_ = true;
        CommunicationError("RS-232C receiving buffer overflowed");
        return Intake::Overflowed;
    }
    return Intake::NeedMore;
}

bool Command::TakeLine(bool log, std::uint32_t byteWaitMs, std::uint32_t start,
                       std::uint32_t timeoutMs, bool waitForFirstByte) {
    // A box shown while a line is taken runs an event loop; nothing in it may take bytes from
    // the middle of the same line.
    if (receiving_ > 0) {
        return false;
    }
    const Depth receiving(receiving_);
    for (;;) {
        if (intakeNext_ == intakeEnd_) {
            // The deadline holds also while bytes without a line end keep coming.
            const std::uint32_t elapsed = clock_.TickMs() - start;
            if (elapsed >= timeoutMs) {
                return false;
            }
            std::uint32_t wait = std::min(byteWaitMs, timeoutMs - elapsed);
            if (count_ == 0 && !waitForFirstByte) {
                wait = 0;
            }
            if (wait > 0) {
                // A line that trickles in holds no window still meanwhile.
                platform_.KeepWindowsAlive();
                if (platform_.Ending()) {
                    return false;
                }
            }
            if (!FillIntake(wait)) {
                // The bytes so far stay; the next call continues the same line.
                return false;
            }
        }
        switch (TakeFromIntake(log)) {
            case Intake::LineDone:
                return true;
            case Intake::Overflowed:
                return false;
            case Intake::NeedMore:
                break;
        }
    }
}

bool Command::ReceiveLine(bool log) {
    return TakeLine(log, kByteTimeoutMs, clock_.TickMs(), UINT32_MAX);
}

bool Command::Busy() const {
    return exchangeDepth_ > 0 || receiving_ > 0 || boxUp_ || link_.Opening();
}

bool Command::BytesWaiting() {
    return intakeNext_ != intakeEnd_ || link_.BytesWaiting();
}

void Command::OnTimer() {
    if (Busy() || LinkGone() || !BytesWaiting()) {
        return;
    }
    // Only a line that has begun is waited for: on a quiet link whose bytes come only by
    // reading (a Camera Link library), the tick costs no wait.
    TakeLine(true, kByteTimeoutMs, clock_.TickMs(), UINT32_MAX, false);
}

std::string Command::GetLastLine() {
    if (lines_.empty()) {
        return {};
    }
    std::string line = lines_.back();
    lines_.pop_back();
    return line;
}

bool Command::TransferStopped() {
    // A device that went away after the last exchange was answered is reported here, once,
    // as one that goes away during an exchange is.
    return platform_.CancelRequested() || LinkGone();
}

void Command::TakeWaitingLines() {
    // Late replies and unsolicited lines: logged, so nothing is hidden, and never taken for
    // the reply to what is sent next. A line that never stops talking gets no more than one
    // pause's worth of time.
    const std::uint32_t start = clock_.TickMs();
    while (BytesWaiting() && TakeLine(true, 0, start, kPollPauseMs)) {
    }
    if (count_ > 0) {
        AppendLine(std::string(reinterpret_cast<const char*>(buffer_.data()),
                               static_cast<std::size_t>(count_)),
                   true);
    }
}

bool Command::BeginExchange() {
    timedOut_ = false;
    // A nested event loop (a box of an exchange) or the window system's turn in a wait must not
    // start another on top of it; a tool that is ending sends nothing more.
    if (Busy() || platform_.Ending() || LinkGone()) {
        return false;
    }
    TakeWaitingLines();
    ResetReceive();
    overflowed_ = false;
    return true;
}

bool Command::SendLine(const std::string& line) {
    if (!BeginExchange()) {
        return false;
    }
    return link_.WriteText(line);
}

bool Command::AwaitLine(std::uint32_t timeoutMs, bool setOfflineOnTimeout) {
    const Depth depth(exchangeDepth_);
    const std::uint32_t start = clock_.TickMs();
    // The camera works on what was sent: the windows have their turn meanwhile.
    platform_.KeepWindowsAlive();
    link_.WaitForData(kPollPauseMs);
    while (!TakeLine(true, kByteTimeoutMs, start, timeoutMs)) {
        // Abandoned: the tool is ending and waits for nobody.
        if (platform_.Ending() || LinkGone()) {
            return false;
        }
        if (clock_.TickMs() - start >= timeoutMs) {
            timedOut_ = true;
            if (setOfflineOnTimeout) {
                status_.SetOffline();
            }
            return false;
        }
        platform_.KeepWindowsAlive();
        link_.WaitForData(kPollPauseMs);
    }
    return true;
}

bool Command::Pause(std::uint32_t ms) {
    const Depth depth(exchangeDepth_);
    return LivePause(ms);
}

bool Command::PauseBetweenLines(std::uint32_t ms) {
    return LivePause(ms);
}

bool Command::LivePause(std::uint32_t ms) {
    // Counted in the time slept, so that the windows' turns lengthen the pause rather than cut
    // a slice short: a pause of one slice is one sleep of its whole length.
    for (std::uint32_t slept = 0;;) {
        platform_.KeepWindowsAlive();
        if (platform_.Ending()) {
            return false;
        }
        if (slept >= ms) {
            return true;
        }
        const std::uint32_t slice = std::min(ms - slept, kPollPauseMs);
        clock_.SleepMs(slice);
        slept += slice;
    }
}

bool Command::QueryParam(int cmdId, ParamValue& value, std::uint32_t timeoutMs) {
    const std::string name = GetCommandName(cmdId);
    if (name.empty() || !BeginExchange()) {
        return false;
    }
    const Depth depth(exchangeDepth_);
    link_.WriteText(FormatQuery(cmdId, true));
    if (!AwaitLine(timeoutMs, true)) {
        return false;
    }
    CommandReply reply;
    const bool parsed = ParseReply(GetLastLine(), reply);
    if (!parsed || reply.name != name) {
        CommunicationError(reply.line + " for " + FormatQuery(cmdId, false));
        return false;
    }
    value.type = reply.type;
    value.integer = reply.integer;
    value.decimal = reply.decimal;
    value.text = reply.text;
    status_.SetOnline();
    return true;
}

bool Command::QueryValue(int cmdId, int& value, std::uint32_t timeoutMs) {
    ParamValue param;
    if (!QueryParam(cmdId, param, timeoutMs)) {
        return false;
    }
    value = param.integer;
    return true;
}

bool Command::QueryString(int cmdId, std::string& text, std::uint32_t timeoutMs) {
    ParamValue param;
    if (!QueryParam(cmdId, param, timeoutMs)) {
        return false;
    }
    text = param.text;
    return true;
}

bool Command::WriteComposed(const std::string& text, std::uint32_t timeoutMs) {
    const std::string value = text.substr(0, text.size() - 2);  // without its CR LF
    if (HasControlCharacter(value)) {
        // A line break inside would send a second command of the value's making.
        // Appended piece by piece: `literal + std::string&&` trips GCC 12's -Wrestrict at -O3.
        std::string message = "\"";
        message += Printable(value);
        message +=
            "\" was not sent: a value may not contain a line break or another control "
            "character.";
        ShowBox(message, {}, MsgIcon::Stop);
        return false;
    }
    if (!BeginExchange()) {
        return false;
    }
    const Depth depth(exchangeDepth_);
    if (!link_.WriteText(text)) {
        return false;
    }
    return WaitComplete(timeoutMs);
}

bool Command::WriteParam(int cmdId, const ParamValue& value, std::uint32_t timeoutMs) {
    return WriteComposed(FormatWrite(cmdId, value, true), timeoutMs);
}

bool Command::WriteValue(int cmdId, int value, std::uint32_t timeoutMs) {
    ParamValue param;
    param.integer = value;
    return WriteParam(cmdId, param, timeoutMs);
}

bool Command::WriteString(int cmdId, const std::string& text, std::uint32_t timeoutMs) {
    // Composed as a text command whatever the table says, so "3,100" goes out as it stands.
    return WriteComposed(GetCommandName(cmdId) + "=" + text + "\r\n", timeoutMs);
}

bool Command::WaitComplete(std::uint32_t timeoutMs) {
    platform_.BeginWaitCursor();
    if (!AwaitLine(timeoutMs, false)) {
        platform_.EndWaitCursor();
        status_.SetOffline();
        return false;
    }
    const std::string line = GetLastLine();
    platform_.EndWaitCursor();
    const bool complete = ToUpper(line.substr(0, 8)) == "COMPLETE";
    if (!complete) {
        CommunicationError(line);
    }
    // A line came back, whatever it said.
    status_.SetOnline();
    return complete;
}

bool Command::QueryLine(const std::string& line, int& value, std::uint32_t timeoutMs,
                        bool setOfflineOnTimeout) {
    if (!BeginExchange()) {
        return false;
    }
    const Depth depth(exchangeDepth_);
    link_.WriteText(line);
    if (!AwaitLine(timeoutMs, setOfflineOnTimeout)) {
        return false;
    }
    CommandReply reply;
    // Neither the name nor success is checked: the value text is there even for names
    // outside the table ("PEMAX=...").
    ParseReply(GetLastLine(), reply);
    value = TextToInt(reply.valueText, 0);
    status_.SetOnline();
    return true;
}

bool Command::QueryTableEntry(int cmdId, const std::string& indexText, int& value,
                              std::uint32_t timeoutMs) {
    const std::string name = GetCommandName(cmdId);
    if (name.empty()) {
        return false;
    }
    const std::string query = name + "?" + indexText;
    if (!BeginExchange()) {
        return false;
    }
    const Depth depth(exchangeDepth_);
    link_.WriteText(query + "\r\n");
    if (!AwaitLine(timeoutMs, true)) {
        return false;
    }
    const std::string line = GetLastLine();
    CommandReply reply;
    if (!ParseReply(line, reply) || reply.name != name || reply.separator != "=") {
        // The camera's own words, as it sent them, say why it refused.
        CommunicationError(line + " for " + query);
        return false;
    }
    value = reply.integer;
    status_.SetOnline();
    return true;
}

}  // namespace tx
