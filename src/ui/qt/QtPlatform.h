#pragma once
// The window system's services for the core, on Qt Widgets: message boxes through the
// prompter, the wait cursor, dispatching pending events, the one progress dialog with its
// "Cancel" and the two traffic sinks. Lines logged while no sink is attached are kept (as many
// as the sink itself would keep) and handed over on attach.

#include <QPointer>
#include <memory>
#include <string>

#include "platform/Platform.h"
#include "ui/qt/TextSink.h"

class QWidget;

namespace tx {

class CProgressBarDialog;
class Prompter;

class QtPlatform final : public Platform {
  public:
    explicit QtPlatform(Prompter& prompter);
    ~QtPlatform() override;

    MsgAnswer MessageBox(const std::string& text, const std::string& caption, MsgIcon icon,
                         MsgButtons buttons) override;
    void ShowNotice(const std::string& text, const std::string& caption, MsgIcon icon) override;
    void CloseNotice() override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void PumpMessages() override;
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

    // The tool is ending (a signal asked it to): a running transfer stops as after "Cancel".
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

    // nullptr returns the lines to memory.
    void SetLogSink(TextSink* sink);
    void SetMessageSink(TextSink* sink);
    // Lines not yet handed to a sink.
    const MemoryTextSink& PendingLog() const { return pendingLog_; }
    const MemoryTextSink& PendingMessages() const { return pendingMessages_; }

  private:
    Prompter& prompter_;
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
