/*
 * Writes camera settings files from the parameter database and applies such files to the camera
 * line by line. WriteLinesTo and WriteLines build the lines with AllDataLines or ShippingDataLines
 * and commit them through an AtomicFileWriter. ReadSettings reads the text with a LineReader and
 * hands each line to a SettingsApplier, which asks JudgeSettingsLine what the line is and then
 * sends it, skips it or counts it as malformed. Values of parameter lines are stored with
 * SetDataValue during the loop and committed with CommitDataValues once after it, before the page
 * hooks refresh. SettingsFileReport gathers the malformed-line notes for the message shown at the
 * end.
 */
#include "files/core/SettingsFile.h"

#include <algorithm>

#include "camera/CameraModel.h"
#include "camera/ReadPlan.h"
#include "camera/SilenceRule.h"
#include "files/core/TextFile.h"
#include "link/OnlineStatus.h"
#include "model/CommandTable.h"
#include "model/ParamDatabase.h"
#include "model/UserAControls.h"
#include "platform/Clock.h"
#include "protocol/Command.h"

namespace tx {
namespace {

// Controls whose new value changes the lists of the image format.
constexpr int kImageFormatCtrls[] = {userA::kBitAllocation, userA::kTapGeometry, userA::kClock};
// The model timeout covers the MD00 write and the table timeout each LUT entry. The write timeout
// covers parameter and device-version writes, and the pause is taken before and after each page
// hook.
constexpr std::uint32_t kModelTimeoutMs = 1000, kTableTimeoutMs = 1000, kWriteTimeoutMs = 2500,
                        kFollowUpPauseMs = 20;
constexpr const char* kReadingMessage = "Now, reading camera setting file.";

std::string SettingLine(int cmdId, int value) {
    return Command::GetCommandName(cmdId) + "=" + std::to_string(value);
}

// Every file begins with timed exposure (EM=1) and no trigger (TM=0); its own values follow.
void LeadingLines(std::vector<std::string>& lines) {
    lines.push_back(SettingLine(cmd::EM, 1));
    lines.push_back(SettingLine(cmd::TM, 0));
}

// Only control mode 1 asks the camera for its model. An unknown model leaves modelName null, so
// AllDataLines then writes no MD00 line. The shipping variant ignores the control mode, and the
// result is CommitWriting's.
FileResult WriteLines(AtomicFileWriter& writer, FileContext& context, bool allData,
                      bool exposureModeOff) {
    std::vector<std::string> lines;
    if (allData) {
        const std::string* modelName = nullptr;
        if (context.controlMode == 1) {
            context.model.Identify();
            if (context.model.modelIndex != CameraModel::kUnknownModel) {
                modelName = &context.model.modelName;
            }
        }
        lines = AllDataLines(context.params, context.controlMode, exposureModeOff, modelName);
    } else {
        lines = ShippingDataLines(context.params);
    }
    for (const std::string& line : lines) {
        writer.WriteLine(line);
    }
    return CommitWriting(writer, context.platform, FileKind::CameraFile);
}

FileResult WriteLinesTo(const std::string& path, FileContext& context, bool allData,
                        bool exposureModeOff) {
    AtomicFileWriter writer(path);
    // A target the writer refuses ends here with CannotOpen, before the camera is asked for
    // anything.
    if (!OpenForWriting(writer, context.platform, FileKind::CameraFile)) {
        return FileResult::CannotOpen;
    }
    return WriteLines(writer, context, allData, exposureModeOff);
}

// Sends the judged lines of one settings file to the camera, counting each outcome in a LineTally
// over the shared summary and stopping once the transfer is stopped or the SilenceRule trips.
class SettingsApplier {
  public:
    // A null hooks pointer binds hooks_ to the member noHooks_, declared just before it, so the
    // hook calls below need no null check.
    SettingsApplier(FileContext& context, FilePageHooks* hooks, SettingsApplySummary& summary)
        : c_(context),
          hooks_(hooks != nullptr ? *hooks : noHooks_),
          summary_(summary),
          tally_(context, summary),
          silence_(context.command, context.link, context.status, context.platform) {}

    // Applies line `number` of the file; false when the transfer is to stop.
    bool Apply(const std::string& line, int number, bool overlong);
    // The camera fell silent and the rest of the file was not sent.
    bool FellSilent() const { return silence_.Tripped(); }

  private:
    // Counts one exchange; false when the transfer is to stop.
    bool Sent(int number, const std::string& line, bool completed, std::uint32_t timeoutMs);
    bool Stopped();
    // With the windows alive: two pauses and an exchange would otherwise hold them still.
    void Pause() { c_.command.Pause(kFollowUpPauseMs); }
    bool ApplyModelLine(int number, const std::string& line, const std::string& model);
    bool ApplyParameter(int number, const std::string& line, const SettingsLine& judged);

