/*
 * Moves row values between the database, the camera and the show callback, walking the rows in
 * table order. A row counts as changed when value differs from prevValue, and both
 * ShowChangedParams and WriteChangedParams use that test. Nothing here commits values.
 */
#include "camera/ParamOperations.h"

#include "model/CommandTable.h"
#include "model/ParamDatabase.h"
#include "protocol/Command.h"

namespace tx {

void ParamOperations::ShowAllParams() {
    for (int i = 0; i < params_.RowCount(); ++i) {
        const ParamEntry& row = params_.Row(i);
        show_(row.ctrlId, row.value);
    }
}

void ParamOperations::ShowChangedParams() {
    for (int i = 0; i < params_.RowCount(); ++i) {
        const ParamEntry& row = params_.Row(i);
        if (row.value != row.prevValue) {
            show_(row.ctrlId, row.value);
        }
    }
}

bool ParamOperations::ReadParam(int ctrlId) {
    // Uses the fixed read-back time-out. A failed query leaves both the database and the control
    // untouched, and the result is true either way.
    const int cmdId = params_.ToCmdId(ctrlId);
    int value = 0;
    if (command_.QueryValue(cmdId, value, kReadBackTimeoutMs)) {
        params_.SetDataValue(ctrlId, value);
        show_(ctrlId, value);
    }
    return true;
}

void ParamOperations::WriteChangedParams(std::uint32_t timeoutMs) {
    for (int i = 0; i < params_.RowCount(); ++i) {
        const ParamEntry& row = params_.Row(i);
        if (row.value == row.prevValue) {
            continue;
        }
        const int ctrlId = row.ctrlId;
        const int cmdId = row.cmdId;
        // The two minimum limits are read-only in the camera.
        if (cmdId != cmd::ARMIN && cmdId != cmd::PEMIN &&
            !command_.WriteValue(cmdId, row.value, timeoutMs)) {
            // Rows after a refused or unanswered write are neither written nor read back.
            return;
        }
        int value = 0;
        // The camera's answer, not the value written, becomes the row's value and is shown.
        if (command_.QueryValue(cmdId, value, kReadBackTimeoutMs)) {
            params_.SetDataValue(ctrlId, value);
            show_(ctrlId, value);
        }
    }
}

}  // namespace tx
