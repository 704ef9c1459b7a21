/*
 * Runs the window tool's file commands: each asks for a path with a FileRequest, builds a
 * FileContext over the core services and hands the file to the core readers and writers. Settings
 * files go through SettingsFileFlow, which starts in the remembered camera-file folder and stores
 * the chosen path's folder afterwards; sequence and LUT files start in the current directory.
 * Compare reads the file and the whole camera, then opens CSettingsCompareDialog, whose Apply
 * calls back into ApplyDifferences; that sends the chosen lines through ApplySettings and reads
 * their controls back itself.
 */
#include "files/qt/FileFlows.h"

#include "camera/ParamOperations.h"
#include "camera/ReadPlan.h"
#include "files/core/LutDataFile.h"
#include "files/core/SequenceFile.h"
#include "files/core/SettingsFile.h"
#include "files/core/TextFile.h"
#include "files/qt/CSettingsCompareDialog.h"
#include "files/qt/FileFlowHost.h"
#include "lut/qt/CLUTDlg.h"
#include "settings/SettingsRegistry.h"
#include "ui/qt/FileChoice.h"
#include "ui/qt/ToolServices.h"

namespace tx {
namespace {

// The pages' hooks for lines that the caller reads back itself: the pages are derived again
// after them, but the camera is not read whole.
class ReadBackByCaller final : public FilePageHooks {
  public:
    explicit ReadBackByCaller(FilePageHooks& pages) : pages_(pages) {}
    void AfterExposureModeLine() override { pages_.AfterExposureModeLine(); }
    void AfterImageFormatLine(int ctrlId, int value) override {
        pages_.AfterImageFormatLine(ctrlId, value);
    }
    void ShowDatabaseValues() override { pages_.ShowDatabaseValues(); }
    // Every hook is forwarded unchanged except this flag, which is passed on as false whatever the
    // settings reader gives.
    void AfterSettingsFileApplied(bool) override { pages_.AfterSettingsFileApplied(false); }
    void AfterSequenceFileSent(int entry) override { pages_.AfterSequenceFileSent(entry); }

