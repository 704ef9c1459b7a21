#pragma once
// Whether a close ends the tool: the quit question, a close held while an operation talks to the
// camera and offered when it is over, and the close that needs no question (the camera restarts).
// While an operation talks to the camera, notifications that its own message boxes and window
// changes cause (a field losing the focus) are not handled as user input: the guard says when.

class QWidget;

namespace tx {

class Command;
class PageInput;
class Platform;

class QuitGuard {
  public:
    QuitGuard(QWidget& window, Command& exchange, Platform& platform, PageInput& input)
        : window_(window), exchange_(exchange), platform_(platform), input_(input) {}

    class BusyScope {
      public:
        explicit BusyScope(QuitGuard& guard) : guard_(guard) { guard_.BeginBusy(); }
        ~BusyScope() { guard_.EndBusy(); }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

      private:
        QuitGuard& guard_;
    };
    bool Busy() const { return busy_ > 0; }
    void BeginBusy() { ++busy_; }
    // The last operation ends: a close asked meanwhile is offered now.
    void EndBusy();

    // The window is asked to close: whether it may. Asks the quit question unless the close
    // needs none; a close during an exchange is asked again once it is over.
    bool MayClose();
    // Ends the tool without the quit question (the camera restarts).
    void CloseWithoutQuestion();
    // The next close ends the tool without the quit question.
    bool ClosesWithoutConfirm() const { return closeWithoutConfirm_; }
    void SetClosesWithoutConfirm(bool without) { closeWithoutConfirm_ = without; }

  private:
    QWidget& window_;
    Command& exchange_;
    Platform& platform_;
    PageInput& input_;
    int busy_ = 0;
    // The user asked to close while an operation talked to the camera.
    bool closePending_ = false;
    bool closeWithoutConfirm_ = false;
};

}  // namespace tx
