/*
 * Reads the saved access code, turning lower-case letters into upper case.
 */
#include "app/qt/AccessCode.h"

#include <cstdio>

#include "settings/SettingsStore.h"

namespace tx {

std::string ReadAccessCode(SettingsStore& store) {
    const std::optional<std::string> stored = store.Read(kAccessCodeKey);
    if (!stored.has_value()) {
        return kDefaultAccessCode;
    }
    std::string code;
    // Any character that is not a letter empties the code and ends the loop, so the size test
    // below rejects it. For example, "ab1" stops at '1' and "abcd" has four letters; both give the
    // default.
    for (char c : *stored) {
        // Plain ASCII letters only: each is compared with a key code.
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        if (c < 'A' || c > 'Z') {
            code.clear();
            break;
        }
        code.push_back(c);
    }
    if (code.size() != 3) {
        std::fprintf(stderr,
                     "tx-control-tool: the saved setting %s must be three letters A to Z; "
                     "using the default\n",
                     kAccessCodeKey);
        return kDefaultAccessCode;
    }
    return code;
}

}  // namespace tx
