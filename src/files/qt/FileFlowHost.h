#pragma once
// What the file flows need of the main dialog besides the core: the window that owns their
// dialogs, what the exposure-mode list shows, and the LUT editors. An adapter of the window tool
// implements it over the main dialog's parts, together with the page-side steps after a file was
// applied (FilePageHooks).

#include "files/core/FileContext.h"

class QWidget;

namespace tx {

class CLUTDlg;

class FileFlowHost : public FilePageHooks {
  public:
    // The window the file dialogs and message boxes belong to.
    virtual QWidget* FileDialogOwner() = 0;
    // The exposure-mode list shows its first entry, "OFF".
    virtual bool ExposureModeShowsOff() const = 0;
    // The LUT editor of a colour: 0 red, 1 green, 2 blue.
    virtual CLUTDlg* LutEditor(int colour) const = 0;
    // Reads the camera's tables into the editors (green only for a monochrome model).
    virtual bool ReadAllLutTables() = 0;
};

}  // namespace tx
