#pragma once
// The main dialog's parts as the file flows and the LUT editors see them: the window their
// dialogs belong to, the exposure-mode list, the LUT editors, and the page steps after a file.

#include <memory>

#include "files/qt/FileFlowHost.h"

namespace tx {

class CCtrlToolDlg;

std::unique_ptr<FileFlowHost> MakeFileFlowHost(CCtrlToolDlg& dialog);

}  // namespace tx
