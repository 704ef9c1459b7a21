/*
 * Builds the communication dialog's texts about COM names: the list entry of a name and its
 * device, and advice for a device that failed to open, chosen from the system's error number and
 * naming the group that owns the device, or the usual serial group when it is unknown.
 */
#include "dialogs/core/PortText.h"

#include <cerrno>
#include <cstring>

namespace tx {

std::string ComEntryText(const std::string& comName, const std::string& device) {
    // The separator is an em dash, written as a universal character name.
    return device.empty() ? comName : comName + " \u2014 " + device;
}

std::string PermissionAdvice(const std::string& ports, bool several, const std::string& group) {
    const std::string owner = group.empty() ? kUsualSerialGroup : group;
    return ports + ": permission denied.\nThis user may not use " +
           (several ? "these devices" : "the device") + ". Add the user to the group \"" + owner +
           "\" that owns " + (several ? "them" : "it") + " (for example: sudo usermod -aG " +
           owner + " $USER), then log in again.";
}

std::string PortOpenAdvice(const std::string& comName, const std::string& device, int errorNumber,
                           const std::string& group) {
    const std::string port = comName + " (" + device + ")";
    // EACCES and EPERM give the permission advice, ENOENT and ENOTDIR the missing-device advice;
    // any other number gives an empty string, and the caller has only the bare failure to show.
    switch (errorNumber) {
        case EACCES:
        case EPERM:
            return PermissionAdvice(port, false, group);
        case ENOENT:
        case ENOTDIR:
            return port + ": there is no such device.\nChoose the device of " + comName +
                   " with \"Ports\u2026\".";
        default:
            return {};
    }
}

}  // namespace tx
