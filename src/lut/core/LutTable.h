#pragma once
// A look-up table of the camera: 256 entries, each a 12-bit output level. Entry i belongs to the
// input level 16 * i (entry 255 to 4095). The camera holds one per colour: 0 red, 1 green (the
// monochrome table), 2 blue.

#include <array>

namespace tx {

inline constexpr int kLutEntries = 256;
inline constexpr int kLutMaxLevel = 4095;
inline constexpr int kLutColours = 3;

using LutTable = std::array<int, kLutEntries>;
using LutTables = std::array<LutTable, kLutColours>;

}  // namespace tx
