#pragma once
// How the identification dialogs show and compose the camera's versions and ids.

#include <array>
#include <string>
#include <vector>

namespace tx {

// Firmware and FPGA versions: 123 is "1.23", 5 is "0.05".
std::string FormatTwoDigitVersion(int value);
// XML version: hundreds, tens digit and units digit, 123 is "1.2.3", 7 is "0.0.7".
std::string FormatXmlVersion(int value);

// A device version reply of exactly four parts separated by three full stops; false for any
// other count of parts, and `parts` is then left as it was.
bool SplitDeviceVersion(const std::string& reply, std::array<std::string, 4>& parts);

// The first character of each field, in field order; an empty field gives nothing.
std::string FirstCharacters(const std::vector<std::string>& fields,
                            const std::string& separator = {});

// A user id longer than this is refused before anything is sent.
inline constexpr std::size_t kMaxUserIdLength = 16;
inline constexpr std::size_t kCameraIdLength = 10;

// What stands in the user id field while the camera has not told its user id.
inline constexpr const char* kUnreadUserId = "????????????????";

}  // namespace tx
