#pragma once
// Where the traffic lines go: the terminal's log and the communication dialog's message list.

#include <cstddef>
#include <cstdint>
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

// Keeps the lines in memory, oldest first; beyond `maxLines` the oldest are dropped, so that an
// endless stream of lines does not grow the process.
class MemoryTextSink : public TextSink {
  public:
    explicit MemoryTextSink(std::size_t maxLines = SIZE_MAX) : maxLines_(maxLines) {}
    void AppendLine(const std::string& line) override {
        if (maxLines_ == 0) {
            return;
        }
        if (lines_.size() >= maxLines_) {
            lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(
                                                              lines_.size() - maxLines_ + 1));
        }
        lines_.push_back(line);
    }
    const std::vector<std::string>& Lines() const { return lines_; }
    void Clear() { lines_.clear(); }

  private:
    std::size_t maxLines_;
    std::vector<std::string> lines_;
};

}  // namespace tx
