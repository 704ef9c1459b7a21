#pragma once
// The program's one modeless progress dialog: a message, a bar from 0 to 100 and a "Cancel"
// button, without a caption. While it is open its owner's window is disabled. The object lives
// for the whole run; its window exists from Open until a moment after Close.

#include <QObject>
#include <QPointer>
#include <QString>

class QDialog;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace tx {

class CProgressBarDialog : public QObject {
    Q_OBJECT

  public:
    // How long the full bar stays on screen after Close.
    static constexpr int kFullBarMs = 1000;

    CProgressBarDialog();
    ~CProgressBarDialog() override;

    void Open(QWidget* owner, const QString& message);
    void SetMessage(const QString& text);
    void SetPos(int position);
    // Shows 100 and gives the owner back at once; the full bar stays on screen for a moment
    // while the tool goes on, then the window goes.
    void Close();

    // True once "Cancel" was pressed since Open: the running transfer stops after its current
    // exchange. Close and the next Open clear it.
    bool CancelRequested() const { return cancelRequested_; }

    bool IsOpen() const;
    QWidget* Window() const;
    QPushButton* CancelButton() const;
    int Position() const;
    QString Message() const;

  signals:
    // Every position the bar is set to, for whoever watches the progress.
    void positionSet(int position);

  private:
    void Destroy();
    void ReleaseOwner();

    QPointer<QDialog> window_;
    QPointer<QProgressBar> bar_;
    QPointer<QLabel> text_;
    QPointer<QPushButton> cancel_;
    QPointer<QWidget> owner_;
    QString message_;
    bool closing_ = false;
    bool cancelRequested_ = false;
};

}  // namespace tx
