#pragma once
// The code the camera expects (ULCK) before it takes a new camera id. It is a saved setting so
// that a site whose cameras use another code sets it once.

#include <string>

namespace tx {

class SettingsStore;

inline constexpr const char* kUnlockCodeKey = "Factory/UnlockCode";
inline constexpr int kDefaultUnlockCode = 7340;

// A decimal integer; a missing value gives the default, an unusable one too and says so on
// standard error.
int ReadUnlockCode(SettingsStore& store);

}  // namespace tx
