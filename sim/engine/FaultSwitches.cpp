#include "engine/FaultSwitches.h"

#include <charconv>
#include <cstdint>

namespace txsim {

bool ApplyFaultSwitch(std::string_view text, Faults& faults, std::string& error) {
    std::string_view kind = text;
    std::string_view arg;
    bool hasArg = false;
    if (auto eq = text.find('='); eq != std::string_view::npos) {
        kind = text.substr(0, eq);
        arg = text.substr(eq + 1);
        hasArg = true;
    }
    auto noArg = [&](bool& flag) {
        if (hasArg) {
            error = "fault \"" + std::string(kind) + "\" takes no value";
            return false;
        }
        flag = true;
        return true;
    };
    if (kind == "no-answer") {
        return noArg(faults.noAnswer);
    }
    if (kind == "garble") {
        return noArg(faults.garble);
    }
    if (kind == "no-lf") {
        return noArg(faults.noLineFeed);
    }
    if (kind == "overlong") {
        return noArg(faults.overlong);
    }
    if (kind == "late") {
        std::uint32_t ms = 0;
        auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), ms);
        if (!hasArg || arg.empty() || ec != std::errc() || end != arg.data() + arg.size()) {
            error = "fault \"late\" needs milliseconds, as late=3000";
            return false;
        }
        faults.lateMs = ms;
        return true;
    }
    if (kind == "unsolicited") {
        if (!hasArg || arg.empty() || arg.find_first_of("\r\n") != std::string_view::npos) {
            error = "fault \"unsolicited\" needs a one-line text, as unsolicited=HELLO";
            return false;
        }
        faults.unsolicited = std::string(arg);
        return true;
    }
    error = "unknown fault \"" + std::string(text) +
            "\" (no-answer, late=MS, garble, no-lf, overlong, unsolicited=TEXT)";
    return false;
}

}  // namespace txsim
