/*
 * Turns each received text line into a Request, finds its command-table row (or the row of a
 * sequencer field family) and calls that row's handler through a member pointer, after the model
 * has had its say. The plain settings, the flash areas, power-up and restart, and the baud-rate
 * change live here too, along with the façade calls Value, Text, SetValue and SetText that read or
 * change state without a received line. The current settings in cur_ are the shared state. flash_
 * holds four saved copies, and area_ picks the one PowerUp and a restart start from. Advance runs
 * before every answered line, so frames and counters are caught up before a handler looks at them.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>

namespace txsim {
namespace {

// Milliseconds of the steady clock cut to 32 bits. The value wraps, so callers compare differences
// rather than raw times.
std::uint32_t SteadyMs() {
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // The cast to unsigned char keeps toupper defined for bytes above 127.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

// Drops spaces and tabs everywhere, not only at the ends, so "P E" names "PE".
std::string WithoutBlanks(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c != ' ' && c != '\t') {
            out.push_back(c);
        }
    }
    return out;
}

// The per-entry sequencer fields in the order of their families in the command table.
constexpr std::string_view kFieldNames[Camera::kSequenceFields] = {
    "SQF",  "SQNI", "SQW",  "SQH",   "SQOX", "SQOY",  "SQGA",
    "SQPE", "SQHB", "SQVB", "SQLUT", "SQBL", "SQPGR", "SQPGB"};

// "SQW12" is field 2 of entry 12. Entries beyond 10 have no row in the command table but are
// the same commands. A field without a number ("SQW") is that field of the entry the set
// selector points at; plain "SQLUT" is the LUT mode instead.
bool ParseSequenceName(const std::string& name, int& field, int& entry) {
    // Each prefix is tried in table order. The digits test keeps families apart: "SQHB3" matches
    // the "SQH" prefix, but "B3" is not all digits, so the loop moves on and matches "SQHB" as
    // field 8, entry 3.
    for (int f = 0; f < Camera::kSequenceFields; ++f) {
        std::string_view prefix = kFieldNames[f];
        // A bare family name means entry 0, the entry the set selector points at. Plain "SQLUT" is
        // left to fail here so that it reaches its own row.
        if (name == prefix && prefix != "SQLUT") {
            field = f;
            entry = 0;
            return true;
        }
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        std::string_view digits = std::string_view(name).substr(prefix.size());
        // digits is never empty here because the name is longer than the prefix. A leading zero or
        // more than three digits is refused, so this parse lets any entry from 1 to 999 through.
        if (digits.size() > 3 || digits[0] == '0' ||
            digits.find_first_not_of("0123456789") != std::string_view::npos) {
            continue;
        }
        // stoi cannot throw here: the text is one to three decimal digits.
        entry = std::stoi(std::string(digits));
        field = f;
        return true;
    }
    return false;
}

// The identification texts keep their own state; every other row is a stored integer.
bool IsTextRow(const CommandRow& row) {
    // Matches by handler, not by name. These rows get no slot in Settings.values, so V() on one of
    // them would throw.
    return row.handler == &Camera::ModelName || row.handler == &Camera::ModelId ||
           row.handler == &Camera::UserId || row.handler == &Camera::DeviceVersion ||
           row.handler == &Camera::CameraId;
}

template <class Values>
auto& Slot(Values& values, std::string_view name) {
    // Looking up by string_view works because the map's std::less<> comparator is transparent.
    auto it = values.find(name);
    if (it == values.end()) {
        throw std::logic_error("the simulated camera keeps no value of " + std::string(name));
    }
    return it->second;
}

}  // namespace

std::string Trim(std::string_view text) {
    std::size_t begin = text.find_first_not_of(" \t");
    // A text made only of blanks trims to empty.
    if (begin == std::string_view::npos) {
        return {};
    }
    std::size_t end = text.find_last_not_of(" \t");
    return std::string(text.substr(begin, end - begin + 1));
}

Reply Ok() {
    return Reply{true, "COMPLETE", 0, 0};
}
// Error replies never begin with COMPLETE, so the tool can always tell them apart.
Reply Fail(std::string_view why) {
    return Reply{true, "ERROR: " + std::string(why), 0, 0};
}

// model_ must be set first because DefaultSettings takes its width and height from it. PowerUp
// must come last because it copies flash_[area_] into cur_ and reads SQSS. Every blemish entry
// starts at -1.
Camera::Camera(std::string model, MsClock clock) : clock_(std::move(clock)) {
    model_ = DescribeModel(model);
    cur_ = DefaultSettings();
    for (Settings& area : flash_) {
        area = cur_;
    }
    userWhite_.x.assign(kUserBlemishEntries, -1);
    userWhite_.y.assign(kUserBlemishEntries, -1);
    factoryWhite_.x.assign(kFactoryBlemishEntries, -1);
    factoryWhite_.y.assign(kFactoryBlemishEntries, -1);
    factoryBlack_.x.assign(kFactoryBlemishEntries, -1);
    factoryBlack_.y.assign(kFactoryBlemishEntries, -1);
    PowerUp();
}

std::uint32_t Camera::Now() const {
    // An injected clock wins; without one the steady clock is used.
    return clock_ ? clock_() : SteadyMs();
}

Camera::Settings Camera::DefaultSettings() const {
    Settings s;
    for (const std::string& name : KnownMnemonics()) {
        const CommandRow& row = *FindCommand(name);
        if (!IsTextRow(row)) {
            s.values.emplace(name, row.initial);
        }
    }
    // Each LUT entry i gets 16*i, except the last, which gets 4095 instead of 4080, the top of a
    // 12-bit range.
    for (auto& lut : s.luts) {
        for (int i = 0; i < kLutSize; ++i) {
            lut[static_cast<std::size_t>(i)] = i == kLutSize - 1 ? 4095 : 16 * i;
        }
    }
    for (int e = 1; e <= kSequenceEntries; ++e) {
        auto& f = s.sequence[static_cast<std::size_t>(e - 1)];
        // The second field (SQNI) chains the entries into a ring: 1 to 2, 127 to 128, 128 back to
        // 1.
        f = {1,
             e % kSequenceEntries + 1,
             model_.width,
             model_.height,
             0,
             0,
             100,
             18000,
             1,
             1,
             0,
             0,
             0,
             0};
    }
    return s;
}

// Power-up and restart: the settings of the start-up area, everything that runs stopped.
void Camera::PowerUp() {
    // Unsaved changes in cur_ are lost. The clocks restart at now, so Advance counts no frames
    // from before the power-up.
    cur_ = flash_[static_cast<std::size_t>(area_)];
    const std::uint32_t now = Now();
    bootMs_ = now;
    lastAdvanceMs_ = now;
    freeRunUs_ = 0;
    counters_ = {};
    seqIndex_ = V("SQSS");
    seqFramesInEntry_ = 0;
    awbRunning_ = false;
    awbResult_ = 0;
    shadingResult_ = 0;
    unlocked_ = false;
    ResetLutCursor();
    // Normalize pulls the loaded settings into what the format and sensor allow.
    Normalize();
}

void Camera::SetModel(std::string_view name) {
    model_ = DescribeModel(name);
    // The settings are kept; Normalize pulls them into the new model's limits.
    Normalize();
}

bool Camera::Restarting() {
    // The unsigned difference stays below 2^31 once Now() has reached restartUntil_, even across a
    // wrap. For example, an end of 0xFFFFFF00 and a now of 0x10 give 0x110, so the restart is
    // over.
    if (restarting_ && static_cast<std::uint32_t>(Now() - restartUntil_) < 0x80000000u) {
        restarting_ = false;
    }
    return restarting_;
}

Reply Camera::Handle(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
        line.remove_suffix(1);
    }
    // Blank lines, and any line during a restart, get no reply at all (answered false), and
    // Advance does not run for them.
    if (WithoutBlanks(line).empty() || Restarting()) {
        return Reply{false, {}, 0, 0};
    }
    Advance();
    // The first '=' or '?' splits the line. For example, " pe = 1000" gives name "PE", a write,
    // and arg "1000".
    std::size_t sep = line.find_first_of("=?");
    if (sep == std::string_view::npos) {
        return Fail("syntax error \"" + std::string(line) + "\"");
    }
    Request r;
    r.name = Upper(WithoutBlanks(line.substr(0, sep)));
    r.query = line[sep] == '?';
    r.arg = Trim(line.substr(sep + 1));
    if (r.name.empty()) {
        return Fail("syntax error \"" + std::string(line) + "\"");
    }
    return Dispatch(r);
}

Reply Camera::Dispatch(Request& r) {
    int field = -1;
    int entry = 0;
    // A per-entry name borrows its family's row. For example, "SQW12" uses row "SQW", field 2,
    // entry 12, so range checks come from that family's row.
    if (ParseSequenceName(r.name, field, entry)) {
        r.field = field;
        r.entry = entry;
        r.row = FindCommand(kFieldNames[field]);
    } else {
        r.row = FindCommand(r.name);
    }
    if (r.row == nullptr) {
        return Fail("unknown command " + r.name);
    }
    if (IsRefusedByModel(r)) {
        return Fail(r.name + " is not supported by " + model_.name);
    }
    // Successive LUTSR/LUTSG/LUTSB lines walk a table; anything else in between starts over.
    if (r.row->handler != &Camera::LutSequential) {
        ResetLutCursor();
    }
    // Only index tables take text after '?'. Sequencer fields skip this check.
    if (r.field < 0 && r.query && !r.arg.empty() && r.row->handler != &Camera::IndexTable) {
        return Fail("unexpected text after ? in " + r.name);
    }
    if (r.field >= 0) {
        return SequenceEntryField(r);
    }
    return (this->*(r.row->handler))(r);
}

bool Camera::IsRefusedByModel(const Request& r) const {
    // Colour models refuse HB and VB. Monochrome models refuse ABALL and the per-entry gain fields
    // 12 and 13. Any other kind is refused nothing here.
    if (model_.kind == SensorKind::Colour) {
        return r.name == "HB" || r.name == "VB";
    }
    if (model_.kind == SensorKind::Monochrome) {
        return r.name == "ABALL" || r.field == 12 || r.field == 13;  // SQPGRn, SQPGBn
    }
    return false;
}

std::int32_t& Camera::V(std::string_view name) {
    return Slot(cur_.values, name);
}

std::int32_t Camera::V(std::string_view name) const {
    return Slot(cur_.values, name);
}

std::optional<Reply> Camera::CheckValue(const Request& r, std::int32_t& value) const {
    auto v = ParseInt(r.arg);
    if (!v) {
        return Fail("invalid value \"" + r.arg + "\" for " + r.name);
    }
    const CommandRow& s = *r.row;
    // A non-empty allowed list replaces min and max. For example, with min 0 and max 3, "5" gets
    // the out-of-range reply.
    bool fits = s.allowed.empty()
                    ? (*v >= s.min && *v <= s.max)
                    : std::find(s.allowed.begin(), s.allowed.end(), *v) != s.allowed.end();
    if (!fits) {
        return Fail(r.name + " out of range: " + r.arg);
    }
    value = *v;
    return std::nullopt;
}

Reply Camera::Answer(const Request& r, std::int32_t value) const {
    return Reply{true, r.name + "=" + std::to_string(value), 0, 0};
}

// --- plain settings ---------------------------------------------------------------------

Reply Camera::Setting(const Request& r) {
    if (r.query) {
        return Answer(r, V(r.name));
    }
    std::int32_t v = 0;
    if (auto refused = CheckValue(r, v)) {
        return *refused;
    }
    V(r.name) = v;
    return Ok();
}

Reply Camera::Status(const Request& r) {
    if (!r.query) {
        return Fail(r.name + " is read only");
    }
    if (r.name == "BNUM") {
        return Answer(r, bnum_);
    }
    if (r.name == "FBNUM") {
        return Answer(r, fbnum_);
    }
    if (r.name == "FBBNUM") {
        return Answer(r, fbbnum_);
    }
    // The row's own value, unless a test has set another (SetValue).
    return Answer(r, V(r.name));
}

Reply Camera::BaudRate(const Request& r) {
    Reply reply = Setting(r);
    if (!r.query && reply.line == "COMPLETE") {
        static constexpr int kRates[] = {9600, 19200, 38400, 57600, 115200};
        // The stored value picks the new rate, for example 4 gives 115200, and the reply reports
        // it in baudAfter.
        reply.baudAfter = kRates[V(r.name)];
    }
    return reply;
}

// --- flash areas and reset -------------------------------------------------------------

Reply Camera::Store(const Request& r) {
    if (r.query) {
        return Answer(r, area_);
    }
    std::int32_t area = 0;
    if (auto refused = CheckValue(r, area)) {
        return *refused;
    }
    // Storing also makes the area the start-up area, since PowerUp copies flash_[area_].
    flash_[static_cast<std::size_t>(area)] = cur_;
    area_ = area;
    Reply reply = Ok();
    reply.delayMs = timing_.storeMs;
    return reply;
}

Reply Camera::Load(const Request& r) {
    if (r.query) {
        return Answer(r, area_);
    }
    std::int32_t area = 0;
    if (auto refused = CheckValue(r, area)) {
        return *refused;
    }
    // LUTs and sequence entries are replaced too, and the sequencer starts over at SQSS. Counters
    // and clocks keep running, unlike after PowerUp.
    cur_ = flash_[static_cast<std::size_t>(area)];
    area_ = area;
    seqIndex_ = V("SQSS");
    seqFramesInEntry_ = 0;
    Normalize();
    return Ok();
}

Reply Camera::Area(const Request& r) {
    if (!r.query) {
        return Fail("EA is read only");
    }
    return Answer(r, area_);
}

Reply Camera::Reset(const Request& r) {
    if (r.query) {
        return Answer(r, 0);
    }
    std::int32_t v = 0;
    if (auto refused = CheckValue(r, v)) {
        return *refused;
    }
    // Any value the row accepts restarts the camera. A restartMs of 0 means it answers again at
    // once.
    PowerUp();
    restarting_ = timing_.restartMs > 0;
    // This sum may wrap; Restarting compares it wrap-safely.
    restartUntil_ = Now() + timing_.restartMs;
    return Ok();
}

// --- for the façade ----------------------------------------------------------------------

// What a query would answer, without the side effects of a received line (the walk through a
// look-up table goes on undisturbed) and also while the camera restarts.
std::optional<std::int32_t> Camera::Value(std::string_view mnemonic) {
    Advance();
    Request r;
    r.name = Upper(mnemonic);
    r.query = true;
    int field = -1;
    int entry = 0;
    Reply reply;
    if (ParseSequenceName(r.name, field, entry)) {
        r.field = field;
        r.entry = entry;
        r.row = FindCommand(kFieldNames[field]);
        reply = SequenceEntryField(r);
    } else {
        r.row = FindCommand(r.name);
        // Sequential LUT and index-table rows get no value here, because a query on them needs a
        // cursor or an index.
        if (r.row == nullptr || r.row->handler == &Camera::LutSequential ||
            r.row->handler == &Camera::IndexTable) {
            return std::nullopt;
        }
        reply = (this->*(r.row->handler))(r);
    }
    std::string prefix = r.name + "=";
    // The number after "NAME=" is the value. A Fail reply, or an answer under another name, gives
    // nullopt.
    if (!reply.answered || reply.line.compare(0, prefix.size(), prefix) != 0) {
        return std::nullopt;
    }
    auto v = ParseInt(std::string_view(reply.line).substr(prefix.size()));
    return v;
}

std::optional<std::string> Camera::Text(std::string_view mnemonic) const {
    std::string name = Upper(mnemonic);
    // MD and MD00 both give the model name.
    if (name == "MD" || name == "MD00") {
        return model_.name;
    }
    if (name == "UD") {
        return userId_;
    }
    if (name == "DVW") {
        return deviceVersion_;
    }
    if (name == "ID") {
        return cameraId_;
    }
    return std::nullopt;
}

bool Camera::SetValue(std::string_view mnemonic, std::int32_t value) {
    const std::string name = Upper(mnemonic);
    // The counters live apart from the settings: what CV0 to CV2 answer.
    if (const CommandRow* row = FindCommand(name);
        row != nullptr && row->handler == &Camera::CounterValue) {
        counters_[static_cast<std::size_t>(name.back() - '0')] = value;
        return true;
    }
    // Only existing slots can be set, so text rows give false. No range check applies: a value
    // outside the row's limits is stored as is.
    auto it = cur_.values.find(name);
    if (it == cur_.values.end()) {
        return false;
    }
    it->second = value;
    return true;
}

bool Camera::SetText(std::string_view mnemonic, std::string_view text) {
    std::string name = Upper(mnemonic);
    if (name == "MD" || name == "MD00") {
        // Changing the model goes through SetModel, so the current settings are normalized to the
        // new model's limits.
        SetModel(text);
    } else if (name == "UD") {
        userId_ = std::string(text);
    } else if (name == "DVW") {
        deviceVersion_ = std::string(text);
    } else if (name == "ID") {
        cameraId_ = std::string(text);
    } else {
        return false;
    }
    return true;
}

}  // namespace txsim
