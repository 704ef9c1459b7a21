#pragma once
// The program-wide objects of the window tool, created together in one place: the Qt platform
// over a prompter, the core's services and the window registry. The application builds it on
// the real prompter, clock and saved settings; tests build it on their own.

#include "camera/CoreServices.h"
#include "ui/qt/QtPlatform.h"
#include "ui/qt/WindowRegistry.h"

namespace tx {

class Clock;
class Prompter;
class SettingsStore;

class ToolServices {
  public:
    ToolServices(Prompter& prompter, Clock& clock, SettingsStore& store);

    SettingsStore& store;
    Clock& clock;
    QtPlatform platform;
    CoreServices core;
    WindowRegistry windows;
};

}  // namespace tx
