#pragma once
// The saved settings in $XDG_CONFIG_HOME/Quorvel/TX-7340 Camera Control Tool.conf. Each
// operation opens the file, does its one read or write and closes it again, so that two running
// copies of the tool do not overwrite each other's values with stale ones.

#include "settings/SettingsStore.h"

namespace tx {

class QtSettingsStore final : public SettingsStore {
  public:
    std::optional<std::string> Read(const std::string& key) override;
    bool Write(const std::string& key, const std::string& value) override;
};

}  // namespace tx
