/*
 * Moves the six link values between the settings registry and a LinkSettings, one key for each
 * field.
 */
#include "app/core/LinkSettingsStore.h"

#include "app/core/SettingsRegistry.h"

namespace tx {

// The second argument of each read is the value used when nothing is stored: COM port mode, 9600
// baud and index 0 for every device list.
LinkSettings ReadLinkSettings(SettingsRegistry& settings) {
    LinkSettings link;
    settings.ReadInt(kCommunicationMode, ModeComPort, link.mode);
    settings.ReadInt(kBaudrate, 9600, link.baudRate);
    settings.ReadInt(kComPortNo, 0, link.comPortIndex);
    settings.ReadInt(kCameraLink2000Index, 0, link.cl2000Index);
    settings.ReadInt(kCameraLink2001Index, 0, link.cl2001Index);
    settings.ReadInt(kCameraLinkV11Index, 0, link.clV11Index);
    return link;
}

void WriteLinkSettings(SettingsRegistry& settings, const LinkSettings& link) {
    settings.WriteInt(kCommunicationMode, link.mode);
    settings.WriteInt(kBaudrate, link.baudRate);
    settings.WriteInt(kComPortNo, link.comPortIndex);
    settings.WriteInt(kCameraLink2000Index, link.cl2000Index);
    settings.WriteInt(kCameraLink2001Index, link.cl2001Index);
    settings.WriteInt(kCameraLinkV11Index, link.clV11Index);
}

}  // namespace tx
