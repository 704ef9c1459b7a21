/*
 * Each box becomes one line on standard error; it is answered Ok for an Ok box and No for a
 * question.
 */
#include "platform/ConsolePlatform.h"

#include <cstdio>

namespace tx {

MsgAnswer ConsolePlatform::MessageBox(const std::string& text, const std::string& caption,
                                      MsgIcon /*icon*/, MsgButtons buttons) {
    ++boxes_;
    Say(caption.empty() || caption == kAppTitle ? text : caption + ": " + text);
    return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
}

void ConsolePlatform::Say(const std::string& text) const {
    // A message that already names the subject is not given it twice.
    if (subject_.empty() || text.find(subject_) != std::string::npos) {
        std::fprintf(stderr, "%s: %s\n", program_.c_str(), text.c_str());
    } else {
        std::fprintf(stderr, "%s: %s: %s\n", program_.c_str(), subject_.c_str(), text.c_str());
    }
}

}  // namespace tx
