#pragma once
// Camera settings files ("*.cam"): one camera command per line, MNEMONIC=value. Two variants
// are written from the parameter database, "All Data" and "Shipping Data"; one reader sends
// every line of either to the camera and keeps the values in the database.

#include <cstddef>
#include <string>
#include <vector>

#include "files/core/FileContext.h"

namespace tx {

class AtomicFileWriter;
class ParamDatabase;
struct TextSource;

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
// The same into a writer that OpenForWriting has accepted, for a caller that checks the target
// before it reads the camera.
FileResult WriteAllDataFile(AtomicFileWriter& writer, FileContext& context, bool exposureModeOff);
FileResult WriteShippingDataFile(AtomicFileWriter& writer, FileContext& context);

// What applying a settings file did: `skipped` counts the lines not sent (unparsable, unknown,
// not for this mode or model), `refused` those the file got wrong or the camera refused.
using SettingsApplySummary = LineSendSummary;

// Sends each line to the camera and stores the values, with the progress display, then
// refreshes the pages through `hooks` (may be nullptr). A query line or a value that is not a
// number is not sent; a model line is sent only in factory mode. CannotOpen only when the
// input cannot be read; refused lines do not end the reading.
FileResult ReadSettings(const TextSource& source, FileContext& context, FilePageHooks* hooks,
                        SettingsApplySummary* summary = nullptr);
FileResult ReadSettingsFile(const std::string& path, FileContext& context, FilePageHooks* hooks,
                            SettingsApplySummary* summary = nullptr);
// The same for a text in memory.
FileResult ReadSettingsText(const std::string& text, FileContext& context, FilePageHooks* hooks,
                            SettingsApplySummary* summary = nullptr);

// Gathers, while a settings file is applied, what the user is told at its end: the lines the
// file got wrong, which were not sent, and a model line of another model, which user mode
// does not send.
class SettingsFileReport {
  public:
    static constexpr std::size_t kShownLines = 10;

    // Hand it every note of the reading (FileContext::lineNotes).
    void Add(const LineNote& note);
    // The message, or empty when there is nothing to tell. `cameraModel` is the camera's
    // model name.
    std::string Text(const std::string& path, const SettingsApplySummary& summary,
                     const std::string& cameraModel) const;

  private:
    std::vector<LineNote> shown_;
    int more_ = 0;
};

}  // namespace tx
