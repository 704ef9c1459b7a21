/*
 * Holds the pieces that the settings, sequence and LUT file code share. These are the texts and
 * message boxes for a file that cannot be opened or written, a shortened quoted form of a line,
 * and the line count a progress display needs. LineTally adds each line's outcome into a
 * caller-owned LineSendSummary and passes a LineNote to `lineNotes` for every line that did not
 * complete. FileKind chooses the caption and icon of every message shown through
 * Platform::MessageBox.
 */
#include "files/core/FileContext.h"

#include "files/core/TextFile.h"
#include "link/OnlineStatus.h"
#include "protocol/Command.h"

namespace tx {
namespace {

// Settings and sequence files give their messages captions of their own and the exclamation
// icon; LUT data files the application's title and the stop icon.
void ShowFileMessage(Platform& platform, FileKind kind, const std::string& text,
                     const char* cameraFileCaption) {
    // Camera files get the caller's caption and the exclamation icon; LUT data gets an empty
    // caption and the stop icon.
    const bool camera = kind == FileKind::CameraFile;
    platform.MessageBox(text, camera ? cameraFileCaption : "",
                        camera ? MsgIcon::Exclamation : MsgIcon::Stop, MsgButtons::Ok);
}

}  // namespace

std::string CannotOpenText(const std::string& path, const std::string& error) {
    std::string text = path + "\nCouldn't open this file";
    const std::string prefix = path + ": ";
    // The reason is added only when `error` starts with "<path>: " and has more after it: for path
    // "a.cam" and error "a.cam: No such file" it adds "(No such file)". An empty or differently
    // shaped error adds nothing.
    if (error.rfind(prefix, 0) == 0 && error.size() > prefix.size()) {
        text += "\n(" + error.substr(prefix.size()) + ")";
    }
    return text;
}

std::string CannotWriteText(const std::string& error) {
    return error +
           "\nCouldn't write this file. A file of that name that was there before is "
           "left as it was.";
}

std::string QuotedLine(const std::string& text) {
    constexpr std::size_t kShownLength = 60;
    // The cut is made before Command::Printable, so the 60 counts the file's own characters, not
    // the written-out control bytes.
    std::string shown = Command::Printable(text.substr(0, kShownLength));
    if (text.size() > kShownLength) {
        shown += "...";
    }
    return "\"" + shown + "\"";
}

void LineTally::Tell(LineNote note) const {
    // `lineNotes` may be empty, so a caller without a listener only gets the counts.
    if (context_.lineNotes) {
        context_.lineNotes(note);
    }
}

void LineTally::Skipped(int line, const std::string& text, const std::string& reason) {
    ++summary_.skipped;
    Tell({LineNote::Kind::Skipped, line, text, reason});
}

void LineTally::Malformed(int line, const std::string& text, const std::string& reason) {
    // The post-increment makes this true only for the file's first refusal; a malformed line is
    // never a silence.
    if (summary_.refused++ == 0) {
        summary_.firstRefusalWasSilence = false;
    }
    Tell({LineNote::Kind::Malformed, line, text, reason});
}

void LineTally::Sent(int line, const std::string& text, bool completed, std::uint32_t timeoutMs) {
    if (completed) {
        ++summary_.completed;
        return;
    }
    // A command that did not complete while the link is offline is taken as a time-out, and one
    // that failed while online as an error reply.
    const bool silence = !context_.status.IsOnline();
    // Only the first refusal, of either kind, sets `firstRefusalWasSilence`.
    if (summary_.refused++ == 0) {
        summary_.firstRefusalWasSilence = silence;
    }
    if (silence) {
        Tell({LineNote::Kind::Refused, line, text,
              "no answer from the camera within " + std::to_string(timeoutMs) + " ms", timeoutMs});
    } else {
        Tell({LineNote::Kind::Refused, line, text, "the camera answered with an error"});
    }
}

bool OpenCountingLines(const TextSource& source, LineReader& reader, Platform& platform,
                       int& count) {
    // `count` is zeroed even when the source cannot be opened.
    count = 0;
    if (!source.Open(reader)) {
        ShowCannotOpen(platform, FileKind::CameraFile, source.path, reader.Error());
        return false;
    }
    std::string line;
    while (reader.Next(line)) {
        ++count;
    }
    reader.Rewind();
    return true;
}

void ShowCannotOpen(Platform& platform, FileKind kind, const std::string& path,
                    const std::string& error) {
    ShowFileMessage(platform, kind, CannotOpenText(path, error), kFileOpenErrorCaption);
}

bool OpenForWriting(AtomicFileWriter& writer, Platform& platform, FileKind kind) {
    if (writer.Open()) {
        return true;
    }
    ShowCannotOpen(platform, kind, writer.Path(), writer.Error());
    return false;
}

FileResult CommitWriting(AtomicFileWriter& writer, Platform& platform, FileKind kind) {
    // Nothing reaches the target path until Commit succeeds; on failure the write-error caption is
    // shown.
    if (writer.Commit()) {
        return FileResult::Done;
    }
    ShowFileMessage(platform, kind, CannotWriteText(writer.Error()), kFileWriteErrorCaption);
    return FileResult::WriteFailed;
}

}  // namespace tx
