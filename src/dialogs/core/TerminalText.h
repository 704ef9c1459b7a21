#pragma once
// The terminal's time stamps and its history of typed command lines.

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace tx {

// The part of the wall-clock time that a log line shows.
struct TimeOfDay {
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// Where the terminal takes the time of a log line from; tests inject a fixed time.
using WallClock = std::function<std::chrono::system_clock::time_point()>;

// The minute, second and millisecond of a time in Coordinated Universal Time.
TimeOfDay UtcTimeOfDay(std::chrono::system_clock::time_point time);

// "07:05:042  " for 10:07:05.042: minute, second and millisecond, then two blanks.
std::string FormatLogStamp(const TimeOfDay& time);
inline constexpr std::size_t kLogStampLength = 11;

// The lines the user sent from the command field in this run, for Up and Down. The newest
// entry is the last; an entry equal to the one before it is not kept twice.
class CommandHistory {
  public:
    static constexpr std::size_t kMaxEntries = 100;

    void Add(const std::string& line);
    // The entry before the one shown; `current` is what the field holds, kept as the draft when
    // the walk starts. Nothing when there is no older entry.
    std::optional<std::string> Older(const std::string& current);
    // The entry after the one shown, or the draft after the newest entry; nothing when the walk
    // is not under way.
    std::optional<std::string> Newer();

    std::size_t Size() const { return entries_.size(); }

  private:
    std::deque<std::string> entries_;
    std::size_t position_ = 0;  // entries_.size() when no entry is shown
    std::string draft_;
};

}  // namespace tx
