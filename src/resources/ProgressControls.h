#pragma once
// Control ids of dialog 105, the progress dialog.

namespace tx::progress {

constexpr int kDialog = 105;

constexpr int kText = 1019;
constexpr int kBar = 1017;

}  // namespace tx::progress
