#pragma once
// Where the saved settings live: QSettings in the tools, memory in tests. Values are text;
// numbers are stored as their decimal text.

#include <optional>
#include <string>

namespace tx {

class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    // Empty when the value is missing or cannot be read. Keys of a group are "Group/Key".
    virtual std::optional<std::string> Read(const std::string& key) = 0;
    virtual bool Write(const std::string& key, const std::string& value) = 0;
};

}  // namespace tx
