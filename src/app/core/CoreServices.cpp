/*
 * Holds the program-wide link, command, model and parameter objects over the saved settings, and
 * brackets a run between BeginRun and EndRun. The constructor hands the link its four transports
 * and the saved link settings. EndRun writes the settings back at most once per BeginRun.
 */
#include "app/core/CoreServices.h"

#include "app/core/LinkSettingsStore.h"
#include "link/ClSerial2000Transport.h"
#include "link/ClSerial2001Transport.h"
#include "link/ClSerialV11Transport.h"

namespace tx {

CoreServices::CoreServices(Platform& platform_, Clock& clock_, SettingsStore& store)
    : platform(platform_),
      clock(clock_),
      settings(store),
      comPort(platform_,
              [this](const std::string& name) { return settings.SerialDevicePath(name); }),
      cameraLink2000(std::make_unique<ClSerial2000Transport>(platform_)),
      cameraLink2001(std::make_unique<ClSerial2001Transport>(platform_)),
      cameraLinkV11(std::make_unique<ClSerialV11Transport>(platform_)),
      link(platform_, clock_, {comPort, *cameraLink2000, *cameraLink2001, *cameraLinkV11}),
      command(link, status, platform_, clock_),
      model(command, platform_),
      params(platform_) {
    link.ApplySettings(ReadLinkSettings(settings));
}

CoreServices::~CoreServices() {
    // EndRun returns at once if the application already called it, so the settings are not written
    // twice.
    EndRun();
    link.Close();
}

void CoreServices::BeginRun() {
    settings.BeginRun();
    running_ = true;
}

void CoreServices::EndRun() {
    if (!running_) {
        return;
    }
    running_ = false;
    WriteLinkSettings(settings, link.Settings());
    settings.WriteInt(kControlMode, ControlMode());
    settings.MarkCleanShutdown();
}

// The mode is read from the store on the first call only; later calls return the cached value.
int CoreServices::ControlMode() {
    if (!controlMode_) {
        int mode = 0;
        settings.ReadInt(kControlMode, 0, mode);
        controlMode_ = mode;
    }
    return *controlMode_;
}

}  // namespace tx
