#pragma once
// Which parameter database rows a full read of the camera queries, in table order. Shared by
// the window tool's full read and tx-camctl's dump.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tx {

class CameraModel;
class Command;
class ParamDatabase;
class Platform;

// Colour models have no binning (HB, VB); monochrome models have no sequence colour gains
// (SQPGR1..SQPGB10) and no ABALL. A model that is neither supports everything.
bool IsCommandSupported(const CameraModel& model, int cmdId);

// The sequence entry fields a model has: colour models no binning (5097, 5098), monochrome
// models no colour gains (5102, 5104). A model that is neither has all of them.
bool IsSequenceControlSupported(const CameraModel& model, int ctrlId);

// Rows with the read property that are readable, supported by the model, and not factory-only
// unless `factoryMode` is set.
std::vector<int> FullReadRows(const ParamDatabase& params, const CameraModel& model,
                              bool factoryMode);

// The camera's values of the full-read rows, by control id.
using CameraValues = std::map<int, int>;

struct CameraReading {
    CameraValues values;
    // The command whose query went unanswered or was refused; -1 when none was.
    int unansweredCmdId = -1;
    // Cancelled, or the device went away.
    bool stopped = false;
    bool Complete() const { return unansweredCmdId < 0 && !stopped; }
};

// Queries the full-read rows in table order with the progress dialog, and leaves the database
// as it was. The first row that does not answer ends the reading: values that are not the
// camera's would pass for its settings in a file or a comparison.
CameraReading ReadCameraValues(Command& command, const ParamDatabase& params,
                               const CameraModel& model, Platform& platform, bool factoryMode,
                               std::uint32_t timeoutMs, const std::string& progressMessage);

}  // namespace tx
