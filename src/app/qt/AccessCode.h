#pragma once
// The three letters that, typed after Shift+Ctrl+F12, switch between user and factory mode.
// They are a saved setting so that each site can choose its own.

#include <string>

namespace tx {

class SettingsStore;

inline constexpr const char* kAccessCodeKey = "Factory/AccessCode";
inline constexpr const char* kDefaultAccessCode = "QVL";

// Three letters A to Z (lower case is taken as upper case). A missing value gives the default;
// an unusable one gives the default too and says so on standard error.
std::string ReadAccessCode(SettingsStore& store);

}  // namespace tx
