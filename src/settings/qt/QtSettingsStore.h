#pragma once
// The saved settings in $XDG_CONFIG_HOME/Quorvel/TX-7340 Camera Control Tool.conf, through one
// settings object for the whole run: the file is read once, and written once per save, with
// only the values this run set merged into what is on disk, so that two running copies of the
// tool do not overwrite each other's values with stale ones.

#include <memory>

#include "settings/SettingsStore.h"

class QSettings;

namespace tx {

class QtSettingsStore final : public SettingsStore {
  public:
    QtSettingsStore();
    ~QtSettingsStore() override;

    std::optional<std::string> Read(const std::string& key) override;
    bool Write(const std::string& key, const std::string& value) override;
    bool Save() override;

  private:
    std::unique_ptr<QSettings> settings_;
    bool unsaved_ = false;
};

}  // namespace tx
