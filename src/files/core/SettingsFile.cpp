#include "files/core/SettingsFile.h"

#include <algorithm>

#include "camera/CameraModel.h"
#include "camera/ReadPlan.h"
#include "camera/SilenceRule.h"
#include "files/core/TextFile.h"
#include "link/OnlineStatus.h"
#include "model/CommandTable.h"
#include "model/ParamDatabase.h"
#include "platform/Clock.h"
#include "protocol/Command.h"

namespace tx {
namespace {

constexpr int kCtrlTriggerMode = 1974, kCtrlExposureMode = 1942;
// Controls whose new value changes the lists of the image format.
constexpr int kImageFormatCtrls[] = {1980, 2049, 4910};
// A line longer than this is no camera command; it is skipped whole, never sent in pieces.
constexpr std::size_t kLineLimit = 255;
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

FileResult WriteLines(const std::string& path, FileContext& context, bool identifyModel,
                      bool exposureModeOff) {
    AtomicFileWriter writer(path);
    if (!writer.Open()) {
        ShowWriteFailure(context.platform, writer, false, kFileOpenErrorCaption,
                         MsgIcon::Exclamation);
        return FileResult::CannotOpen;
    }
    std::vector<std::string> lines;
    if (identifyModel) {
        const bool factoryMode = context.controlMode == 1;
        const std::string* modelName = nullptr;
        if (factoryMode) {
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
    if (!writer.Commit()) {
        ShowWriteFailure(context.platform, writer, true, kFileWriteErrorCaption,
                         MsgIcon::Exclamation);
        return FileResult::WriteFailed;
    }
    return FileResult::Done;
}

class SettingsApplier {
  public:
    SettingsApplier(FileContext& context, FilePageHooks* hooks, SettingsApplySummary& summary)
        : c_(context),
          hooks_(hooks != nullptr ? *hooks : noHooks_),
          summary_(summary),
          silence_(context.command, context.link, context.status, context.platform) {}

    // Applies one line; false when the transfer is to stop.
    bool Apply(const std::string& line, bool overlong);
    // The camera fell silent and the rest of the file was not sent.
    bool FellSilent() const { return silence_.Tripped(); }

  private:
    // Counts one exchange; false when the transfer is to stop.
    bool Sent(bool completed);
    void Pause() { c_.clock.SleepMs(kFollowUpPauseMs); }
    bool ApplyParameter(int cmdId, int value);

    FileContext& c_;
    FilePageHooks noHooks_;
    FilePageHooks& hooks_;
    SettingsApplySummary& summary_;
    SilenceRule silence_;
};

bool SettingsApplier::Sent(bool completed) {
    summary_.CountSent(completed, c_.status);
    if (c_.command.TransferStopped() || silence_.Stopped()) {
        summary_.stopped = true;
        return false;
    }
    return true;
}

bool SettingsApplier::Apply(const std::string& line, bool overlong) {
    int cmdId = -1;
    int value = 0;
    std::string name;
    std::string text;
    if (overlong || !Command::ParseSettingLine(line, cmdId, name, value, text)) {
        ++summary_.skipped;
        return true;
    }
    Command& command = c_.command;
    if (cmdId == cmd::MD00) {
        // The model line is applied in either mode; the camera is then another model.
        const bool completed = command.WriteString(cmd::MD00, text, kModelTimeoutMs);
        c_.model.Identify();
        return Sent(completed);
    }
    if (cmdId == cmd::DVW) {
        // The device version is a text: it goes to the camera as the file writes it and is
        // not kept in the database.
        return Sent(command.WriteString(cmd::DVW, text, kWriteTimeoutMs));
    }
    if (cmdId == cmd::LUTR || cmdId == cmd::LUTG || cmdId == cmd::LUTB) {
        int index = 0;
        int data = 0;
        Command::ParseValuePair(line, index, data);
        return Sent(command.WriteString(cmdId, std::to_string(index) + "," + std::to_string(data),
                                        kTableTimeoutMs));
    }
    return ApplyParameter(cmdId, value);
}

bool SettingsApplier::ApplyParameter(int cmdId, int value) {
    ParamDatabase& params = c_.params;
    const int ctrlId = params.ToCtrlId(cmdId);
    if (ctrlId < 0 || (params.IsFactoryParam(ctrlId) && c_.controlMode == 0) ||
        params.IsMasterFileParam(ctrlId) == 0 || !IsCommandSupported(c_.model, cmdId)) {
        ++summary_.skipped;
        return true;
    }
    const bool completed = c_.command.WriteValue(cmdId, value, kWriteTimeoutMs);
    // Kept whether the camera took it or not; a refusal has shown the camera's reply.
    params.SetDataValue(ctrlId, value);
    if (ctrlId == kCtrlExposureMode) {
        Pause();
        hooks_.AfterExposureModeLine();
        Pause();
    } else if (std::find(std::begin(kImageFormatCtrls), std::end(kImageFormatCtrls), ctrlId) !=
               std::end(kImageFormatCtrls)) {
        Pause();
        hooks_.AfterImageFormatLine(ctrlId, value);
        Pause();
    }
    return Sent(completed);
}

FileResult ReadSettings(const TextSource& source, FileContext& context, FilePageHooks* hooks,
                        SettingsApplySummary* summaryOut) {
    LineReader reader(kLineLimit);
    int count = 0;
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
        if (!applier.Apply(line, reader.Overlong())) {
            break;
        }
    }
    if (hooks != nullptr) {
        hooks->ShowDatabaseValues();
    }
    context.params.CommitDataValues();
    platform.CloseProgress();
    if (hooks != nullptr) {
        hooks->AfterSettingsFileApplied();
    }
    if (summaryOut != nullptr) {
        *summaryOut = summary;
    }
    if (!summary.stopped) {
        return FileResult::Done;
    }
    return applier.FellSilent() ? FileResult::NoAnswer : FileResult::Stopped;
}

}  // namespace

std::vector<std::string> AllDataLines(const ParamDatabase& params, int controlMode,
                                      bool exposureModeOff, const std::string* modelName) {
    std::vector<std::string> lines;
    if (modelName != nullptr) {
        lines.push_back("MD00=" + *modelName);
    }
    LeadingLines(lines);
    for (int i = 0; i < params.RowCount(); ++i) {
        const ParamEntry& row = params.Row(i);
        if (row.masterFile != 1 || (row.access == AccessFactory && controlMode == 0) ||
            (row.ctrlId == kCtrlTriggerMode && exposureModeOff) || row.cmdId == cmd::ARMIN ||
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
        if (row.masterFile == 1 && row.access != AccessFactory) {
            lines.push_back(SettingLine(row.cmdId, row.value));
        }
    }
    return lines;
}

FileResult WriteAllDataFile(const std::string& path, FileContext& context, bool exposureModeOff) {
    return WriteLines(path, context, true, exposureModeOff);
}

FileResult WriteShippingDataFile(const std::string& path, FileContext& context) {
    return WriteLines(path, context, false, false);
}

FileResult ReadSettingsFile(const std::string& path, FileContext& context, FilePageHooks* hooks,
                            SettingsApplySummary* summary) {
    return ReadSettings(TextSource::File(path), context, hooks, summary);
}

FileResult ReadSettingsText(const std::string& text, FileContext& context, FilePageHooks* hooks,
                            SettingsApplySummary* summary) {
    return ReadSettings(TextSource::Memory(text), context, hooks, summary);
}

}  // namespace tx
