/*
 * Constructs the tool's services; platform is declared, hence built, before core, which takes it.
 */
#include "ui/qt/ToolServices.h"

namespace tx {

ToolServices::ToolServices(Prompter& prompter, Clock& clock_, SettingsStore& store_)
    : store(store_), clock(clock_), platform(prompter, clock_), core(platform, clock_, store_) {}

}  // namespace tx
