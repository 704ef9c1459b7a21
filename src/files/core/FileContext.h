#pragma once
// What the settings, sequence and LUT files need of the running program: the camera exchange,
// the parameter database, the camera model, the user-interface services and the control mode.
// The window tool and tx-camctl hand in the same objects, so both run the same file code.

#include <cstdint>
#include <functional>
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

struct LineNote;

struct FileContext {
    Command& command;
    LinkManager& link;  // the sequence file sends its lines as they stand
    OnlineStatusNotifier& status;
    ParamDatabase& params;
    CameraModel& model;
    Platform& platform;
    Clock& clock;
    int controlMode = 0;  // 0 user mode, 1 factory mode
    // Told about each line of a file that was skipped or refused, as it happens; may be empty.
    std::function<void(const LineNote&)> lineNotes = {};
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
    // The settings file is applied: the pages show what the camera holds now, read again when
    // the camera took any line.
    virtual void AfterSettingsFileApplied(bool /*cameraTookLines*/) {}
    // A sequence file was sent: the sequence page shows `entry` as the camera now holds it.
    virtual void AfterSequenceFileSent(int /*entry*/) {}
};

// One line of a file that did not go to the camera as a completed command, and why.
struct LineNote {
    enum class Kind {
        Skipped,    // not sent: not a command for this mode and model, or too long for one
        Malformed,  // not sent: the file got it wrong (a query, a value that is no number)
        Refused,    // sent, and the camera refused it or did not answer
    };
    Kind kind = Kind::Skipped;
    int line = 0;      // counted from 1
    std::string text;  // the line as the file holds it
    std::string reason;
    std::uint32_t silentAfterMs = 0;  // the time-out the camera let pass, for a silence
};

// What sending a file's lines to the camera did, line by line.
struct LineSendSummary {
    int lines = 0;
    int completed = 0;  // sent, and the camera completed it
    int skipped = 0;    // not sent: not a command for this mode and model, or too long for one
    int refused = 0;    // not sent because the file got it wrong, or refused by the camera
    // The first refusal was a silence rather than an error reply.
    bool firstRefusalWasSilence = false;
    bool stopped = false;
    // A settings file's model line in user mode, when it names another model than the
    // camera's: the line is not sent.
    std::string otherModel;
};

// Counts the lines of a file as they are sent or not, and tells `context.lineNotes` about each
// one that did not go through.
class LineTally {
  public:
    LineTally(FileContext& context, LineSendSummary& summary)
        : context_(context), summary_(summary) {}

    void Skipped(int line, const std::string& text, const std::string& reason);
    void Malformed(int line, const std::string& text, const std::string& reason);
    // A line that went to the camera, which completed it or not within `timeoutMs`: a time-out
    // leaves the link offline, an error reply leaves it online.
    void Sent(int line, const std::string& text, bool completed, std::uint32_t timeoutMs);

  private:
    void Tell(LineNote note) const;

    FileContext& context_;
    LineSendSummary& summary_;
};

// A file's line as a message quotes it: control bytes written out, a long line cut short.
std::string QuotedLine(const std::string& text);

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

// The kinds of files, by how their messages look: settings and sequence files say "File Open
// Error" with the exclamation icon, LUT data files use the application's title and the stop
// icon.
enum class FileKind { CameraFile, LutData };

// Shows that the file at `path` cannot be opened or created; `error` is "<path>: <reason>".
void ShowCannotOpen(Platform& platform, FileKind kind, const std::string& path,
                    const std::string& error);
// Checks the target of a save before any camera exchange; false, with the message shown,
// when it cannot be written.
bool OpenForWriting(AtomicFileWriter& writer, Platform& platform, FileKind kind);
// Puts the saved file in place; WriteFailed, with the message shown, when that fails.
FileResult CommitWriting(AtomicFileWriter& writer, Platform& platform, FileKind kind);

// Captions of the settings and sequence files' messages.
inline constexpr const char* kFileOpenErrorCaption = "File Open Error";
inline constexpr const char* kFileWriteErrorCaption = "File Write Error";

}  // namespace tx
