#pragma once
// Control ids of dialog 103, the main dialog.

namespace tx::mainDialog {

constexpr int kDialog = 103;

constexpr int kStatusStrip = 1695;
constexpr int kTabs = 1798;

}  // namespace tx::mainDialog
