#pragma once
// Control ids of dialog 106, "Parameter Flash Area Select".

namespace tx::flashArea {

constexpr int kDialog = 106;

constexpr int kStatusStrip = 1714;
constexpr int kText = 1071;
constexpr int kList = 1024;

}  // namespace tx::flashArea
