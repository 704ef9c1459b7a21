/*
 * Text helpers for the identification dialogs: version numbers split into decimal digits, a
 * four-part device version reply split at its full stops, and a string of the fields' first
 * characters.
 */
#include "dialogs/core/IdentificationText.h"

#include <cstdio>

namespace tx {

std::string FormatTwoDigitVersion(int value) {
    char buffer[32];
    // Example: 123 gives 1 and 23, "1.23"; 1234 gives "12.34", since everything above two digits
    // goes before the stop.
    std::snprintf(buffer, sizeof buffer, "%d.%02d", value / 100, value % 100);
    return buffer;
}

std::string FormatXmlVersion(int value) {
    char buffer[48];
    // Example: 1234 gives 12, 3 and 4, "12.3.4"; the part before the first stop keeps the
    // thousands.
    std::snprintf(buffer, sizeof buffer, "%d.%d.%d", value / 100, (value / 10) % 10, value % 10);
    return buffer;
}

bool SplitDeviceVersion(const std::string& reply, std::array<std::string, 4>& parts) {
    std::array<std::string, 4> found;
    std::size_t start = 0;
    for (std::size_t i = 0; i < found.size(); ++i) {
        const std::size_t dot = reply.find('.', start);
        const bool last = i + 1 == found.size();
        if (last != (dot == std::string::npos)) {
            return false;  // fewer than three full stops, or a fourth
        }
        found[i] = reply.substr(start, last ? std::string::npos : dot - start);
        // After the last part dot is npos and start wraps to 0, but the loop ends there.
        start = dot + 1;
    }
    // parts is written only here, after all four parts were found.
    parts = found;
    return true;
}

std::string FirstCharacters(const std::vector<std::string>& fields, const std::string& separator) {
    std::string joined;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            joined += separator;
        }
        if (!fields[i].empty()) {
            // Example: {"Ab", "", "Cd"} with separator "-" gives "A--C"; the separator stays even
            // where a field is empty.
            joined.push_back(fields[i].front());
        }
    }
    return joined;
}

}  // namespace tx
