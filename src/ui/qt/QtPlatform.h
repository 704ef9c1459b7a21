#pragma once
// The window system's services for the core, on Qt Widgets: message boxes through the
// prompter, the wait cursor, dispatching pending events, the one progress dialog with its
// "Cancel" and the two traffic sinks. Lines logged while no sink is attached are kept (as many
// as the sink itself would keep) and handed over on attach.
//
// While the tool waits for the camera the window system gets its turn now and then: pending
// events are processed without the user's input, which waits for the end of the exchange, so
// the windows repaint and answer the desktop, timers run (and find the exchange busy) and a
// termination signal is seen. Between the exchanges of a long transfer all pending events are
// processed, as often; a transfer of short exchanges is not slowed down by a turn after each.

#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Platform.h"
#include "ui/qt/TextSink.h"

class QWidget;

namespace tx {

class CProgressBarDialog;
class Clock;
class Prompter;

class QtPlatform final : public Platform {
  public:
    // The window system is let in at most this often (milliseconds) while exchanges run.
    static constexpr std::uint32_t kTurnMs = 30;

    QtPlatform(Prompter& prompter, Clock& clock);
    ~QtPlatform() override;

    MsgAnswer MessageBox(const std::string& text, const std::string& caption, MsgIcon icon,
                         MsgButtons buttons) override;
    void ShowNotice(const std::string& text, const std::string& caption, MsgIcon icon) override;
    void CloseNotice() override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void PumpMessages() override;
    void KeepWindowsAlive() override;
    bool Ending() override { return terminating_; }
    void ShowProgress(const std::string& message) override;
    void SetProgress(int percent) override;
    void SetProgressMessage(const std::string& message) override;
    void CloseProgress() override;
    bool CancelRequested() override;
    void AddLog(const std::string& line) override;
    void AddMessage(const std::string& line) override;

    Prompter& GetPrompter() { return prompter_; }
    // The program's one progress dialog, created on first use.
    CProgressBarDialog& Progress();
    // The window ShowProgress disables while the bar is up (the main dialog).
    void SetProgressOwner(QWidget* owner);
    QWidget* ProgressOwner() const;

    // The tool is ending (a signal asked it to): a running exchange is abandoned, a running
    // transfer stops, and message boxes are no longer shown (their texts go to the message list).
    void RequestTermination() { terminating_ = true; }
    bool Terminating() const { return terminating_; }

    // While a QuietBoxes lives, message boxes are not shown: their texts go to the message
    // list and the answer is OK or No. For work that retries on its own, such as reopening a
    // link that went away, where a box on every try would bury the user.
    class QuietBoxes {
      public:
        explicit QuietBoxes(QtPlatform& platform) : platform_(platform) { ++platform_.quiet_; }
        ~QuietBoxes() { --platform_.quiet_; }
        QuietBoxes(const QuietBoxes&) = delete;
        QuietBoxes& operator=(const QuietBoxes&) = delete;

      private:
        QtPlatform& platform_;
    };

    // How often the window system has had its turn so far.
    int Turns() const { return turns_; }

    // nullptr returns the lines to memory.
    void SetLogSink(TextSink* sink);
    void SetMessageSink(TextSink* sink);
    // Lines not yet handed to a sink.
    const MemoryTextSink& PendingLog() const { return pendingLog_; }
    const MemoryTextSink& PendingMessages() const { return pendingMessages_; }

  private:
    // Processes pending events with `flags` when the last turn is kTurnMs past.
    void Turn(int flags);

    Prompter& prompter_;
    Clock& clock_;
    std::uint32_t lastTurn_ = 0;
    int turns_ = 0;
    std::unique_ptr<CProgressBarDialog> progress_;
    QPointer<QWidget> progressOwner_;
    int waitCursorDepth_ = 0;
    int quiet_ = 0;
    bool terminating_ = false;
    MemoryTextSink pendingLog_{kTerminalLogLines};
    MemoryTextSink pendingMessages_{kMessageListLines};
    TextSink* logSink_ = nullptr;
    TextSink* messageSink_ = nullptr;
};

}  // namespace tx
