// What identifies the simulated camera: its model name, user id, device version and camera id
// (the last written only after ULCK with the unlock code), as texts.

#include <algorithm>
#include <cctype>

#include "engine/Camera.h"

namespace txsim {
namespace {

// Only ASCII from space to tilde passes; an empty text passes too, so callers check length
// themselves.
bool IsPrintable(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return c >= 0x20 && c < 0x7f; });
}

Reply TextAnswer(const Request& r, const std::string& text) {
    return Reply{true, r.name + "=" + text, 0, 0};
}

}  // namespace

Reply Camera::ModelName(const Request& r) {
    if (!r.query) {
        return Fail("MD is read only; the model id is written with MD00");
    }
    return TextAnswer(r, model_.name);
}

Reply Camera::ModelId(const Request& r) {
    if (r.query) {
        return TextAnswer(r, model_.name);
    }
    std::string name;
    // Blanks are dropped and letters raised to capitals before the look-up, so "tx-7340c-nrlx" and
    // "TX 7340C NRLX" both become "TX-7340C-NRLX"; the refusal quotes the text as sent.
    for (char c : r.arg) {
        if (c != ' ') {
            name.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        }
    }
    if (!DescribeModel(name).known) {
        return Fail("unknown model id \"" + r.arg + "\"");
    }
    SetModel(name);
    return Ok();
}

Reply Camera::UserId(const Request& r) {
    if (r.query) {
        return TextAnswer(r, userId_);
    }
    // An empty user id is accepted and clears the stored one.
    if (r.arg.size() > 16) {
        return Fail("user id longer than 16 characters");
    }
    if (!IsPrintable(r.arg)) {
        return Fail("user id with unprintable characters");
    }
    userId_ = r.arg;
    return Ok();
}

// Four parts of one to three letters or digits, separated by full stops: "1.0.2.3".
Reply Camera::DeviceVersion(const Request& r) {
    if (r.query) {
        return TextAnswer(r, deviceVersion_);
    }
    int parts = 0;
    std::size_t start = 0;
    bool good = true;
    while (good) {
        std::size_t dot = r.arg.find('.', start);
        std::string_view part = std::string_view(r.arg).substr(
            start, dot == std::string::npos ? std::string::npos : dot - start);
        good = !part.empty() && part.size() <= 3 &&
               std::all_of(part.begin(), part.end(),
                           [](unsigned char c) { return std::isalnum(c) != 0; });
        ++parts;
        if (dot == std::string::npos) {
            break;
        }
        start = dot + 1;
    }
    if (!good || parts != 4) {
        return Fail("device version must be four parts separated by \".\"");
    }
    deviceVersion_ = r.arg;
    return Ok();
}

Reply Camera::CameraId(const Request& r) {
    if (r.query) {
        return TextAnswer(r, cameraId_);
    }
    if (!unlocked_) {
        return Fail("camera id is locked (ULCK first)");
    }
    // The unlock is spent before the text is checked, so after a refused camera id the next write
    // also needs a fresh ULCK.
    unlocked_ = false;  // one write per unlock
    if (r.arg.empty() || r.arg.size() > 10 || !IsPrintable(r.arg) ||
        r.arg.find(' ') != std::string::npos) {
        return Fail("camera id must be 1 to 10 characters without blanks");
    }
    cameraId_ = r.arg;
    return Ok();
}

Reply Camera::Unlock(const Request& r) {
    if (r.query) {
        // The query reports the unlock as 1 or 0 and does not consume it.
        return Answer(r, unlocked_ ? 1 : 0);
    }
    auto code = ParseInt(r.arg);
    // A wrong or unreadable code also takes back an earlier unlock.
    unlocked_ = code && *code == CameraEngine::kUnlockCode;
    if (!unlocked_) {
        return Fail("wrong unlock code");
    }
    return Ok();
}

}  // namespace txsim
