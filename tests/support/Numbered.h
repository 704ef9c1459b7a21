#pragma once
// A text followed by a number ("L12"), for the many numbered lines of the tests.

#include <string>

namespace txtest {

// Appended, not summed: `literal + std::string&&` trips GCC 12's -Wrestrict when optimised, and
// where it does depends on what the compiler inlines.
inline std::string Numbered(const char* prefix, long long number) {
    std::string text = prefix;
    text += std::to_string(number);
    return text;
}

}  // namespace txtest
