#pragma once
// Where the traffic lines go: the terminal's log and the communication dialog's message list.

#include <cstddef>
#include <deque>
#include <string>

namespace tx {

// The most lines the terminal's log and the communication dialog's message list keep. The log's
// is not 32768: it has always kept this many lines.
inline constexpr std::size_t kTerminalLogLines = 32786;
inline constexpr std::size_t kMessageListLines = 4096;

class TextSink {
  public:
    virtual ~TextSink() = default;
    virtual void AppendLine(const std::string& line) = 0;
};

// Keeps the lines in memory, oldest first. An endless stream of lines must not grow the
// process: beyond `maxLines` the oldest go.
class MemoryTextSink final : public TextSink {
  public:
    explicit MemoryTextSink(std::size_t maxLines = kTerminalLogLines) : maxLines_(maxLines) {}
    void AppendLine(const std::string& line) override {
        if (maxLines_ == 0) {
            return;
        }
        if (lines_.size() >= maxLines_) {
            lines_.pop_front();
        }
        lines_.push_back(line);
    }
    const std::deque<std::string>& Lines() const { return lines_; }
    void Clear() { lines_.clear(); }

  private:
    std::size_t maxLines_;
    std::deque<std::string> lines_;
};

}  // namespace tx
