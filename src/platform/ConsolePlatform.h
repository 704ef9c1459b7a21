#pragma once
// The platform of the headless client: what the window tool would show in a box goes to
// standard error, after the program's name and the box's caption when it has one of its own;
// Yes/No questions are answered No, since nobody is there to confirm.

#include <string>

#include "platform/Platform.h"

namespace tx {

class ConsolePlatform final : public Platform {
  public:
    // Messages start with the program's name, as a command-line tool's do.
    explicit ConsolePlatform(std::string program) : program_(std::move(program)) {}

    MsgAnswer MessageBox(const std::string& text, const std::string& caption, MsgIcon icon,
                         MsgButtons buttons) override;
    int BoxesShown() const { return boxes_; }

    // From now on every message names `subject` (the port and its device) after the program's
    // name, unless it names it already.
    void SetSubject(std::string subject) { subject_ = std::move(subject); }
    // A message of the program's own, said as the boxes are.
    void Say(const std::string& text) const;

  private:
    std::string program_;
    std::string subject_;
    int boxes_ = 0;
};

}  // namespace tx
