/*
 * Decides which rows a full read covers and reads them without touching the database. The model
 * checks exclude commands and sequence controls for colour or monochrome models. FullReadRows
 * combines those checks with the read, access and readability tests. ReadCameraValues queries that
 * list and collects answers by control id. It stops at the first unanswered row or at a stop of
 * the transfer.
 */
#include "camera/ReadPlan.h"

#include "camera/CameraModel.h"
#include "model/CommandIds.h"
#include "model/ParamDatabase.h"
#include "model/UserDControls.h"
#include "platform/Platform.h"
#include "protocol/Command.h"

namespace tx {
namespace {
constexpr int kHB = CmdId("HB"), kVB = CmdId("VB"), kFirstSequenceColourGain = CmdId("SQPGR1"),
              kLastSequenceColourGain = CmdId("SQPGB10"), kABALL = CmdId("ABALL");
}  // namespace

bool IsCommandSupported(const CameraModel& model, int cmdId) {
    if (model.IsColorModel()) {
        // The colour test comes first, so a model that reports both colour and monochrome is
        // treated as colour.
        return cmdId != kHB && cmdId != kVB;
    }
    if (model.IsMonochromeModel()) {
        // Every id from the first through the last sequence colour gain is excluded, so this
        // follows the order in which CmdId numbers those commands.
        return !(cmdId >= kFirstSequenceColourGain && cmdId <= kLastSequenceColourGain) &&
               cmdId != kABALL;
    }
    return true;
}

bool IsSequenceControlSupported(const CameraModel& model, int ctrlId) {
    if (model.IsColorModel()) {
        return ctrlId != userD::kHBinning && ctrlId != userD::kVBinning;
    }
    if (model.IsMonochromeModel()) {
        return ctrlId != userD::kGainRed && ctrlId != userD::kGainBlue;
    }
    return true;
}

std::vector<int> FullReadRows(const ParamDatabase& params, const CameraModel& model,
                              bool factoryMode) {
    std::vector<int> rows;
    for (int i = 0; i < params.RowCount(); ++i) {
        const ParamEntry& row = params.Row(i);
        // A factory-only row is kept only in factory mode; the other three tests apply in both
        // modes.
        if (params.ReadProperty(i) && (row.access != AccessFactory || factoryMode) &&
            params.IsReadableParam(i) && IsCommandSupported(model, row.cmdId)) {
            rows.push_back(i);
        }
    }
    return rows;
}

CameraReading ReadCameraValues(Command& command, const ParamDatabase& params,
                               const CameraModel& model, Platform& platform, bool factoryMode,
                               std::uint32_t timeoutMs, const std::string& progressMessage) {
    CameraReading reading;
    const std::vector<int> rows = FullReadRows(params, model, factoryMode);
    platform.ShowProgress(progressMessage);
    int done = 0;
    for (int row : rows) {
        const ParamEntry& entry = params.Row(row);
        int value = 0;
        // A failed query records its command and whether the transfer was stopped, then ends the
        // reading. Values gathered so far stay in the result.
        if (!command.QueryValue(entry.cmdId, value, timeoutMs)) {
            reading.unansweredCmdId = entry.cmdId;
            reading.stopped = command.TransferStopped();
            break;
        }
        reading.values[entry.ctrlId] = value;
        // Rows done times 100 over the row count: 3 of 12 rows gives 25. This runs only inside the
        // loop, so an empty list never divides by zero.
        platform.SetProgress(++done * 100 / static_cast<int>(rows.size()));
        platform.PumpMessages();
        if (command.TransferStopped()) {
            reading.stopped = true;
            break;
        }
    }
    platform.CloseProgress();
    return reading;
}

}  // namespace tx
