#pragma once
// User and factory mode as the main dialog shows them: the tabs of the mode, the "Utility" menu,
// the communication dialog's factory controls; and the switch from one to the other.

namespace tx {

class CCtrlToolDlg;

class ControlModes {
  public:
    explicit ControlModes(CCtrlToolDlg& dialog) : dialog_(dialog) {}

    // Tabs, menu and factory controls for the mode; writes what is pending.
    void Apply();
    // Switches to the other mode; a camera that answers is read again in it.
    void Toggle();

  private:
    CCtrlToolDlg& dialog_;
};

}  // namespace tx
