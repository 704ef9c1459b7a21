/*
 * Saves and sends sequence files. WriteSequenceFile picks the database rows whose control is on
 * the sequence page and supported by the model. For each entry from 1 to 128 it queries every one
 * of those parameters from the camera and writes "<command><entry>=<value>". A silence or a
 * stopped transfer returns without committing. ReadSequence counts the source's lines, then sends
 * each one with a line feed over the link and waits for the camera's completion, tallying through
 * LineTally. Both show a progress display and close it on every path before returning or showing a
 * message.
 */
#include "files/core/SequenceFile.h"

#include <algorithm>
#include <vector>

#include "camera/CameraModel.h"
#include "camera/ReadPlan.h"
#include "files/core/TextFile.h"
#include "link/LinkManager.h"
#include "link/OnlineStatus.h"
#include "model/ParamDatabase.h"
#include "model/UserDControls.h"
#include "protocol/Command.h"

namespace tx {
namespace {

// The controls of the sequence page's entry fields; the rows bound to them, in table order,
// are the parameters of a sequence file.
constexpr int kSequenceCtrls[] = {userD::kFrameCount,   userD::kNextIndex, userD::kHBinning,
                                  userD::kVBinning,     userD::kWidth,     userD::kHeight,
                                  userD::kOffsetX,      userD::kOffsetY,   userD::kGain,
                                  userD::kExposureTime, userD::kLutEnable, userD::kBlackLevel,
                                  userD::kGainRed,      userD::kGainBlue};
// A longer line is no camera command: it is refused whole, never sent in pieces.
constexpr std::size_t kLineLimit = 255;
// Each sent line may take up to this long to be completed before it counts as refused.
constexpr std::uint32_t kCompleteTimeoutMs = 1000;
constexpr const char* kSavingMessage = "Now, saving sequence parameter data.";
constexpr const char* kReadingMessage = "Now, reading sequence parameter data.";

// A linear search of the fourteen controls above.
bool IsSequenceCtrl(int ctrlId) {
    return std::find(std::begin(kSequenceCtrls), std::end(kSequenceCtrls), ctrlId) !=
           std::end(kSequenceCtrls);
}

void ShowNoAnswer(Platform& platform, const std::string& path, const std::string& query) {
    platform.MessageBox(
        "No answer from Camera! (Timeout error)\nCheck power on Camera or serial cable "
        "connection.\nThe camera did not answer " +
            query + ", so " + path + " was not saved.",
        {}, MsgIcon::Exclamation, MsgButtons::Ok);
}

}  // namespace

FileResult WriteSequenceFile(const std::string& path, FileContext& context) {
    AtomicFileWriter writer(path);
    if (!OpenForWriting(writer, context.platform, FileKind::CameraFile)) {
        return FileResult::CannotOpen;
    }
    return WriteSequenceFile(writer, context);
}

FileResult WriteSequenceFile(AtomicFileWriter& writer, FileContext& context,
                             std::string* unanswered) {
    Platform& platform = context.platform;
    std::vector<int> rows;
    // Rows are collected in table order, so within each entry the file's lines follow the database
    // order.
    for (int i = 0; i < context.params.RowCount(); ++i) {
        const int ctrlId = context.params.Row(i).ctrlId;
        if (IsSequenceCtrl(ctrlId) && IsSequenceControlSupported(context.model, ctrlId)) {
            rows.push_back(i);
        }
    }
    platform.ShowProgress(kSavingMessage);
    for (int entry = 1; entry <= kSequenceEntryCount; ++entry) {
        // Percent done after this entry: entry 64 gives 50, entry 128 gives 100.
        platform.SetProgress(entry * 100 / kSequenceEntryCount);
        platform.SetProgressMessage(std::string(kSavingMessage) + "\nindex(" +
                                    std::to_string(entry) + " / " +
                                    std::to_string(kSequenceEntryCount) + ")");
        platform.PumpMessages();
        for (int row : rows) {
            const ParamEntry& param = context.params.Row(row);
            // The entry number is appended to the command name, as in the header's SQW12.
            const std::string name = Command::GetCommandName(param.cmdId) + std::to_string(entry);
            int value = param.value;
            // A silent camera ends the save at once: a file of database values would pass for
            // the camera's sequence.
            if (!context.command.QueryLine(Command::FormatEntryQuery(param.cmdId, entry, true),
                                           value, kSequenceQueryTimeoutMs, true)) {
                // Closed before any message or return, so no message box appears over the progress
                // display.
                platform.CloseProgress();
                // A device that went away has said so already.
                if (context.command.TransferStopped()) {
                    return FileResult::Stopped;
                }
                ShowNoAnswer(platform, writer.Path(), name + "?");
                if (unanswered != nullptr) {
                    *unanswered = name + "?";
                }
                return FileResult::NoAnswer;
            }
            // Lines go to the writer only; nothing is at the target path until CommitWriting
            // succeeds.
            writer.WriteLine(name + "=" + std::to_string(value));
            // Checked after every parameter, so a cancel takes effect within one query.
            if (context.command.TransferStopped()) {
                platform.CloseProgress();
                return FileResult::Stopped;
            }
        }
    }
    platform.CloseProgress();
    return CommitWriting(writer, platform, FileKind::CameraFile);
}

FileResult ReadSequence(const TextSource& source, FileContext& context, FilePageHooks* hooks,
                        SequenceSendSummary* summaryOut) {
    Platform& platform = context.platform;
    LineReader reader(kLineLimit);
    int count = 0;
    // OpenCountingLines has already shown the message when this fails.
    if (!OpenCountingLines(source, reader, platform, count)) {
        return FileResult::CannotOpen;
    }
    std::string line;
    SequenceSendSummary summary;
    summary.lines = count;
    LineTally tally(context, summary);
    int firstTooLong = 0;
    platform.ShowProgress(kReadingMessage);
    // Ends at `count` lines or when the rewound reader runs out, whichever comes first.
    for (int k = 1; k <= count && reader.Next(line); ++k) {
        // Percent before line k: with 4 lines it shows 0, 25, 50 and 75. With no lines the loop
        // does not run, so `count` is never a zero divisor here.
        platform.SetProgress((k - 1) * 100 / count);
        platform.SetProgressMessage(std::string(kReadingMessage) + "\n  (" + std::to_string(k) +
                                    " / " + std::to_string(count) + ")");
        platform.PumpMessages();
        if (reader.Overlong()) {
            // Only overlong lines are tallied as skipped here, so this holds the line number of
            // the first one.
            if (summary.skipped == 0) {
                firstTooLong = k;
            }
            tally.Skipped(k, line,
                          "longer than " + std::to_string(kLineLimit) +
                              " characters, too long to be a command");
            continue;
        }
        // Every line goes out with its line end, the last one too: the camera would take the
        // next command for the rest of it.
        context.command.ResetReceive();
        // The && means a failed write is not waited for and counts as not completed; Sent then
        // calls it a silence or an error reply from the online status.
        tally.Sent(
            k, line,
            context.link.WriteText(line + "\n") && context.command.WaitComplete(kCompleteTimeoutMs),
            kCompleteTimeoutMs);
        // Checked only after a line was sent; a skipped overlong line continues before this.
        if (context.command.TransferStopped()) {
            summary.stopped = true;
            break;
        }
    }
    platform.CloseProgress();
    // All overlong lines are reported in one message after the progress display is closed.
    if (summary.skipped > 0) {
        platform.MessageBox(source.path + "\n" + std::to_string(summary.skipped) +
                                " line(s) longer than " + std::to_string(kLineLimit) +
                                " characters were not sent to the camera (the first is line " +
                                std::to_string(firstTooLong) + ").",
                            {}, MsgIcon::Stop, MsgButtons::Ok);
    }
    if (hooks != nullptr) {
        // The hook runs on a stop too, so the page shows what the camera holds after a partial
        // send.
        hooks->AfterSequenceFileSent(1);
    }
    if (summaryOut != nullptr) {
        *summaryOut = summary;
    }
    // Refused lines do not change the result; they are seen only in the summary.
    return summary.stopped ? FileResult::Stopped : FileResult::Done;
}

FileResult ReadSequenceFile(const std::string& path, FileContext& context, FilePageHooks* hooks,
                            SequenceSendSummary* summary) {
    return ReadSequence(TextSource::File(path), context, hooks, summary);
}

FileResult ReadSequenceText(const std::string& text, FileContext& context, FilePageHooks* hooks,
                            SequenceSendSummary* summary) {
    return ReadSequence(TextSource::Memory(text), context, hooks, summary);
}

}  // namespace tx
