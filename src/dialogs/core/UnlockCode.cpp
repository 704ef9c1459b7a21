/*
 * Reads the saved unlock code as text and parses it with std::from_chars, falling back to
 * kDefaultUnlockCode when the setting is missing or not a whole decimal int.
 */
#include "dialogs/core/UnlockCode.h"

#include <charconv>
#include <cstdio>
#include <optional>

#include "settings/SettingsStore.h"

namespace tx {

int ReadUnlockCode(SettingsStore& store) {
    const std::optional<std::string> stored = store.Read(kUnlockCodeKey);
    if (!stored.has_value()) {
        return kDefaultUnlockCode;
    }
    const std::string& text = *stored;
    int code = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, code);
    // "7340x" stops early, and "99999999999" gives result_out_of_range; both take the default with
    // a note on standard error.
    if (text.empty() || error != std::errc() || stop != end) {
        std::fprintf(stderr,
                     "tx-control-tool: the saved setting %s must be a whole number; "
                     "using %d\n",
                     kUnlockCodeKey, kDefaultUnlockCode);
        return kDefaultUnlockCode;
    }
    return code;
}

}  // namespace tx