    FileContext& c_;
    FilePageHooks noHooks_;
    FilePageHooks& hooks_;
    SettingsApplySummary& summary_;
    LineTally tally_;
    SilenceRule silence_;
};

// Sticky: once summary_.stopped is set, every later call returns true, whatever the command layer
// says.
bool SettingsApplier::Stopped() {
    if (c_.command.TransferStopped() || silence_.Stopped()) {
        summary_.stopped = true;
    }
    return summary_.stopped;
}

bool SettingsApplier::Sent(int number, const std::string& line, bool completed,
                           std::uint32_t timeoutMs) {
    tally_.Sent(number, line, completed, timeoutMs);
    return !Stopped();
}

// Skipped and malformed lines return true, so they never end the transfer; only lines that reach
// the camera can.
bool SettingsApplier::Apply(const std::string& line, int number, bool overlong) {
    const SettingsLine judged =
        JudgeSettingsLine(line, overlong, c_.params, c_.model, c_.controlMode);
    Command& command = c_.command;
    switch (judged.kind) {
        case SettingsLine::Kind::Skipped:
            tally_.Skipped(number, line, judged.reason);
            return true;
        case SettingsLine::Kind::Malformed:
            tally_.Malformed(number, line, judged.reason);
            return true;
        case SettingsLine::Kind::ModelLine:
            return ApplyModelLine(number, line, judged.text);
        case SettingsLine::Kind::DeviceVersion:
            // The device version is a text: it goes to the camera as the file writes it and is
            // not kept in the database.
            return Sent(number, line, command.WriteString(cmd::DVW, judged.text, kWriteTimeoutMs),
                        kWriteTimeoutMs);
        case SettingsLine::Kind::TableEntry:
            // A table line goes out as "index,value", so a LUTR line with index 3 and value 200
            // sends "3,200" with the table timeout.
            return Sent(
                number, line,
                command.WriteString(
                    judged.cmdId, std::to_string(judged.index) + "," + std::to_string(judged.value),
                    kTableTimeoutMs),
                kTableTimeoutMs);
        case SettingsLine::Kind::Parameter:
            break;
    }
    return ApplyParameter(number, line, judged);
}

bool SettingsApplier::ApplyModelLine(int number, const std::string& line,
                                     const std::string& model) {
    // In mode 0 the line is only recorded: otherModel is set only when the file names a model
    // other than the known one, and SettingsFileReport then tells the user.
    if (c_.controlMode == 0) {
        // Writing the model id turns the camera into another model: a factory action.
        if (model != c_.model.modelName) {
            summary_.otherModel = model;
        }
        tally_.Skipped(number, line, "the model id is written only in factory mode");
        return true;
    }
    // Sent on even when the write fails, and the model is identified again afterwards, so
    // JudgeSettingsLine checks later lines against the camera's current model.
    const bool completed = c_.command.WriteString(cmd::MD00, model, kModelTimeoutMs);
    tally_.Sent(number, line, completed, kModelTimeoutMs);
    // The camera is then another model.
    c_.model.Identify();
    // Checked after Identify, so the model is refreshed even when this exchange stops the
    // transfer.
    return !Stopped();
}

bool SettingsApplier::ApplyParameter(int number, const std::string& line,
                                     const SettingsLine& judged) {
    const int ctrlId = judged.ctrlId;
    const bool completed = c_.command.WriteValue(judged.cmdId, judged.value, kWriteTimeoutMs);
    // Kept whether the camera took it or not; a refusal has shown the camera's reply.
    c_.params.SetDataValue(ctrlId, judged.value);
    // Exposure-mode and image-format controls change what the pages offer, so the hooks run here,
    // between two pauses, before the next line is sent.
    if (ctrlId == userA::kExposureMode) {
        Pause();
        hooks_.AfterExposureModeLine();
        Pause();
    } else if (std::find(std::begin(kImageFormatCtrls), std::end(kImageFormatCtrls), ctrlId) !=
               std::end(kImageFormatCtrls)) {
        Pause();
        hooks_.AfterImageFormatLine(ctrlId, judged.value);
        Pause();
    }
    // Counted only after the hooks, so they run even for the write that ends the transfer.
    return Sent(number, line, completed, kWriteTimeoutMs);
}

}  // namespace

// The checks run in a fixed order and the first that fails decides. For example "PE?" is malformed
// as a query, "LUTR=3,200" becomes a TableEntry with index 3 and value 200, and an unknown
// mnemonic is skipped.
SettingsLine JudgeSettingsLine(const std::string& line, bool overlong, const ParamDatabase& params,
                               const CameraModel& model, int controlMode) {
    SettingsLine judged;
    auto skip = [&judged](std::string reason) {
        judged.kind = SettingsLine::Kind::Skipped;
        judged.reason = std::move(reason);
        return judged;
    };
    auto malformed = [&judged](std::string reason) {
        judged.kind = SettingsLine::Kind::Malformed;
        judged.reason = std::move(reason);
        return judged;
    };
    if (overlong) {
        return skip("longer than " + std::to_string(kSettingsLineLimit) +
                    " characters, no command");
    }
    CommandReply reply;
    if (!Command::ParseReply(line, reply)) {
        // An empty reply name means the text did not even look like a command; a name means a
        // mnemonic the camera does not know.
        return skip(reply.name.empty() ? std::string("not a command line")
                                       : reply.name + " is not a command of the camera");
    }
    // A query would go out as a write of 0.
    if (reply.separator == "?") {
        return malformed("a query, not a setting");
    }
    const int cmdId = params.CommandOfName(reply.name);
    judged.cmdId = cmdId;
    if (cmdId == cmd::MD00) {
        judged.kind = SettingsLine::Kind::ModelLine;
        judged.text = reply.text;
        return judged;
    }
    if (cmdId == cmd::DVW) {
        judged.kind = SettingsLine::Kind::DeviceVersion;
        judged.text = reply.text;
        return judged;
    }
    // Form 2 is the two-value form; both parts must be integer text before the pair is parsed.
    if (cmdId == cmd::LUTR || cmdId == cmd::LUTG || cmdId == cmd::LUTB) {
        if (reply.form != 2 || !IsIntegerText(reply.valueText) ||
            !IsIntegerText(reply.secondText)) {
            return malformed("not two numbers");
        }
        judged.kind = SettingsLine::Kind::TableEntry;
        // Index and value are parsed again from the whole line, not from the reply's texts.
        Command::ParseValuePair(line, judged.index, judged.value);
        return judged;
    }
    // Anything else would go out as 0.
    if (reply.form != 1 || !IsIntegerText(reply.valueText)) {
        return malformed("the value is not a number");
    }
    const std::string name = Command::GetCommandName(cmdId);
    // A command without a row has shown ToCtrlId's message.
    const int ctrlId = params.ToCtrlId(cmdId);
    const char* why = nullptr;
    // Only the first matching reason is given. A factory parameter in mode 0 reports the factory
    // reason even if the model does not support it either.
    if (ctrlId < 0) {
        why = "no parameter of the tool";
    } else if (params.IsFactoryParam(ctrlId) && controlMode == 0) {
        why = "a factory parameter, written only in factory mode";
    } else if (params.IsMasterFileParam(ctrlId) == 0) {
        why = "not a parameter of settings files";
    } else if (!IsCommandSupported(model, cmdId)) {
        why = "not a parameter of this camera model";
    }
    if (why != nullptr) {
        // The message reads, for example, "<mnemonic> is not a parameter of this camera model".
        return skip(name + " is " + why);
    }
    judged.kind = SettingsLine::Kind::Parameter;
    judged.ctrlId = ctrlId;
    // Only here is the value taken, from the reply's integer, after the integer-text check above.
    judged.value = reply.integer;
    return judged;
}

std::vector<std::string> AllDataLines(const ParamDatabase& params, int controlMode,
                                      bool exposureModeOff, const std::string* modelName) {
    std::vector<std::string> lines;
    // The model line comes first, before EM=1 and TM=0, so applying the file identifies the new
    // model before any parameter is judged.
    if (modelName != nullptr) {
        lines.push_back("MD00=" + *modelName);
    }
    LeadingLines(lines);
    for (int i = 0; i < params.RowCount(); ++i) {
        const ParamEntry& row = params.Row(i);
        // Only rows whose masterFile is exactly 1 are written; the other conditions drop rows that
        // user mode, an exposure mode of OFF or the ARMIN and PEMIN commands exclude.
        if (row.masterFile != 1 || (row.access == AccessFactory && controlMode == 0) ||
            (row.ctrlId == userA::kTriggerMode && exposureModeOff) || row.cmdId == cmd::ARMIN ||
            row.cmdId == cmd::PEMIN) {
            continue;
        }
        lines.push_back(SettingLine(row.cmdId, row.value));
    }
    return lines;
}

std::vector<std::string> ShippingDataLines(const ParamDatabase& params) {
    std::vector<std::string> lines;
    LeadingLines(lines);
    for (int i = 0; i < params.RowCount(); ++i) {
        const ParamEntry& row = params.Row(i);
        // Factory rows are left out in every control mode, unlike AllDataLines.
        if (row.masterFile == 1 && row.access != AccessFactory) {
            lines.push_back(SettingLine(row.cmdId, row.value));
        }
    }
    return lines;
}

// These four only pick the variant: the path forms open their own writer, and the writer forms use
// one the caller has opened.
FileResult WriteAllDataFile(const std::string& path, FileContext& context, bool exposureModeOff) {
    return WriteLinesTo(path, context, true, exposureModeOff);
}

FileResult WriteShippingDataFile(const std::string& path, FileContext& context) {
    return WriteLinesTo(path, context, false, false);
}

FileResult WriteAllDataFile(AtomicFileWriter& writer, FileContext& context, bool exposureModeOff) {
    return WriteLines(writer, context, true, exposureModeOff);
}

FileResult WriteShippingDataFile(AtomicFileWriter& writer, FileContext& context) {
    return WriteLines(writer, context, false, false);
}

FileResult ReadSettings(const TextSource& source, FileContext& context, FilePageHooks* hooks,
                        SettingsApplySummary* summaryOut) {
    LineReader reader(kSettingsLineLimit);
    int count = 0;
    // The lines are counted first so the progress bar has a total; a source that cannot be read
    // ends here before any line is sent.
    if (!OpenCountingLines(source, reader, context.platform, count)) {
        return FileResult::CannotOpen;
    }
    std::string line;
    SettingsApplySummary summary;
    summary.lines = count;
    SettingsApplier applier(context, hooks, summary);
    Platform& platform = context.platform;
    platform.ShowProgress(kReadingMessage);
    for (int k = 0; k < count && reader.Next(line); ++k) {
        platform.SetProgress(k * 100 / count);
        platform.PumpMessages();
        if (!applier.Apply(line, reader.LineNumber(), reader.Overlong())) {
            break;
        }
    }
    if (hooks != nullptr) {
        hooks->ShowDatabaseValues();
    }
    // Committed even after a stop, so the values of lines sent before it stay in the database.
    context.params.CommitDataValues();
    platform.CloseProgress();
    if (hooks != nullptr) {
        // The flag tells the hook whether the camera completed at least one exchange.
        hooks->AfterSettingsFileApplied(summary.completed > 0);
    }
    if (summaryOut != nullptr) {
        *summaryOut = summary;
    }
    // A stop caused by camera silence returns NoAnswer; any other stop returns Stopped.
    if (!summary.stopped) {
        return FileResult::Done;
    }
    return applier.FellSilent() ? FileResult::NoAnswer : FileResult::Stopped;
}

FileResult ReadSettingsFile(const std::string& path, FileContext& context, FilePageHooks* hooks,
                            SettingsApplySummary* summary) {
    return ReadSettings(TextSource::File(path), context, hooks, summary);
}

FileResult ReadSettingsText(const std::string& text, FileContext& context, FilePageHooks* hooks,
                            SettingsApplySummary* summary) {
    return ReadSettings(TextSource::Memory(text), context, hooks, summary);
}

void SettingsFileReport::Add(const LineNote& note) {
    // Only malformed notes are kept. The first kShownLines are stored and the rest are only
    // counted: 13 malformed lines keep 10 and set more_ to 3.
    if (note.kind != LineNote::Kind::Malformed) {
        return;
    }
    if (shown_.size() < kShownLines) {
        shown_.push_back(note);
    } else {
        ++more_;
    }
}

std::string SettingsFileReport::Text(const std::string& path, const SettingsApplySummary& summary,
                                     const std::string& cameraModel) const {
    std::string text;
    if (!shown_.empty()) {
        text += "\nThese lines were not sent to the camera:";
        for (const LineNote& note : shown_) {
            text += "\nline " + std::to_string(note.line) + " " + QuotedLine(note.text) + ": " +
                    note.reason;
        }
        if (more_ > 0) {
            text += "\nand " + std::to_string(more_) + " more such lines";
        }
    }
    if (!summary.otherModel.empty()) {
        text += "\nThe file names the model " + summary.otherModel + ", the camera is " +
                (cameraModel.empty() ? std::string("of a model not known") : "a " + cameraModel) +
                ". The model line was not sent: only factory mode writes the model id.";
    }
    // The path leads the message only when there is something to tell, so an empty result means no
    // message at all.
    return text.empty() ? text : path + text;
}

}  // namespace tx
