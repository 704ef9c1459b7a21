#pragma once
// What the settings, sequence and LUT files need of the running program: the camera exchange,
// the parameter database, the camera model, the user-interface services and the control mode.
// The window tool and tx-camctl hand in the same objects, so both run the same file code.

#include <string>

#include "platform/Platform.h"

namespace tx {

class AtomicFileWriter;
class LineReader;
struct TextSource;

class CameraModel;
class Clock;
class Command;
class LinkManager;
class OnlineStatusNotifier;
class ParamDatabase;
class Platform;

// How a file operation ended. The window tool only asks whether it was Done; tx-camctl turns
// the others into its exit statuses.
enum class FileResult {
    Done,
    CannotOpen,   // the file could not be opened or created; nothing else happened
    WriteFailed,  // writing failed after the file was created; an earlier file stays
    FormatError,  // the file's contents were refused
    NoAnswer,     // the camera did not answer; a file being saved is not written
    Stopped,      // the transfer was stopped (cancelled, or the link went away)
};

struct FileContext {
    Command& command;
    LinkManager& link;  // the sequence file sends its lines as they stand
    OnlineStatusNotifier& status;
    ParamDatabase& params;
    CameraModel& model;
    Platform& platform;
    Clock& clock;
    int controlMode = 0;  // 0 user mode, 1 factory mode
};

// The steps that belong to the pages after a file has put values into the camera. The window
// tool's main dialog implements them; tx-camctl has no pages and keeps the empty defaults.
class FilePageHooks {
  public:
    virtual ~FilePageHooks() = default;
    // A settings-file line changed the exposure mode: the video send mode list follows it.
    virtual void AfterExposureModeLine() {}
    // A line changed bit allocation (1980), tap geometry (2049) or the Camera Link clock (4910).
    virtual void AfterImageFormatLine(int /*ctrlId*/, int /*value*/) {}
    // Every control shows its database value.
    virtual void ShowDatabaseValues() {}
    // The settings file is applied: the model's layout and the enabling rules.
    virtual void AfterSettingsFileApplied() {}
    // A sequence file was sent: the sequence page shows `entry` as the camera now holds it.
    virtual void AfterSequenceFileSent(int /*entry*/) {}
};

// What sending a file's lines to the camera did, line by line.
struct LineSendSummary {
    int lines = 0;
    int completed = 0;  // sent, and the camera completed it
    int skipped = 0;    // not sent: not a command for this mode and model, or too long for one
    int refused = 0;    // sent, and the camera refused it or did not answer
    // The first refusal was a silence rather than an error reply.
    bool firstRefusalWasSilence = false;
    bool stopped = false;

    // Counts a line the camera completed or not; a time-out leaves the link offline, an error
    // reply leaves it online.
    void CountSent(bool completedByCamera, const OnlineStatusNotifier& status);
};

// Opens `source` for a reader that shows its progress line by line: counts the lines, then
// rewinds it to its start. A file that cannot be opened is reported (caption "File Open
// Error") and false is returned.
bool OpenCountingLines(const TextSource& source, LineReader& reader, Platform& platform,
                       int& count);

// The message of a file that cannot be opened or created: the path, "Couldn't open this file"
// and, on a line of its own, the system's reason. `error` is "<path>: <reason>" or empty.
std::string CannotOpenText(const std::string& path, const std::string& error);
// The message of a file whose writing failed after it was created (a full disk, a folder that
// went away); `error` is "<path>: <reason>".
std::string CannotWriteText(const std::string& error);

// Shows why `writer` failed: at Open, the file could not be created; later, writing it failed.
void ShowWriteFailure(Platform& platform, const AtomicFileWriter& writer, bool opened,
                      const std::string& caption, MsgIcon icon);

// Captions of the settings and sequence files' messages.
inline constexpr const char* kFileOpenErrorCaption = "File Open Error";
inline constexpr const char* kFileWriteErrorCaption = "File Write Error";

}  // namespace tx
