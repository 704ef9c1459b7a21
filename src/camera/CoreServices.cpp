/*
 * Builds the core's service objects in member order, each built from references to those declared
 * before it, then applies the saved link settings once the link exists. BeginRun and EndRun
 * bracket a run. EndRun saves only once per run, and the destructor calls it before closing the
 * link. The control mode is read from the settings on first use and then cached, unless
 * SetControlMode sets it.
 */
#include "camera/CoreServices.h"

#include "link/ClSerial2000Transport.h"
#include "link/ClSerial2001Transport.h"
#include "link/ClSerialV11Transport.h"
#include "settings/LinkSettingsStore.h"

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
      link(platform_, clock_,
           {&comPort, cameraLink2000.get(), cameraLink2001.get(), cameraLinkV11.get()}),
      command(link, status, platform_, clock_),
      model(command, platform_),
      params(platform_) {
    link.ApplySettings(ReadLinkSettings(settings));
}

CoreServices::~CoreServices() {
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
    // One save for all of them.
    const SettingsRegistry::Batch batch(settings);
    WriteLinkSettings(settings, link.Settings());
    // Writes the cached mode, so a mode changed by SetControlMode is the one the next start reads.
    settings.WriteInt(kControlMode, ControlMode());
    settings.MarkCleanShutdown();
}

int CoreServices::ControlMode() {
    if (!controlMode_) {
        int mode = 0;
        settings.ReadInt(kControlMode, 0, mode);
        // Only user mode (0) and factory mode (1) exist; anything else is read as the default.
        controlMode_ = mode == 1 ? 1 : 0;
    }
    return *controlMode_;
}

}  // namespace tx
