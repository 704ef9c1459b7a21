#include "ui/qt/QtPlatform.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

#include "platform/Clock.h"
#include "ui/qt/CProgressBarDialog.h"
#include "ui/qt/Prompter.h"

namespace tx {
namespace {

// A box owned by a disabled window could not be answered, so such a box belongs to the
// application instead (during a full read every dialog is disabled).
QWidget* BoxParent() {
    QWidget* active = QApplication::activeWindow();
    return active != nullptr && active->isEnabled() ? active : nullptr;
}

void Flush(MemoryTextSink& pending, TextSink* sink) {
    if (sink == nullptr) {
        return;
    }
    for (const std::string& line : pending.Lines()) {
        sink->AppendLine(line);
    }
    pending.Clear();
}

}  // namespace

QtPlatform::QtPlatform(Prompter& prompter, Clock& clock)
    : prompter_(prompter), clock_(clock), lastTurn_(clock.TickMs()) {}

QtPlatform::~QtPlatform() {
    while (waitCursorDepth_ > 0) {
        EndWaitCursor();
    }
}

MsgAnswer QtPlatform::MessageBox(const std::string& text, const std::string& caption, MsgIcon icon,
                                 MsgButtons buttons) {
    MessageRequest request;
    request.text = text;
    request.caption = caption.empty() ? std::string(kAppTitle) : caption;
    // Nobody is left to answer a box once the tool is ending.
    if (quiet_ > 0 || terminating_) {
        AddMessage(request.caption + ": " + text);
        return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
    }
    request.icon = icon;
    request.buttons = buttons;
    // The box is a window of its own; a wait cursor would hide that it waits for the user.
    const int depth = waitCursorDepth_;
    for (int i = 0; i < depth; ++i) {
        QApplication::restoreOverrideCursor();
    }
    const MsgAnswer answer = prompter_.Ask(BoxParent(), request);
    for (int i = 0; i < depth; ++i) {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    return answer;
}

void QtPlatform::ShowNotice(const std::string& text, const std::string& caption, MsgIcon icon) {
    MessageRequest request;
    request.text = text;
    request.caption = caption.empty() ? std::string(kAppTitle) : caption;
    request.icon = icon;
    // Kept in the message list too: the notice may be taken away before anyone reads it.
    AddMessage(request.caption + ": " + text);
    if (quiet_ == 0 && !terminating_) {
        prompter_.Notify(BoxParent(), request);
    }
}

void QtPlatform::CloseNotice() {
    prompter_.CloseNotice();
}

void QtPlatform::BeginWaitCursor() {
    ++waitCursorDepth_;
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void QtPlatform::EndWaitCursor() {
    if (waitCursorDepth_ > 0) {
        --waitCursorDepth_;
        QApplication::restoreOverrideCursor();
    }
}

void QtPlatform::Turn(int flags) {
    if (clock_.TickMs() - lastTurn_ < kTurnMs) {
        return;
    }
    ++turns_;
    QCoreApplication::processEvents(QEventLoop::ProcessEventsFlags(flags));
    // Counted from the end of the turn: a long repaint is not followed at once by another.
    lastTurn_ = clock_.TickMs();
}

void QtPlatform::PumpMessages() {
    Turn(QEventLoop::AllEvents);
}

void QtPlatform::KeepWindowsAlive() {
    Turn(QEventLoop::ExcludeUserInputEvents);
}

CProgressBarDialog& QtPlatform::Progress() {
    if (!progress_) {
        progress_ = std::make_unique<CProgressBarDialog>();
    }
    return *progress_;
}

void QtPlatform::SetProgressOwner(QWidget* owner) {
    progressOwner_ = owner;
}

QWidget* QtPlatform::ProgressOwner() const {
    return progressOwner_.data();
}

void QtPlatform::ShowProgress(const std::string& message) {
    Progress().Open(progressOwner_.data(), QString::fromStdString(message));
}

void QtPlatform::SetProgress(int percent) {
    Progress().SetPos(percent);
}

void QtPlatform::SetProgressMessage(const std::string& message) {
    Progress().SetMessage(QString::fromStdString(message));
}

void QtPlatform::CloseProgress() {
    Progress().Close();
}

bool QtPlatform::CancelRequested() {
    return terminating_ || (progress_ != nullptr && progress_->CancelRequested());
}

void QtPlatform::AddLog(const std::string& line) {
    if (logSink_ != nullptr) {
        logSink_->AppendLine(line);
    } else {
        pendingLog_.AppendLine(line);
    }
}

void QtPlatform::AddMessage(const std::string& line) {
    if (messageSink_ != nullptr) {
        messageSink_->AppendLine(line);
    } else {
        pendingMessages_.AppendLine(line);
    }
}

void QtPlatform::SetLogSink(TextSink* sink) {
    logSink_ = sink;
    Flush(pendingLog_, logSink_);
}

void QtPlatform::SetMessageSink(TextSink* sink) {
    messageSink_ = sink;
    Flush(pendingMessages_, messageSink_);
}

}  // namespace tx
