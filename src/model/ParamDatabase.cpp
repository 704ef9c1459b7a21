/*
 * Keeps a working copy of the built-in parameter table, one ParamEntry per row, and answers
 * lookups by control id or command id with linear scans in which the first matching row wins. A
 * lookup that fails raises a message box through the platform and still returns -1 or false to the
 * caller. Values change in two stages: SetDataValue writes value, and CommitDataValues copies
 * every value into prevValue. The two readable counts are worked out once and then cached, since
 * no method here changes a row's kind or command.
 */
#include "model/ParamDatabase.h"

#include <cstdio>
#include <string>

#include "model/CommandTable.h"
#include "platform/Platform.h"

namespace tx {

// Each row starts with value and prevValue both equal to its initial value, so no row reads as
// changed until a SetDataValue; spinMode starts at 0, and the masterFile bool becomes 0 or 1.
ParamDatabase::ParamDatabase(Platform& platform) : platform_(platform) {
    for (int i = 0; i < kParamRowCount; ++i) {
        const ParamRowDef& def = kParamRows[i];
        rows_[static_cast<std::size_t>(i)] = {def.ctrl,    def.cmd,       def.kind, 0,
                                              def.access,  def.min,       def.max,  def.initial,
                                              def.initial, def.masterFile};
    }
}

void ParamDatabase::Complain(const std::string& text) const {
    platform_.MessageBox(text, {}, MsgIcon::Exclamation, MsgButtons::Ok);
}

// Makes no message on a miss; where two rows share a control id, only the first can be reached.
int ParamDatabase::FindRow(int ctrlId) const {
    for (int i = 0; i < kParamRowCount; ++i) {
        if (rows_[static_cast<std::size_t>(i)].ctrlId == ctrlId) {
            return i;
        }
    }
    return -1;
}

int ParamDatabase::CtrlId2TblIndex(int ctrlId) const {
    int index = FindRow(ctrlId);
    if (index < 0) {
        Complain("Unexpected error occurred in CtrlId2TblIndex().");
    }
    return index;
}

// A stored value of -1 looks the same to the caller as an unknown id; only the message box tells
// them apart.
int ParamDatabase::GetDataValue(int ctrlId) const {
    int index = FindRow(ctrlId);
    if (index < 0) {
        Complain("Unexpected error occurred in GetDataValue().");
        return -1;
    }
    return Row(index).value;
}

int ParamDatabase::GetPrevDataValue(int ctrlId) const {
    int index = FindRow(ctrlId);
    if (index < 0) {
        Complain("Unexpected error occurred in GetDataValue().");
        return -1;
    }
    return Row(index).prevValue;
}

// Stores the value as given, without checking it against the row's min and max.
bool ParamDatabase::SetDataValue(int ctrlId, int value) {
    int index = FindRow(ctrlId);
    if (index < 0) {
        Complain("Unexpected error occurred in SetDataValue().");
        return false;
    }
    rows_[static_cast<std::size_t>(index)].value = value;
    return true;
}

// On failure min and max keep whatever the caller passed in.
bool ParamDatabase::GetDataRange(int ctrlId, int& min, int& max) const {
    int index = CtrlId2TblIndex(ctrlId);
    if (index < 0) {
        return false;
    }
    min = Row(index).min;
    max = Row(index).max;
    return true;
}

// Does not check that min is at most max, and does not move the current value into the new range.
bool ParamDatabase::SetDataRange(int ctrlId, int min, int max) {
    int index = CtrlId2TblIndex(ctrlId);
    if (index < 0) {
        return false;
    }
    rows_[static_cast<std::size_t>(index)].min = min;
    rows_[static_cast<std::size_t>(index)].max = max;
    return true;
}

// Afterwards GetPrevDataValue equals GetDataValue for every row until the next SetDataValue.
void ParamDatabase::CommitDataValues() {
    for (auto& row : rows_) {
        row.prevValue = row.value;
    }
}

int ParamDatabase::ToCmdId(int ctrlId) const {
    int index = FindRow(ctrlId);
    if (index < 0) {
        Complain("Unexpected error occurred in ToCmdId().");
        return -1;
    }
    return Row(index).cmdId;
}

// Where several rows carry the same command, the first row's control is returned.
int ParamDatabase::ToCtrlId(int cmdId) const {
    for (const auto& row : rows_) {
        if (row.cmdId == cmdId) {
            return row.ctrlId;
        }
    }
    Complain("Unexpected error occurred in ToCtrlId(): Command id is " + std::to_string(cmdId));
    return -1;
}

// Lookup gives the first id with this mnemonic, and the loop walks on to the end of the table,
// skipping other mnemonics. Example: if ids 10 and 11 are both named X and only 11 is bound to a
// row, 10 fails the row scan and 11 is returned. With no bound match, first comes back; a -1 from
// Lookup skips the loop.
int ParamDatabase::CommandOfName(std::string_view name) const {
    const CommandTable& table = CommandTable::Instance();
    const int first = table.Lookup(name);
    for (int id = first; id >= 0 && id < table.Count(); ++id) {
        if (table.Entry(id).mnemonic != name) {
            continue;
        }
        for (const auto& row : rows_) {
            if (row.cmdId == id) {
                return id;
            }
        }
    }
    return first;
}

// A flag other than 0 or 1 raises a message but is still stored; only the first row with this
// command is changed.
bool ParamDatabase::SetMasterFileCommand(int cmdId, int flag) {
    if (flag != 0 && flag != 1) {
        Complain("Invalid Parameter in SetMasterFileCommand().");
    }
    for (auto& row : rows_) {
        if (row.cmdId == cmdId) {
            row.masterFile = flag;
            return true;
        }
    }
    Complain("Unexpected error occurred in SetMasterFileCommand().");
    return false;
}

// Makes no message: an unknown control reads as 0, that is, not in the settings file.
int ParamDatabase::IsMasterFileParam(int ctrlId) const {
    int index = FindRow(ctrlId);
    return index < 0 ? 0 : Row(index).masterFile;
}

bool ParamDatabase::IsFactoryParam(int ctrlId) const {
    int index = FindRow(ctrlId);
    if (index < 0) {
        // The text shows the id in both decimal and hex; snprintf cuts it to fit the 160 bytes.
        char text[160];
        std::snprintf(text, sizeof text,
                      "ERROR: IsFactoryParam(): Control id \"%d: 0x%x\" is not registered in "
                      "database table",
                      ctrlId, static_cast<unsigned>(ctrlId));
        Complain(text);
        return false;
    }
    return Row(index).access == AccessFactory;
}

// rowIndex is a table index, not a control id, and must lie in 0 to kParamRowCount - 1, because
// Row does no check.
bool ParamDatabase::IsReadableParam(int rowIndex) const {
    const ParamEntry& row = Row(rowIndex);
    if (row.kind == KindButton) {
        return false;
    }
    // The blemish index/address rows are read by their own buttons, never by the full read.
    return row.cmdId != CmdId("ABA") && row.cmdId != cmd::BMPXW && row.cmdId != cmd::BMPYW;
}

// Returns the spinMode the constructor set, or -1 with a message for an unknown id.
int ParamDatabase::GetSpinMode(int ctrlId) const {
    int index = CtrlId2TblIndex(ctrlId);
    return index < 0 ? -1 : Row(index).spinMode;
}

int ParamDatabase::CountReadableParams() const {
    // Computed on the first call and cached; the count depends only on kind and cmdId, which
    // nothing here changes after construction.
    if (!readableCount_) {
        int count = 0;
        for (int i = 0; i < kParamRowCount; ++i) {
            count += IsReadableParam(i) ? 1 : 0;
        }
        readableCount_ = count;
    }
    return *readableCount_;
}

int ParamDatabase::CountReadableUserParams() const {
    if (!readableUserCount_) {
        int count = 0;
        for (int i = 0; i < kParamRowCount; ++i) {
            // Counts only the rows that pass IsReadableParam and have AccessUser, so factory rows
            // and rows with no access class are left out.
            count += (IsReadableParam(i) && Row(i).access == AccessUser) ? 1 : 0;
        }
        readableUserCount_ = count;
    }
    return *readableUserCount_;
}

}  // namespace tx
