#pragma once
// The raw command terminal: a command line sent to the camera as it is typed, a replay of a
// file of command lines, and the time-stamped log of every line sent and received ("Tx: ",
// "Rx: "), newest at the top, which can be saved. Closing it only hides it; the log grows for
// the whole run, up to its cap.

#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <string>
#include <vector>

#include "dialogs/core/TerminalText.h"
#include "resources/TerminalControls.h"
#include "ui/qt/CompanionDialog.h"
#include "ui/qt/TextSink.h"

namespace tx {

class LineListModel;

class CTerminalDialog : public CompanionDialog, public TextSink {
    Q_OBJECT

  public:
    static constexpr int kTemplateId = terminal::kDialog;
    static constexpr std::size_t kMaxLogLines = kTerminalLogLines;
    // A replay pauses this long after each line so that the reply can arrive.
    static constexpr std::uint32_t kReplayPauseMs = 50;

    CTerminalDialog(ToolServices& services, QWidget* parent);

    // The traffic: every text sent ("Tx: ") and every line received ("Rx: ").
    void AppendLine(const std::string& line) override { AddLog(line); }
    // Puts the time stamp in front of the text and inserts the line at the top of the log.
    void AddLog(const std::string& text);
    // At most 255 characters of the formatted text.
    void AddLogFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // The log as shown: newest line first, each with its time stamp.
    const LineListModel& LogModel() const { return *log_; }
    // The texts of the log without their time stamps, oldest first.
    std::vector<std::string> Log() const;

    void SetWallClock(WallClock clock) { wallClock_ = std::move(clock); }

    // Shows the terminal with the command line ready for typing.
    void ShowTerminal();

    // The buttons.
    void OnSend();
    void OnRead();
    void OnSave();
    void OnClear();
    void OnClose();

    // What the command line held at the last send or cancel.
    const std::string& CommandText() const { return commandText_; }
    QLineEdit* CommandField() const { return edit_.data(); }
    QListView* LogView() const { return view_.data(); }

  public slots:
    // Escape and the close box: the window hides and the typed text is kept.
    void reject() override;

  protected:
    BuiltTemplate BuildWindow(const DialogTemplate& t) override;
    void OnInitDialog(const BuiltTemplate& built) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Send(bool typed);
    void Replay(const std::string& path);

    LineListModel* log_;
    CommandHistory history_;
    WallClock wallClock_;
    std::string commandText_;
    bool replaying_ = false;
    QPointer<QLineEdit> edit_;
    QPointer<QListView> view_;
    QPointer<QPushButton> readButton_;
};

}  // namespace tx
