#pragma once
// Control ids of dialog 117, "RS-232C TERMINAL".

namespace tx::terminal {

constexpr int kDialog = 117;

constexpr int kStatusStrip = 1696;
constexpr int kCommand = 1001;
constexpr int kLog = 1004;
constexpr int kClose = 1007;
constexpr int kSend = 1003;
constexpr int kClear = 1006;
constexpr int kSave = 1008;
constexpr int kRead = 1009;

}  // namespace tx::terminal
