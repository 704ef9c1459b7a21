/*
 * Asks the prompter for a path; for a save over an existing file it also asks to replace.
 */
#include "ui/qt/FileChoice.h"

#include <filesystem>
#include <system_error>

#include "platform/Platform.h"

namespace tx {

std::optional<std::string> ChooseFile(Prompter& prompter, Platform& platform, QWidget* owner,
                                      const FileRequest& request) {
    std::optional<std::string> path = prompter.ChooseFile(owner, request);
    // An empty path counts as cancelled.
    if (!path || path->empty()) {
        return std::nullopt;
    }
    // A path whose existence cannot be checked counts as absent and is returned without the
    // question.
    std::error_code ignored;
    if (request.kind == FileRequest::Kind::Save && std::filesystem::exists(*path, ignored) &&
        platform.MessageBox(*path + "\nThis file already exists.\nReplace existing file?", {},
                            MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes) {
        return std::nullopt;
    }
    return path;
}

}  // namespace tx
