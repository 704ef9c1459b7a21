#pragma once
// Control ids of dialog 104, "LUT Setting", the LUT editor.

namespace tx::lutEditor {

constexpr int kDialog = 104;

constexpr int kStatusStrip = 1693;
constexpr int kReadButton = 2215;
constexpr int kWriteButton = 1638;
constexpr int kClearButton = 1641;
constexpr int kWriteAllButton = 1644;
constexpr int kPointCountField = 2219;
constexpr int kPointCountSpin = 2220;
constexpr int kConvertButton = 1643;
constexpr int kModeLabel = 2221;
constexpr int kTableType = 1635;
constexpr int kPlot = 1642;

}  // namespace tx::lutEditor
