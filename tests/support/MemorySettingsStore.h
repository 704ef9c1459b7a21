#pragma once
// Saved settings kept in memory, so that tests never touch a user's configuration.

#include <map>
#include <string>

#include "settings/SettingsStore.h"

namespace txtest {

class MemorySettingsStore : public tx::SettingsStore {
  public:
    std::optional<std::string> Read(const std::string& key) override {
        auto it = values.find(key);
        if (it == values.end()) {
            return std::nullopt;
        }
        return it->second;
    }
    bool Write(const std::string& key, const std::string& value) override {
        if (readOnly) {
            return false;
        }
        values[key] = value;
        return true;
    }

    std::map<std::string, std::string> values;
    bool readOnly = false;
};

}  // namespace txtest
