#include "platform/ConsolePlatform.h"

#include <cstdio>

namespace tx {

MsgAnswer ConsolePlatform::MessageBox(const std::string& text, const std::string& caption,
                                      MsgIcon /*icon*/, MsgButtons buttons) {
    ++boxes_;
    if (caption.empty() || caption == kAppTitle) {
        std::fprintf(stderr, "%s: %s\n", program_.c_str(), text.c_str());
    } else {
        std::fprintf(stderr, "%s: %s: %s\n", program_.c_str(), caption.c_str(), text.c_str());
    }
    return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
}

}  // namespace tx
