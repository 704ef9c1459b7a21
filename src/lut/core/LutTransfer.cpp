/*
 * Carries whole tables between tool and camera. Read and write each hand WalkTable a per-entry
 * exchange. WalkTable runs it for entries 0 to 255 in order under a progress display, and ends at
 * the first failed exchange or when a stop is requested. The colour index picks the command from
 * kColourTables and must be 0, 1 or 2.
 */
#include "lut/core/LutTransfer.h"

#include <algorithm>
#include <functional>
#include <string>

#include "camera/CameraModel.h"
#include "model/CommandTable.h"
#include "platform/Platform.h"
#include "protocol/Command.h"

namespace tx {
namespace {

struct ColourTable {
    int cmdId;
    const char* tag;
};
constexpr ColourTable kColourTables[kLutColours] = {
    {cmd::LUTSR, "[R]. "},
    {cmd::LUTSG, "[G]. "},
    {cmd::LUTSB, "[B]. "},
};
constexpr const char* kWritingMessage = "Now, writing camera gamma data.";

// Example: done = 3 appends "  (3 / 256)".
std::string Counted(const std::string& message, int done) {
    return message + "  (" + std::to_string(done) + " / " + std::to_string(kLutEntries) + ")";
}

// One exchange per entry, entry 0 first, with the progress display; `exchange` false ends the
// walk at that entry.
TransferResult WalkTable(Command& command, Platform& platform, const std::string& message,
                         const std::function<bool(int)>& exchange, int* failedEntry) {
    platform.ShowProgress(message);
    platform.SetProgress(0);
    TransferResult result = TransferResult::Done;
    for (int i = 0; i < kLutEntries; ++i) {
        // A failed exchange ends the walk before its progress is shown; failedEntry then holds
        // that entry's index.
        if (!exchange(i)) {
            if (failedEntry != nullptr) {
                *failedEntry = i;
            }
            result = TransferResult::Failed;
            break;
        }
        platform.SetProgressMessage(Counted(message, i + 1));
        // Percent of entries done before this one; after the last entry it shows 99, as 255 * 100
        // / 256 rounds down.
        platform.SetProgress(i * 100 / kLutEntries);
        // Pumping lets a stop request be handled. It is checked only after a completed entry, so a
        // stop during the last entry still reports Stopped.
        platform.PumpMessages();
        if (command.TransferStopped()) {
            result = TransferResult::Stopped;
            break;
        }
    }
    platform.CloseProgress();
    return result;
}

}  // namespace

std::vector<int> ModelLutColours(const CameraModel& model) {
    if (model.IsMonochromeModel()) {
        // Green is colour 1, whose table a monochrome model uses.
        return {1};
    }
    return {0, 1, 2};
}

int LutTableCommand(int colour) {
    return kColourTables[colour].cmdId;
}

TransferResult ReadLutTable(Command& command, Platform& platform, int colour, LutTable& levels,
                            int* failedEntry) {
    const ColourTable& table = kColourTables[colour];
    return WalkTable(
        command, platform, std::string("Now, reading camera gamma data  ") + table.tag,
        [&](int i) {
            int value = 0;
            // The same query each time, with nothing that selects an entry: a reply that is
            // not the table's (a stray or garbled line) would shift every entry after it.
            if (!command.QueryTableEntry(table.cmdId, {}, value, kLutEntryTimeoutMs)) {
                return false;
            }
            // Only the upper limit is applied; a negative reply is stored as it is.
            levels[static_cast<std::size_t>(i)] = std::min(value, kLutMaxLevel);
            return true;
        },
        failedEntry);
}

TransferResult WriteLutTable(Command& command, Platform& platform, int colour,
                             const LutTable& levels, int* failedEntry) {
    const int cmdId = kColourTables[colour].cmdId;
    return WalkTable(
        command, platform, kWritingMessage,
        [&](int i) {
            return command.WriteValue(cmdId, levels[static_cast<std::size_t>(i)],
                                      kLutEntryTimeoutMs);
        },
        failedEntry);
}

}  // namespace tx
