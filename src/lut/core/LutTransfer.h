#pragma once
// Moving a whole look-up table between the camera and the tool. The camera walks a table by
// itself: 256 successive queries of LUTSR, LUTSG or LUTSB answer entries 0 to 255, and 256
// successive writes store entries 0 to 255. Nothing selects an entry.

#include <cstdint>
#include <vector>

#include "lut/core/LutTable.h"

namespace tx {

class CameraModel;
class Command;
class Platform;

enum class TransferResult {
    Done,
    Failed,   // a query got no answer or a write was not completed; the rest was not sent
    Stopped,  // the transfer was stopped (cancelled, or the link went away)
};

// Each entry's exchange waits this long.
inline constexpr std::uint32_t kLutEntryTimeoutMs = 5000;

// The command of a colour's table: LUTSR, LUTSG or LUTSB.
int LutTableCommand(int colour);

// The colours of the tables the model has, in transfer order: a monochrome model has only the
// green table.
std::vector<int> ModelLutColours(const CameraModel& model);

// Reads the camera's table of `colour` into `levels`, with the progress display; values above
// 4095 are kept as 4095. A reply that is not the table's fails as a time-out does. Entries after
// a failure keep their values; `failedEntry`, when given, receives the entry that failed.
TransferResult ReadLutTable(Command& command, Platform& platform, int colour, LutTable& levels,
                            int* failedEntry = nullptr);
// Writes `levels` into the camera's table of `colour`, with the progress display.
TransferResult WriteLutTable(Command& command, Platform& platform, int colour,
                             const LutTable& levels, int* failedEntry = nullptr);

}  // namespace tx
