#pragma once
// The window system's services for the core, on Qt Widgets: message boxes through the
// prompter, the wait cursor, dispatching pending events, the one progress dialog and the two
// traffic sinks. Lines logged before a sink is attached are kept and handed over on attach.

#include <QPointer>
#include <memory>

#include "app/qt/TextSink.h"
#include "platform/Platform.h"

class QWidget;

namespace tx {

class CProgressBarDialog;
class Clock;
class Prompter;

class QtPlatform final : public Platform {
  public:
    QtPlatform(Prompter& prompter, Clock& clock);
    ~QtPlatform() override;

    MsgAnswer MessageBox(const std::string& text, const std::string& caption, MsgIcon icon,
                         MsgButtons buttons) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void PumpMessages() override;
    void ShowProgress(const std::string& message) override;
    void SetProgress(int percent) override;
    void SetProgressMessage(const std::string& message) override;
    void CloseProgress() override;
    void AddLog(const std::string& line) override;
    void AddMessage(const std::string& line) override;

    Prompter& GetPrompter() { return prompter_; }
    // The program's one progress dialog, created on first use.
    CProgressBarDialog& Progress();
    // The window ShowProgress disables while the bar is up (the main dialog).
    void SetProgressOwner(QWidget* owner);
    QWidget* ProgressOwner() const;

    // nullptr returns the lines to memory.
    void SetLogSink(TextSink* sink);
    void SetMessageSink(TextSink* sink);
    // Lines not yet handed to a sink.
    const MemoryTextSink& PendingLog() const { return pendingLog_; }
    const MemoryTextSink& PendingMessages() const { return pendingMessages_; }

  private:
    Prompter& prompter_;
    Clock& clock_;
    std::unique_ptr<CProgressBarDialog> progress_;
    QPointer<QWidget> progressOwner_;
    int waitCursorDepth_ = 0;
    MemoryTextSink pendingLog_;
    MemoryTextSink pendingMessages_;
    TextSink* logSink_ = nullptr;
    TextSink* messageSink_ = nullptr;
};

}  // namespace tx
