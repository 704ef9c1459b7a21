#pragma once
// How every file of the tool is chosen: the standard file dialog, and before a save replaces a
// file that exists, the tool's own question.

#include <optional>
#include <string>

#include "ui/qt/Prompter.h"

class QWidget;

namespace tx {

class Platform;

// Shows the dialog of `request`. For a save, a file that exists is replaced only after the
// user said Yes to "<path>\nThis file already exists.\nReplace existing file?". Nothing when
// the user cancelled or said No.
std::optional<std::string> ChooseFile(Prompter& prompter, Platform& platform, QWidget* owner,
                                      const FileRequest& request);

}  // namespace tx
