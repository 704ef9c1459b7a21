#pragma once
// The platform of the headless client: what the window tool would show in a box goes to
// standard error; Yes/No questions are answered No, since nobody is there to confirm.

#include "platform/Platform.h"

namespace tx {

class ConsolePlatform final : public Platform {
  public:
    MsgAnswer MessageBox(const std::string& text, const std::string& caption, MsgIcon icon,
                         MsgButtons buttons) override;
    int BoxesShown() const { return boxes_; }

  private:
    int boxes_ = 0;
};

}  // namespace tx
