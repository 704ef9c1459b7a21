#pragma once
// Where the traffic lines go: the terminal's log and the communication dialog's message list.

#include <string>
#include <vector>

namespace tx {

class TextSink {
  public:
    virtual ~TextSink() = default;
    virtual void AppendLine(const std::string& line) = 0;
};

// Keeps the lines in memory, oldest first.
class MemoryTextSink : public TextSink {
  public:
    void AppendLine(const std::string& line) override { lines_.push_back(line); }
    const std::vector<std::string>& Lines() const { return lines_; }
    void Clear() { lines_.clear(); }

  private:
    std::vector<std::string> lines_;
};

}  // namespace tx
