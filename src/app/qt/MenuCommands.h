#pragma once
// The main dialog's menu: each command by its id, run as one operation of the dialog, after a
// value typed into a page field was committed.

namespace tx {

class CCtrlToolDlg;
class FileFlows;

class MenuCommands {
  public:
    MenuCommands(CCtrlToolDlg& dialog, FileFlows& files) : dialog_(dialog), files_(files) {}

    void Run(int commandId);

  private:
    CCtrlToolDlg& dialog_;
    FileFlows& files_;
};

}  // namespace tx
