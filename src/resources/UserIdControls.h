#pragma once
// Control ids of dialog 118, "User Id".

namespace tx::userId {

constexpr int kDialog = 118;

constexpr int kStatusStrip = 1694;
constexpr int kField = 1193;
constexpr int kSave = 1206;

}  // namespace tx::userId
