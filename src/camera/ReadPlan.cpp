#include "camera/ReadPlan.h"

#include "camera/CameraModel.h"
#include "model/ParamDatabase.h"
#include "platform/Platform.h"
#include "protocol/Command.h"

namespace tx {
namespace {
constexpr int kHB = 134, kVB = 135, kFirstSequenceColourGain = 313, kLastSequenceColourGain = 332,
              kABALL = 505;
}  // namespace

bool IsCommandSupported(const CameraModel& model, int cmdId) {
    if (model.IsColorModel()) {
        return cmdId != kHB && cmdId != kVB;
    }
    if (model.IsMonochromeModel()) {
        return !(cmdId >= kFirstSequenceColourGain && cmdId <= kLastSequenceColourGain) &&
               cmdId != kABALL;
    }
    return true;
}

bool IsSequenceControlSupported(const CameraModel& model, int ctrlId) {
    constexpr int kHBinning = 5097, kVBinning = 5098, kGainRed = 5102, kGainBlue = 5104;
    if (model.IsColorModel()) {
        return ctrlId != kHBinning && ctrlId != kVBinning;
    }
    if (model.IsMonochromeModel()) {
        return ctrlId != kGainRed && ctrlId != kGainBlue;
    }
    return true;
}

std::vector<int> FullReadRows(const ParamDatabase& params, const CameraModel& model,
                              bool factoryMode) {
    std::vector<int> rows;
    for (int i = 0; i < params.RowCount(); ++i) {
        const ParamEntry& row = params.Row(i);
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
        if (!command.QueryValue(entry.cmdId, value, timeoutMs)) {
            reading.unansweredCmdId = entry.cmdId;
            reading.stopped = command.TransferStopped();
            break;
        }
        reading.values[entry.ctrlId] = value;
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
