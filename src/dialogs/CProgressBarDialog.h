#pragma once
// The program's one modeless progress dialog: a message and a bar from 0 to 100, without a
// caption. While it is open its owner's window is disabled. The object lives for the whole run;
// its window exists only between Open and Close.

#include <QObject>
#include <QPointer>
#include <QString>

class QDialog;
class QLabel;
class QProgressBar;
class QWidget;

namespace tx {

class Clock;

class CProgressBarDialog : public QObject {
    Q_OBJECT

  public:
    explicit CProgressBarDialog(Clock& clock);
    ~CProgressBarDialog() override;

    void Open(QWidget* owner, const QString& message);
    void SetMessage(const QString& text);
    void SetPos(int position);
    // Shows 100 for a moment, gives the owner back the focus and destroys the window.
    void Close();

    bool IsOpen() const;
    QWidget* Window() const;
    int Position() const;
    QString Message() const;

  signals:
    // Every position the bar is set to, for whoever watches the progress.
    void positionSet(int position);

  private:
    void Destroy();

    Clock& clock_;
    QPointer<QDialog> window_;
    QPointer<QProgressBar> bar_;
    QPointer<QLabel> text_;
    QPointer<QWidget> owner_;
    QString message_;
};

}  // namespace tx
