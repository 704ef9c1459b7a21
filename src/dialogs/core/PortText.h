#pragma once
// What the communication dialog says about a COM name and the tty device behind it.

#include <string>

namespace tx {

// "COM3 — /dev/ttyUSB0"; the bare name when no device is known.
std::string ComEntryText(const std::string& comName, const std::string& device);

// Why the device of a COM port could not be opened, in words a user can act on, from the
// system's error number; empty when there is nothing better to say than the bare failure.
// `group` is the group that owns the device (empty when unknown).
std::string PortOpenAdvice(const std::string& comName, const std::string& device, int errorNumber,
                           const std::string& group);

// Ports that could not be opened for lack of permission, each as "COM3 (/dev/ttyUSB0)", and
// the usual remedy: membership of `group` (the usual one when empty).
std::string PermissionAdvice(const std::string& ports, bool several, const std::string& group);

// The group a user usually needs to be in to use serial devices.
inline constexpr const char* kUsualSerialGroup = "dialout";

}  // namespace tx
