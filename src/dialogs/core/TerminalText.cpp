/*
 * Turns a system-clock time into the minute, second and millisecond a log line shows, formats them
 * as a fixed-width stamp, and keeps the command field's history for Up and Down. CommandHistory
 * walks `position_` back from the end as Older is called. It saves the field's text as the draft
 * on the first step, and Newer walks forward until it hands that draft back. Add ends any walk.
 */
#include "dialogs/core/TerminalText.h"

#include <chrono>
#include <cstdio>

namespace tx {

TimeOfDay UtcTimeOfDay(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    const auto sinceEpoch = when.time_since_epoch();
    // Milliseconds since the epoch; for 10:07:05.042 the steps below give 42, (ms / 1000) % 60 = 5
    // and (ms / 60000) % 60 = 7, and the hour is dropped.
    const long long ms = duration_cast<milliseconds>(sinceEpoch).count();
    TimeOfDay time;
    time.millisecond = static_cast<int>(ms % 1000);
    time.second = static_cast<int>((ms / 1000) % 60);
    time.minute = static_cast<int>((ms / 60000) % 60);
    return time;
}

std::string FormatLogStamp(const TimeOfDay& time) {
    char buffer[32];
    // With in-range fields the result is exactly kLogStampLength (11) characters: 2 + 1 + 2 + 1 +
    // 3 digits and separators, plus two blanks.
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%03d  ", time.minute, time.second,
                  time.millisecond);
    return buffer;
}

void CommandHistory::Add(const std::string& line) {
    // Empty lines and a repeat of the newest entry are not stored, but the walk below is still
    // reset.
    if (!line.empty() && (entries_.empty() || entries_.back() != line)) {
        entries_.push_back(line);
        // Dropping the oldest entry keeps at most kMaxEntries (100) lines.
        if (entries_.size() > kMaxEntries) {
            entries_.pop_front();
        }
    }
    position_ = entries_.size();
    draft_.clear();
}

std::optional<std::string> CommandHistory::Older(const std::string& current) {
    if (position_ == 0) {
        return std::nullopt;
    }
    // Only the first step back from the end stores the field's text, so later steps keep the draft
    // the walk started from.
    if (position_ == entries_.size()) {
        draft_ = current;
    }
    --position_;
    return entries_[position_];
}

std::optional<std::string> CommandHistory::Newer() {
    if (position_ >= entries_.size()) {
        return std::nullopt;
    }
    ++position_;
    // Stepping past the newest entry gives back the draft and leaves `position_` at
    // `entries_.size()`, which ends the walk.
    return position_ == entries_.size() ? draft_ : entries_[position_];
}

}  // namespace tx
