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
class CameraModel;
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

// A line longer than this is no camera command; it is skipped whole, never sent in pieces.
inline constexpr std::size_t kSettingsLineLimit = 255;

// What a line of a settings file is to its reader, by the control mode and the camera's model:
// the one judgement that applying a file and comparing one with the camera share.
struct SettingsLine {
    enum class Kind {
        Skipped,        // not for this mode and model, not a command, too long for one
        Malformed,      // the file got it wrong: a query, a value that is no number
        ModelLine,      // MD00: the model id, `text`
        DeviceVersion,  // DVW: sent as the text stands, `text`, and not kept
        TableEntry,     // LUTR, LUTG, LUTB: entry `index` gets `value`, not kept
        Parameter,      // the row `ctrlId` gets `value`
    };
    Kind kind = Kind::Skipped;
    int cmdId = -1;
    int ctrlId = -1;
    int index = 0;
    int value = 0;
    std::string text;
    std::string reason;  // why a line is skipped or malformed
};
// `overlong`: the line was longer than a command can be. A command without a database row shows
// ToCtrlId's message.
SettingsLine JudgeSettingsLine(const std::string& line, bool overlong, const ParamDatabase& params,
                               const CameraModel& model, int controlMode);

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
