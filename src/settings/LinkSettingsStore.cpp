#include "settings/LinkSettingsStore.h"

#include <climits>

#include "link/ClSerialPort.h"
#include "link/ComPortTransport.h"
#include "settings/SettingsRegistry.h"

namespace tx {
namespace {

// The six saved numbers of the link, each with its default and the values it may take. A number
// outside its range (edited by hand, left by another program) is read as its default, so that
// no index or rate built from it can overflow.
struct SavedNumber {
    int index;
    int LinkSettings::*field;
    int defaultValue;
    int least;
    int most;
};
constexpr int kMaxListIndex = static_cast<int>(kMaxPortListEntries) - 1;
constexpr SavedNumber kSavedNumbers[] = {
    // An unknown mode is kept: the link then opens nothing and says so.
    {kCommunicationMode, &LinkSettings::mode, ModeComPort, INT_MIN, INT_MAX},
    {kBaudrate, &LinkSettings::baudRate, 9600, 1, 4000000},
    {kComPortNo, &LinkSettings::comPortIndex, 0, 0, ComPortTransport::kPortCount - 1},
    {kCameraLink2000Index, &LinkSettings::cl2000Index, 0, 0, kMaxListIndex},
    {kCameraLink2001Index, &LinkSettings::cl2001Index, 0, 0, kMaxListIndex},
    {kCameraLinkV11Index, &LinkSettings::clV11Index, 0, 0, kMaxListIndex},
};

}  // namespace

LinkSettings ReadLinkSettings(SettingsRegistry& settings) {
    LinkSettings link;
    for (const SavedNumber& saved : kSavedNumbers) {
        int value = saved.defaultValue;
        settings.ReadInt(saved.index, saved.defaultValue, value);
        link.*saved.field =
            value >= saved.least && value <= saved.most ? value : saved.defaultValue;
    }
    return link;
}

void WriteLinkSettings(SettingsRegistry& settings, const LinkSettings& link) {
    for (const SavedNumber& saved : kSavedNumbers) {
        settings.WriteInt(saved.index, link.*saved.field);
    }
}

}  // namespace tx
