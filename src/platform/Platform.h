#pragma once
// The services the core asks of the window system. The window tool implements it on Qt
// widgets, tx-camctl on standard error, and the tests with a scripted fake; the core never
// includes a Qt header.

#include <string>

namespace tx {

enum class MsgIcon { None, Exclamation, Stop, Information, Question };
enum class MsgButtons { Ok, YesNo };
enum class MsgAnswer { Ok, Yes, No };

// The caption of a message box that names none.
inline constexpr const char* kAppTitle = "TX-7340 Control Tool";

class Platform {
  public:
    virtual ~Platform() = default;

    // An empty caption stands for the application's title.
    virtual MsgAnswer MessageBox(const std::string& text, const std::string& caption = {},
                                 MsgIcon icon = MsgIcon::Exclamation,
                                 MsgButtons buttons = MsgButtons::Ok) = 0;

    // A message that does not wait for the user: the tool goes on (and may mend what it says)
    // while it is shown. One at a time; a new one replaces the one shown. Where nothing can be
    // shown without waiting, it is an ordinary message box.
    virtual void ShowNotice(const std::string& text, const std::string& caption, MsgIcon icon) {
        MessageBox(text, caption, icon, MsgButtons::Ok);
    }
    // Takes the notice away when what it says is over; harmless when none is shown.
    virtual void CloseNotice() {}

    virtual void BeginWaitCursor() {}
    virtual void EndWaitCursor() {}

    // Dispatches the pending window messages of the user-interface thread and returns.
    virtual void PumpMessages() {}
    // Called again and again while the tool waits for the camera or for a library call: lets
    // the windows repaint and the timers and signals be handled, never user input, which waits
    // until the wait is over. Whatever it runs finds the exchange busy and starts nothing. Cheap
    // when called often: the window system is let in only now and then.
    virtual void KeepWindowsAlive() {}
    // The tool is ending (a signal asked it to): a wait in progress is abandoned, and nothing
    // more is sent.
    virtual bool Ending() { return false; }

    // The one progress dialog: a message and a bar from 0 to 100.
    virtual void ShowProgress(const std::string& /*message*/) {}
    virtual void SetProgress(int /*percent*/) {}
    // Replaces the message of the open progress dialog.
    virtual void SetProgressMessage(const std::string& /*message*/) {}
    virtual void CloseProgress() {}
    // True once the user has asked the running transfer to stop (the progress dialog's
    // "Cancel"). A transfer checks it after each exchange; what was done stays done.
    virtual bool CancelRequested() { return false; }

    // The terminal's time-stamped log and the communication dialog's message list.
    virtual void AddLog(const std::string& /*line*/) {}
    virtual void AddMessage(const std::string& /*line*/) {}
};

}  // namespace tx
