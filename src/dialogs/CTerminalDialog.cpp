/*
 * The raw terminal window built on CompanionDialog. OnInitDialog binds the template's command
 * field, log list and buttons. Send writes the command line with CR LF over the link and records
 * typed lines in the history; Replay feeds a file's lines through the same Send, pumping events
 * and pausing between lines so the replies reach the log. AddLog time-stamps every log line with
 * the replaceable wall clock. commandText_ is shared state: the last sent or cancelled text, and
 * the way Replay hands each line to Send.
 */
#include "dialogs/CTerminalDialog.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <cstdarg>
#include <cstdio>

#include "dialogs/ButtonActions.h"
#include "files/core/TextFile.h"
#include "protocol/Command.h"
#include "resources/DialogTemplate.h"
#include "resources/TerminalControls.h"
#include "resources/qt/TemplateBuilder.h"
#include "ui/qt/FileChoice.h"
#include "ui/qt/LineListModel.h"
#include "ui/qt/LogFileSaver.h"
#include "ui/qt/Prompter.h"
#include "ui/qt/ToolServices.h"

namespace tx {
namespace {

// The buffer holds this many characters plus the terminator; vsnprintf cuts longer output there.
constexpr std::size_t kFormatLimit = 255;

// The system's reason from a file error text "<path>: <reason>".
std::string ReasonOf(const std::string& error, const std::string& path) {
    // Example: path "/a/b.txt" and error "/a/b.txt: No such file" give "No such file"; an error
    // without that prefix comes back whole.
    const std::string prefix = path + ": ";
    return error.compare(0, prefix.size(), prefix) == 0 ? error.substr(prefix.size()) : error;
}

}  // namespace

CTerminalDialog::CTerminalDialog(ToolServices& services, QWidget* parent)
    : CompanionDialog(kTemplateId, services, parent),
      log_(new LineListModel(kMaxLogLines, this)),
      wallClock_(std::chrono::system_clock::now) {}

BuiltTemplate CTerminalDialog::BuildWindow(const DialogTemplate& t) {
    return TemplateBuilder::Build(t, this);
}

void CTerminalDialog::OnInitDialog(const BuiltTemplate& built) {
    edit_ = qobject_cast<QLineEdit*>(built.Control(terminal::kCommand));
    view_ = ReplaceWithLineView(built.Control(terminal::kLog), log_);
    readButton_ = qobject_cast<QPushButton*>(built.Control(terminal::kRead));
    if (edit_ != nullptr) {
        // The filter sends key presses in the field to eventFilter, which handles history recall.
        edit_->installEventFilter(this);
    }
    using T = CTerminalDialog;
    ConnectButtons<T>(this, [&built](int id) { return built.Control(id); },
                      {{terminal::kSend, &T::OnSend},
                       {terminal::kClear, &T::OnClear},
                       {terminal::kClose, &T::OnClose},
                       {terminal::kSave, &T::OnSave},
                       {terminal::kRead, &T::OnRead}});
    resize(620, 420);
}

void CTerminalDialog::AddLog(const std::string& text) {
    log_->AddLine(FormatLogStamp(UtcTimeOfDay(wallClock_())) + text);
}

void CTerminalDialog::AddLogFormat(const char* format, ...) {
    char buffer[kFormatLimit + 1];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    AddLog(buffer);
}

std::vector<std::string> CTerminalDialog::Log() const {
    std::vector<std::string> texts = log_->OldestFirst();
    for (std::string& line : texts) {
        // This assumes each stored line begins with a stamp of kLogStampLength characters, as
        // AddLog puts one in front of every text.
        line.erase(0, kLogStampLength);
    }
    return texts;
}

void CTerminalDialog::ShowTerminal() {
    // showNormal brings back a hidden or minimised window before it is raised and activated.
    showNormal();
    raise();
    activateWindow();
    if (edit_ != nullptr) {
        edit_->setFocus();
    }
}

void CTerminalDialog::OnSend() {
    Send(true);
}

void CTerminalDialog::Send(bool typed) {
    // A replayed line is sent as the file holds it: the field shows it, but its text would have
    // been through Unicode, which changes bytes that are not valid UTF-8.
    if (typed && edit_ != nullptr) {
        // Only a typed send reads the field; a replayed send uses the commandText_ that Replay
        // set.
        commandText_ = edit_->text().toStdString();
    }
    // The reply is not awaited: the periodic reception logs it.
    services_.core.link.WriteText(commandText_ + "\r\n");
    if (typed) {
        // Replayed lines never enter the history, so Up and Down recall only typed commands.
        history_.Add(commandText_);
    }
    if (edit_ != nullptr) {
        // After a replayed send this shows the line just sent; after a typed send it writes back
        // the same text.
        edit_->setText(QString::fromStdString(commandText_));
    }
}

void CTerminalDialog::OnRead() {
    // Replay pumps events, so a second click could arrive while one runs; this flag refuses it
    // even if the button was not yet disabled.
    if (replaying_) {
        return;
    }
    FileRequest request;
    request.kind = FileRequest::Kind::Open;
    request.filter = "All Files (*)";
    const std::optional<std::string> chosen =
        ChooseFile(services_.platform.GetPrompter(), services_.platform, this, request);
    if (!chosen) {
        return;
    }
    replaying_ = true;
    if (readButton_ != nullptr) {
        readButton_->setEnabled(false);
    }
    // The dialog can be deleted while Replay pumps events; then alive is null and no member is
    // touched afterwards.
    QPointer<CTerminalDialog> alive(this);
    Replay(*chosen);
    if (alive != nullptr) {
        replaying_ = false;
        if (readButton_ != nullptr) {
            readButton_->setEnabled(true);
        }
    }
}

void CTerminalDialog::Replay(const std::string& path) {
    Platform& platform = services_.platform;
    LineReader reader;
    if (!reader.Open(path)) {
        platform.MessageBox(path + "\nCouldn't open this file\n" + ReasonOf(reader.Error(), path),
                            "File Open Error", MsgIcon::Exclamation, MsgButtons::Ok);
        return;
    }
    QPointer<CTerminalDialog> alive(this);
    std::string line;
    int lineNumber = 0;
    while (reader.Next(line)) {
        ++lineNumber;
        // An overlong line stops the replay there; the lines before it have already been sent.
        if (reader.Overlong()) {
            // A line is sent whole or not at all: the camera would take pieces for commands.
            platform.MessageBox(path + "\nLine " + std::to_string(lineNumber) + " is " +
                                    std::to_string(reader.FullLength()) +
                                    " characters long, more than a command line can be; the "
                                    "lines from there on were not sent.",
                                {}, MsgIcon::Exclamation, MsgButtons::Ok);
            return;
        }
        commandText_ = line;
        Send(false);
        // Replies arrive and are shown between the lines; a tool that is ending sends no more.
        platform.PumpMessages();
        // A false return from the pause ends the replay, as does the dialog being gone.
        const bool paused = services_.core.command.PauseBetweenLines(kReplayPauseMs);
        platform.PumpMessages();
        if (!paused || alive == nullptr) {
            return;
        }
    }
}

void CTerminalDialog::OnSave() {
    const LogFileChoice choice{"CSV file (*.csv)", "cam"};
    // The log is saved newest first, as shown; the note is logged only when the saver returns a
    // value.
    if (SaveLinesToChosenFile(services_, this, choice, log_->NewestFirst()).has_value()) {
        AddLog("Writing file has been done !");
    }
}

void CTerminalDialog::OnClear() {
    log_->Clear();
}

void CTerminalDialog::OnClose() {
    // Hiding keeps the log, the history and the typed text for the next ShowTerminal.
    hide();
}

void CTerminalDialog::reject() {
    if (edit_ != nullptr) {
        // Kept before hiding, so CommandText reflects what was typed even when it was not sent.
        commandText_ = edit_->text().toStdString();
    }
    QDialog::reject();
}

bool CTerminalDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is ignored so that keypad arrows also recall; any other modifier lets
        // the key through untouched.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        std::optional<std::string> recalled;
        if (plain && key->key() == Qt::Key_Up) {
            recalled = history_.Older(edit_->text().toStdString());
        } else if (plain && key->key() == Qt::Key_Down) {
            recalled = history_.Newer();
        } else {
            return CompanionDialog::eventFilter(watched, event);
        }
        if (recalled.has_value()) {
            edit_->setText(QString::fromStdString(*recalled));
        }
        // Up and Down are consumed even when the history gives nothing, so the field never sees
        // them.
        return true;
    }
    return CompanionDialog::eventFilter(watched, event);
}

}  // namespace tx
