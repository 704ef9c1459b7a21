#include "files/qt/FileFlows.h"

#include "files/core/LutDataFile.h"
#include "files/core/SequenceFile.h"
#include "files/core/SettingsFile.h"
#include "files/core/TextFile.h"
#include "files/qt/FileFlowHost.h"
#include "lut/qt/CLUTDlg.h"
#include "settings/SettingsRegistry.h"
#include "ui/qt/FileChoice.h"
#include "ui/qt/ToolServices.h"

namespace tx {
namespace {

constexpr const char* kCameraFileFilter = "Camera setting data (*.cam)";
constexpr const char* kCameraFileSuffix = "cam";
constexpr const char* kLutSaveFilter = "Camera gamm data (*.csv)";
constexpr const char* kLutOpenFilter = "Camera gamma data (*.csv)";
constexpr const char* kLutSuffix = "csv";
constexpr const char* kSequenceFileName = "seq.cam";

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

FileContext FileFlows::Context() {
    CoreServices& core = services_.core;
    return FileContext{core.command, core.link,          core.status,     core.params,
                       core.model,   services_.platform, services_.clock, core.ControlMode()};
}

std::optional<std::string> FileFlows::Choose(const FileRequest& request) {
    return ChooseFile(services_.platform.GetPrompter(), services_.platform, host_.FileDialogOwner(),
                      request);
}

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

void FileFlows::OpenSettingsFile() {
    SettingsFileFlow(true, [](const std::string& path, FileFlows& flows) {
        FileContext context = flows.Context();
        SettingsFileReport report;
        context.lineNotes = [&report](const LineNote& note) { report.Add(note); };
        SettingsApplySummary summary;
        const FileResult result = ReadSettingsFile(path, context, &flows.host_, &summary);
        const std::string told = report.Text(path, summary, context.model.modelName);
        if (!told.empty()) {
            flows.services_.platform.MessageBox(told, {}, MsgIcon::Stop, MsgButtons::Ok);
        }
        return result;
    });
}

void FileFlows::SaveAllData() {
    SettingsFileFlow(false, [](const std::string& path, FileFlows& flows) {
        FileContext context = flows.Context();
        return WriteAllDataFile(path, context, flows.host_.ExposureModeShowsOff());
    });
}

void FileFlows::SaveShippingData() {
    SettingsFileFlow(false, [](const std::string& path, FileFlows& flows) {
        FileContext context = flows.Context();
        return WriteShippingDataFile(path, context);
    });
}

void FileFlows::OpenSequenceFile() {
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
    LutTables tables = EditorTables(host_);
    const FileResult result = ReadLutDataFile(*path, tables, services_.platform);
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
    if (!OpenForWriting(writer, services_.platform, FileKind::LutData) ||
        !host_.ReadAllLutTables()) {
        return;
    }
    WriteLutDataFile(writer, EditorTables(host_), services_.platform);
}

}  // namespace tx
