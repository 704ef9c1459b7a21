#pragma once
// The link choice in the saved settings: read at start-up, written back at the end of a run.

#include "link/LinkManager.h"

namespace tx {

class SettingsRegistry;

LinkSettings ReadLinkSettings(SettingsRegistry& settings);
void WriteLinkSettings(SettingsRegistry& settings, const LinkSettings& link);

}  // namespace tx
