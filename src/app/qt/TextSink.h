#pragma once
// Where the traffic lines go: the terminal's log and the communication dialog's message list.

#include <cstddef>
#include <string>
#include <vector>

namespace tx {

// The most lines the terminal's log and the communication dialog's message list keep.
inline constexpr std::size_t kTerminalLogLines = 32786;
inline constexpr std::size_t kMessageListLines = 4096;

class TextSink {
  public:
    virtual ~TextSink() = default;
    virtual void AppendLine(const std::string& line) = 0;
};

// Keeps the lines in memory, oldest first. An endless stream of lines must not grow the
// process: past `maxLines` and an eighth more, the oldest go, down to `maxLines`.
class MemoryTextSink : public TextSink {
  public:
    explicit MemoryTextSink(std::size_t maxLines = kTerminalLogLines) : maxLines_(maxLines) {}
    void AppendLine(const std::string& line) override {
        lines_.push_back(line);
        if (lines_.size() > maxLines_ + maxLines_ / 8) {
            lines_.erase(lines_.begin(), lines_.end() - static_cast<std::ptrdiff_t>(maxLines_));
        }
    }
    const std::vector<std::string>& Lines() const { return lines_; }
    void Clear() { lines_.clear(); }

  private:
    std::size_t maxLines_;
    std::vector<std::string> lines_;
};

}  // namespace tx