  private:
    FilePageHooks& pages_;
};

// Dialog filters, default suffixes and messages; settings and sequence files share the .cam filter
// and suffix.
constexpr const char* kCameraFileFilter = "Camera setting data (*.cam)";
constexpr const char* kCameraFileSuffix = "cam";
constexpr const char* kLutSaveFilter = "Camera gamm data (*.csv)";
constexpr const char* kLutOpenFilter = "Camera gamma data (*.csv)";
constexpr const char* kLutSuffix = "csv";
constexpr const char* kSequenceFileName = "seq.cam";
constexpr const char* kReadingMessage = "Now, reading camera settings.";

// The caption follows the kind: "Open" for Open and "Save As" for any other kind.
FileRequest Request(FileRequest::Kind kind, std::string folder, std::string fileName,
                    const char* filter, const char* suffix) {
    FileRequest request;
    request.kind = kind;
    request.caption = kind == FileRequest::Kind::Open ? "Open" : "Save As";
    request.folder = std::move(folder);
    request.fileName = std::move(fileName);
    request.filter = filter;
    request.defaultSuffix = suffix;
    return request;
}

// Starts from value-initialised tables and copies the levels of each colour whose editor exists,
// so with only a green editor, tables[0] and tables[2] stay as initialised.
LutTables EditorTables(const FileFlowHost& host) {
    LutTables tables{};
    for (int colour = 0; colour < kLutColours; ++colour) {
        if (const CLUTDlg* editor = host.LutEditor(colour)) {
            tables[static_cast<std::size_t>(colour)] = editor->Levels();
        }
    }
    return tables;
}

}  // namespace

// A fresh context on each call, so lineNotes or other fields one flow sets do not carry over to
// the next, and the control mode is read anew.
FileContext FileFlows::Context() {
    CoreServices& core = services_.core;
    return FileContext{core.command, core.link,          core.status,     core.params,
                       core.model,   services_.platform, services_.clock, core.ControlMode()};
}

std::optional<std::string> FileFlows::Choose(const FileRequest& request) {
    return ChooseFile(services_.platform.GetPrompter(), services_.platform, host_.FileDialogOwner(),
                      request);
}

// The action's result is not looked at: the folder is stored whenever a path was chosen, even if
// the action failed, but not when the dialog was cancelled.
void FileFlows::SettingsFileFlow(bool open, FileResult (*action)(const std::string&, FileFlows&)) {
    SettingsRegistry& settings = services_.core.settings;
    std::string folder;
    settings.ReadFolder(kCameraFilePath, folder);
    const std::optional<std::string> path =
        Choose(Request(open ? FileRequest::Kind::Open : FileRequest::Kind::Save, folder, {},
                       kCameraFileFilter, kCameraFileSuffix));
    if (!path) {
        return;
    }
    action(*path, *this);
    settings.WriteString(kCameraFilePath, SettingsRegistry::FolderOf(*path));
}

// Line notes are collected into report while ReadSettings runs; afterwards report.Text turns them
// and the summary into one message, shown only when it is not empty. The lambda holds report by
// reference, which is fine because context ends with this call.
FileResult FileFlows::ApplySettings(const TextSource& source, const std::string& path,
                                    FilePageHooks& hooks) {
    FileContext context = Context();
    SettingsFileReport report;
    context.lineNotes = [&report](const LineNote& note) { report.Add(note); };
    SettingsApplySummary summary;
    const FileResult result = ReadSettings(source, context, &hooks, &summary);
    const std::string told = report.Text(path, summary, context.model.modelName);
    if (!told.empty()) {
        services_.platform.MessageBox(told, {}, MsgIcon::Stop, MsgButtons::Ok);
    }
    return result;
}

void FileFlows::OpenSettingsFile() {
    SettingsFileFlow(true, [](const std::string& path, FileFlows& flows) {
        // The path also serves as the source's name in messages, and the host's own page hooks
        // receive every step.
        return flows.ApplySettings(TextSource::File(path), path, flows.host_);
    });
}

void FileFlows::SaveAllData() {
    SettingsFileFlow(false, [](const std::string& path, FileFlows& flows) {
        FileContext context = flows.Context();
        // The writer is told whether the exposure-mode list shows its "OFF" entry.
        return WriteAllDataFile(path, context, flows.host_.ExposureModeShowsOff());
    });
}

void FileFlows::SaveShippingData() {
    SettingsFileFlow(false, [](const std::string& path, FileFlows& flows) {
        FileContext context = flows.Context();
        return WriteShippingDataFile(path, context);
    });
}

void FileFlows::CompareWithFile() {
    SettingsFileFlow(true,
                     [](const std::string& path, FileFlows& flows) { return flows.Compare(path); });
}

FileResult FileFlows::Compare(const std::string& path) {
    // The file first: one that cannot be read costs no reading of the camera.
    std::string text;
    std::string error;
    if (!ReadInput(path, InputKind::RegularFile, text, error)) {
        ShowCannotOpen(services_.platform, FileKind::CameraFile, path, error);
        return FileResult::CannotOpen;
    }
    CoreServices& core = services_.core;
    FileContext context = Context();
    const CameraReading reading =
        ReadCameraValues(core.command, core.params, core.model, services_.platform,
                         context.controlMode == 1, Command::kDefaultTimeoutMs, kReadingMessage);
    if (!reading.Complete()) {
        // "Cancel" and a device that went away say nothing more; a refusal has shown the
        // camera's reply.
        if (!reading.stopped && core.command.TimedOut()) {
            services_.platform.MessageBox(core.link.PortLabel() +
                                              ": no answer from the camera to " +
                                              Command::FormatQuery(reading.unansweredCmdId, false) +
                                              ".\nThe camera was not compared with " + path + ".",
                                          {}, MsgIcon::Exclamation, MsgButtons::Ok);
        }
        // Stopped for a cancelled reading, NoAnswer for any other incomplete one, a refusal
        // included.
        return reading.stopped ? FileResult::Stopped : FileResult::NoAnswer;
    }
    // The lambda captures path by reference; the dialog runs modally inside this call, so path
    // outlives every Apply.
    CSettingsCompareDialog dialog(
        services_, path, CompareSettings(text, reading.values, context),
        [this, &path](const std::vector<SettingsDifference>& chosen) {
            return ApplyDifferences(chosen, path);
        },
        host_.FileDialogOwner());
    dialog.DoModal();
    return FileResult::Done;
}

CSettingsCompareDialog::AfterApply FileFlows::ApplyDifferences(
    const std::vector<SettingsDifference>& chosen, const std::string& path) {
    // Each chosen difference adds its file line, so two rows give "line1\nline2\n", read as a text
    // in memory that carries the file's path as its name.
    std::string text;
    for (const SettingsDifference& d : chosen) {
        text += d.FileLine() + "\n";
    }
    // The chosen rows are read back below, one by one, as every page change is.
    ReadBackByCaller hooks(host_);
    ApplySettings(TextSource::Memory(text, path), path, hooks);
    CoreServices& core = services_.core;
    CSettingsCompareDialog::AfterApply after;
    for (const SettingsDifference& d : chosen) {
        int value = 0;
        // A difference with a negative ctrlId is not queried, and a failed query leaves the
        // control out of after.values, so the dialog keeps that row's earlier camera value.
        if (d.ctrlId >= 0 &&
            core.command.QueryValue(d.cmdId, value, ParamOperations::kReadBackTimeoutMs)) {
            core.params.SetDataValue(d.ctrlId, value);
            after.values[d.ctrlId] = value;
        }
    }
    // The read values are set one by one, then committed once and shown on the pages.
    core.params.CommitDataValues();
    host_.ShowDatabaseValues();
    // The model name is what the dialog compares non-numeric rows with after applying.
    after.model = core.model.modelName;
    return after;
}

void FileFlows::OpenSequenceFile() {
    // Sequence files start in the current directory, and the chosen folder is not stored.
    const std::optional<std::string> path = Choose(Request(
        FileRequest::Kind::Open, CurrentDirectory(), {}, kCameraFileFilter, kCameraFileSuffix));
    if (path) {
        FileContext context = Context();
        ReadSequenceFile(*path, context, &host_);
    }
}

void FileFlows::SaveSequenceFile() {
    const std::optional<std::string> path =
        Choose(Request(FileRequest::Kind::Save, CurrentDirectory(), kSequenceFileName,
                       kCameraFileFilter, kCameraFileSuffix));
    if (path) {
        FileContext context = Context();
        WriteSequenceFile(*path, context);
    }
}

void FileFlows::OpenLutFile() {
    const std::optional<std::string> path = Choose(
        Request(FileRequest::Kind::Open, CurrentDirectory(), {}, kLutOpenFilter, kLutSuffix));
    if (!path) {
        return;
    }
    // The reader works on a copy of the editors' current levels; the editors themselves change
    // only after it returns.
    LutTables tables = EditorTables(host_);
    const FileResult result = ReadLutDataFile(*path, tables, services_.platform);
    // CannotOpen leaves the editors untouched; any other result loads the tables into them, and
    // only Done also switches them to view mode and redraws the plot.
    if (result == FileResult::CannotOpen) {
        return;
    }
    // Lines before a format error stay in the tables; only a whole file shows them.
    for (int colour = 0; colour < kLutColours; ++colour) {
        if (CLUTDlg* editor = host_.LutEditor(colour)) {
            editor->SetLevels(tables[static_cast<std::size_t>(colour)]);
            if (result == FileResult::Done) {
                editor->SetMode(CLUTDlg::kViewMode);
                editor->RedrawPlot();
            }
        }
    }
}

void FileFlows::SaveLutFile() {
    const std::optional<std::string> path = Choose(
        Request(FileRequest::Kind::Save, CurrentDirectory(), {}, kLutSaveFilter, kLutSuffix));
    if (!path) {
        return;
    }
    // The file is known to be writable before the camera's tables are read.
    AtomicFileWriter writer(*path);
    // The || stops at the first failure: an unwritable target skips reading the camera, and a
    // failed read returns without Commit, so the writer's destructor drops it and the target stays
    // as it was.
    if (!OpenForWriting(writer, services_.platform, FileKind::LutData) ||
        !host_.ReadAllLutTables()) {
        return;
    }
    // EditorTables is taken after ReadAllLutTables, so it holds the tables just read from the
    // camera.
    WriteLutDataFile(writer, EditorTables(host_), services_.platform);
}

}  // namespace tx
