/*
 * Parses fault switches from text into a Faults record. ApplyFaultSwitch splits one item at its
 * first '=' into a kind and an argument, then dispatches on the kind. ApplyFaultList cuts a
 * ';'-separated list into items and feeds each one to ApplyFaultSwitch in order. Flags,
 * millisecond fields, the line count and the unsolicited text each have their own checks, and
 * every refusal fills `error` before returning false.
 */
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
    // Flag kinds refuse any '=', even an empty one, so "garble=" is an error; the flag is set only
    // after that check passes.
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
    // The kinds that take milliseconds; hangup and drip make no sense at 0.
    struct Timed {
        std::string_view kind;
        // A pointer to member, so one loop parses all three timed kinds and writes the chosen
        // field through faults.*field.
        std::uint32_t Faults::*field;
        std::uint32_t least;
        const char* example;
    };
    static constexpr Timed kTimed[] = {
        {"late", &Faults::lateMs, 0, "late=3000"},
        {"hangup", &Faults::hangupMs, 1, "hangup=500"},
        {"drip", &Faults::dripMs, 1, "drip=5"},
    };
    for (const Timed& timed : kTimed) {
        if (kind != timed.kind) {
            continue;
        }
        std::uint32_t ms = 0;
        auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), ms);
        // The whole argument must be a number of at least `least`. "hangup=500ms" stops early and
        // fails the end check, a value beyond 32 bits fails with an error code, and "drip=0" falls
        // below 1, while "late=0" passes.
        if (!hasArg || arg.empty() || ec != std::errc() || end != arg.data() + arg.size() ||
            ms < timed.least) {
            error = "fault \"" + std::string(kind) + "\" needs milliseconds, as " + timed.example;
            return false;
        }
        faults.*timed.field = ms;
        return true;
    }
    if (kind == "silent-after") {
        std::uint32_t lines = 0;
        auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), lines);
        if (!hasArg || arg.empty() || ec != std::errc() || end != arg.data() + arg.size() ||
            lines < 1) {
            error = "fault \"silent-after\" needs a number of lines, as silent-after=20";
            return false;
        }
        faults.silentAfter = lines;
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
            "\" (no-answer, late=MS, garble, no-lf, overlong, unsolicited=TEXT, hangup=MS, "
            "drip=MS, silent-after=N)";
    return false;
}

bool ApplyFaultList(std::string_view list, Faults& faults, std::string& error) {
    for (;;) {
        // A trailing ';' leaves an empty last item, which is skipped, so "garble;" returns true.
        const auto end = list.find(';');
        const std::string_view item = list.substr(0, end);
        if (!item.empty() && !ApplyFaultSwitch(item, faults, error)) {
            return false;
        }
        if (end == std::string_view::npos) {
            return true;
        }
        list.remove_prefix(end + 1);
    }
}

}  // namespace txsim
