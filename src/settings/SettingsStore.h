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
    // Sets a value; it is kept on disk by the next Save.
    virtual bool Write(const std::string& key, const std::string& value) = 0;
    // Writes what was set since the last save, all in one go; false when that failed.
    virtual bool Save() { return true; }
};

}  // namespace tx
