#pragma once
// The main dialog's keyboard filter: the hidden key sequence that switches the control mode,
// and Enter and Escape, which must neither press a button nor end the dialog. Installed on the
// application, it sees the keys of the dialog and of the lists it drops down.

#include <QObject>
#include <string>

class QWidget;

namespace tx {

class CCtrlToolDlg;

class KeyFilter final : public QObject {
    Q_OBJECT

  public:
    enum class KeyResult { Pass, ReplaceByF12, ReplaceByEnter };

    KeyFilter(CCtrlToolDlg& dialog, std::string accessCode)
        : dialog_(dialog), accessCode_(std::move(accessCode)) {}

    // A key pressed in the dialog or a page; target is the widget the key is for. The result
    // says whether the key goes on as it is or is replaced.
    KeyResult OnKeyDown(QWidget* target, int key, Qt::KeyboardModifiers modifiers);
    const std::string& AccessCode() const { return accessCode_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool IsOwnKeyTarget(QWidget* widget) const;

    CCtrlToolDlg& dialog_;
    const std::string accessCode_;
    // Shift+Ctrl+F12 was pressed, and how much of the access code has been typed since.
    bool armed_ = false;
    int typed_ = 0;
};

}  // namespace tx
