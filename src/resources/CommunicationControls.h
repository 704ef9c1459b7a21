/*
 * Names the control ids of dialog 102 for its template, Dialog102. kCurrentArea and kGetArea
 * belong to a group that the template creates hidden and disabled.
 */
#pragma once
// Control ids of dialog 102, "Communication".

namespace tx::communication {

constexpr int kDialog = 102;

constexpr int kStatusStrip = 1692;
constexpr int kStatusIcon = 1697;
constexpr int kStatusText = 1688;
constexpr int kCategory = 1012;
constexpr int kPort = 1005;
constexpr int kAuto = 1796;
constexpr int kPorts = 1797;
constexpr int kBaud = 1165;
constexpr int kBaudLabel = 1061;
constexpr int kWriteSettings = 1699;
constexpr int kReadSettings = 1700;
constexpr int kArea = 1159;
constexpr int kStore = 1703;
constexpr int kLoad = 1704;
constexpr int kCurrentArea = 1702;
constexpr int kGetArea = 1701;
// The message list box, which the template places without a label.
constexpr int kMessages = 1705;
constexpr int kWriteMessages = 1706;
constexpr int kClearMessages = 1707;

}  // namespace tx::communication
