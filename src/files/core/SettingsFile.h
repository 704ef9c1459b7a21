#pragma once
// Camera settings files ("*.cam"): one camera command per line, MNEMONIC=value. Two variants
// are written from the parameter database, "All Data" and "Shipping Data"; one reader sends
// every line of either to the camera and keeps the values in the database.

#include <string>
#include <vector>

#include "files/core/FileContext.h"

namespace tx {

class ParamDatabase;

// The lines of an "All Data" file: the model line (only when `modelName` is given), EM=1, TM=0,
// then every settings-file row in table order, without the factory rows in user mode, without
// the trigger-mode row while the exposure mode is "OFF", and without ARMIN and PEMIN.
std::vector<std::string> AllDataLines(const ParamDatabase& params, int controlMode,
                                      bool exposureModeOff, const std::string* modelName);
// The lines of a "Shipping Data" file: EM=1, TM=0, then every settings-file row that is not
// factory-only.
std::vector<std::string> ShippingDataLines(const ParamDatabase& params);

// In factory mode the camera is asked for its model first, for the model line. A file that
// cannot be created or written shows why; an earlier file of that name then stays as it was.
// `exposureModeOff`: the exposure mode list shows "OFF".
FileResult WriteAllDataFile(const std::string& path, FileContext& context, bool exposureModeOff);
FileResult WriteShippingDataFile(const std::string& path, FileContext& context);

// What applying a settings file did: `skipped` counts the lines not sent (unparsable, unknown,
// not for this mode or model).
using SettingsApplySummary = LineSendSummary;

// Sends each line of the file to the camera and stores the values, with the progress display,
// then refreshes the pages through `hooks` (may be nullptr). CannotOpen only when the file
// cannot be opened; refused lines do not end the reading.
FileResult ReadSettingsFile(const std::string& path, FileContext& context, FilePageHooks* hooks,
                            SettingsApplySummary* summary = nullptr);
// The same for a text in memory.
FileResult ReadSettingsText(const std::string& text, FileContext& context, FilePageHooks* hooks,
                            SettingsApplySummary* summary = nullptr);

}  // namespace tx
