/*
 * Fills a save request from the stored log folder and the caller's filter, asks the prompter for a
 * path, writes the lines through an AtomicFileWriter, and stores the chosen file's folder only
 * after the write succeeds.
 */
#include "ui/qt/LogFileSaver.h"

#include "files/core/TextFile.h"
#include "ui/qt/FileChoice.h"
#include "ui/qt/Prompter.h"
#include "ui/qt/ToolServices.h"

namespace tx {

std::optional<std::string> SaveLinesToChosenFile(ToolServices& services, QWidget* parent,
                                                 const LogFileChoice& choice,
                                                 const std::vector<std::string>& lines) {
    SettingsRegistry& settings = services.core.settings;
    FileRequest request;
    request.kind = FileRequest::Kind::Save;
    settings.ReadFolder(kCommandLogFilePath, request.folder);
    request.filter = choice.filter;
    request.defaultSuffix = choice.defaultSuffix;
    const std::optional<std::string> chosen =
        ChooseFile(services.platform.GetPrompter(), services.platform, parent, request);
    if (!chosen.has_value()) {
        return std::nullopt;
    }
    const std::string& path = *chosen;
    AtomicFileWriter writer(path);
    // Lines are written and committed only when Open succeeds; Failed is checked after either
    // outcome.
    if (writer.Open()) {
        for (const std::string& line : lines) {
            writer.WriteLine(line);
        }
        writer.Commit();
    }
    // On failure the stored folder is left as it was, and the box shows the writer's own error
    // text.
    if (writer.Failed()) {
        services.platform.MessageBox("File open error !\n" + writer.Error(), {}, MsgIcon::Stop,
                                     MsgButtons::Ok);
        return std::nullopt;
    }
    // The folder is the one of the last log written, so a failed write leaves it as it was.
    settings.WriteString(kCommandLogFilePath, SettingsRegistry::FolderOf(path));
    return path;
}

}  // namespace tx
