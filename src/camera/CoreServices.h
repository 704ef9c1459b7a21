#pragma once
// The program-wide service objects of the core, created together in one place: the saved
// settings, the four transports, the link manager, the online status, the command exchange, the
// camera model and the parameter database. The window tool and tx-camctl both build on it.

#include <memory>
#include <optional>

#include "camera/CameraModel.h"
#include "link/ComPortTransport.h"
#include "link/LinkManager.h"
#include "link/OnlineStatus.h"
#include "model/ParamDatabase.h"
#include "protocol/Command.h"
#include "settings/SettingsRegistry.h"

namespace tx {

class Clock;
class Platform;
class SettingsStore;

class CoreServices {
  public:
    CoreServices(Platform& platform, Clock& clock, SettingsStore& store);
    ~CoreServices();

    // The window tool's run: marks it as going on, and at its end writes the link settings,
    // the control mode and, last, the clean-shutdown marker.
    void BeginRun();
    void EndRun();

    // 0 user mode, 1 factory mode; read from the saved settings on first use.
    int ControlMode();
    void SetControlMode(int mode) { controlMode_ = mode; }

    Platform& platform;
    Clock& clock;
    SettingsRegistry settings;
    ComPortTransport comPort;
    std::unique_ptr<Transport> cameraLink2000;
    std::unique_ptr<Transport> cameraLink2001;
    std::unique_ptr<Transport> cameraLinkV11;
    LinkManager link;
    OnlineStatusNotifier status;
    Command command;
    CameraModel model;
    ParamDatabase params;

  private:
    std::optional<int> controlMode_;
    bool running_ = false;
};

}  // namespace tx
