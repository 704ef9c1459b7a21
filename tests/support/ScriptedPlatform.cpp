/*
 * Records each box, then runs duringBox while it is up; an Ok-only box answers Ok without using
 * the script, and every other box takes the next scripted answer.
 */
#include "support/ScriptedPlatform.h"

namespace txtest {

tx::MsgAnswer ScriptedPlatform::MessageBox(const std::string& text, const std::string& caption,
                                           tx::MsgIcon icon, tx::MsgButtons buttons) {
    boxes.push_back({text, caption, icon, buttons});
    if (duringBox) {
        duringBox();
    }
    if (buttons == tx::MsgButtons::Ok) {
        return tx::MsgAnswer::Ok;
    }
    if (answers.empty()) {
        return tx::MsgAnswer::Yes;
    }
    tx::MsgAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

std::vector<std::string> ScriptedPlatform::BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : boxes) {
        texts.push_back(box.text);
    }
    return texts;
}

}  // namespace txtest
