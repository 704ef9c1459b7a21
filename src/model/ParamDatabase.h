#pragma once
// The model behind the pages: one row per camera-bound control, binding it to a command and
// keeping its range, its current value and its value at the last commit. A row whose value
// differs from its previous value has changed since the last commit.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/ParamTable.h"

namespace tx {

class Platform;

struct ParamEntry {
    std::int32_t ctrlId;
    std::int32_t cmdId;
    std::int32_t kind;
    std::int32_t spinMode;
    std::int32_t access;
    std::int32_t min;
    std::int32_t max;
    std::int32_t value;
    std::int32_t prevValue;
    std::int32_t masterFile;
};

class ParamDatabase {
  public:
    explicit ParamDatabase(Platform& platform);

    int RowCount() const { return kParamRowCount; }
    const ParamEntry& Row(int index) const { return rows_[static_cast<std::size_t>(index)]; }
    // Whether the full read queries this row (fixed per control).
    bool ReadProperty(int index) const { return kParamRows[index].read; }
    // Dialog resource of the page that holds the row's control, 0 for none.
    int PageOf(int index) const { return kParamRows[index].page; }

    // Lookups that fail show their message box and return the failure value; the caller goes on.
    int CtrlId2TblIndex(int ctrlId) const;
    int GetDataValue(int ctrlId) const;
    int GetPrevDataValue(int ctrlId) const;
    bool SetDataValue(int ctrlId, int value);
    bool GetDataRange(int ctrlId, int& min, int& max) const;
    bool SetDataRange(int ctrlId, int min, int max);
    void CommitDataValues();
    int ToCmdId(int ctrlId) const;
    int ToCtrlId(int cmdId) const;
    // The command a mnemonic stands for in a settings file: of the commands that share a
    // mnemonic, the first one bound to a row; -1 for a mnemonic that is no command.
    int CommandOfName(std::string_view name) const;
    bool SetMasterFileCommand(int cmdId, int flag);
    int IsMasterFileParam(int ctrlId) const;
    bool IsFactoryParam(int ctrlId) const;
    bool IsReadableParam(int rowIndex) const;
    int GetSpinMode(int ctrlId) const;
    int CountReadableParams() const;
    int CountReadableUserParams() const;

  private:
    int FindRow(int ctrlId) const;  // silent
    void Complain(const std::string& text) const;

    Platform& platform_;
    std::array<ParamEntry, kParamRowCount> rows_;
    mutable std::optional<int> readableCount_;
    mutable std::optional<int> readableUserCount_;
};

}  // namespace tx
