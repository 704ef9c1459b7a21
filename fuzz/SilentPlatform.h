#pragma once
// The window system for a harness: every box is answered OK at once, nothing is shown.

#include "platform/Platform.h"

namespace txfuzz {

class SilentPlatform final : public tx::Platform {
  public:
    tx::MsgAnswer MessageBox(const std::string&, const std::string&, tx::MsgIcon,
                             tx::MsgButtons) override {
        return tx::MsgAnswer::Ok;
    }
};

}  // namespace txfuzz
