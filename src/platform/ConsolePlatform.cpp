#include "platform/ConsolePlatform.h"

#include <cstdio>

namespace tx {

MsgAnswer ConsolePlatform::MessageBox(const std::string& text, const std::string& caption,
                                      MsgIcon /*icon*/, MsgButtons buttons) {
    ++boxes_;
    std::fprintf(stderr, "%s: %s\n", caption.empty() ? kAppTitle : caption.c_str(), text.c_str());
    return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
}

}  // namespace tx
