/*
 * Filters key presses for the main dialog and the popup lists it owns. eventFilter keeps only
 * presses that start at the dialog's focus widget and passes them to OnKeyDown. OnKeyDown watches
 * for the mode switch sequence, then sorts Enter and Escape by the kind of control they are for.
 * The result is turned into a pass, a swallowed key, or Enter sent in place of the key. armed_ and
 * typed_ carry the state of the sequence from one press to the next.
 */
#include "app/qt/KeyFilter.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "app/qt/CCtrlToolDlg.h"
#include "app/qt/ControlModes.h"
#include "app/qt/QuitGuard.h"
#include "pages/PageBinding.h"
#include "pages/qt/ControlAccess.h"

namespace tx {
namespace {

// Only the first three characters of the code are checked. A code shorter than three never
// completes, because the size test fails first.
constexpr int kAccessCodeLength = 3;

// The drop-down list a key is for: the list itself, or the list whose entries are dropped down
// and have the keyboard.
QComboBox* ListOf(QWidget* target) {
    // A popup window's parent combo counts as the target, so keys typed in a dropped-down list
    // reach the same handling as keys typed on the combo.
    if (auto* combo = qobject_cast<QComboBox*>(target)) {
        return combo;
    }
    QWidget* window = target->window();
    if (window->windowType() == Qt::Popup) {
        return qobject_cast<QComboBox*>(window->parentWidget());
    }
    return nullptr;
}

bool IsDroppedDown(const QComboBox* combo) {
    return combo->view() != nullptr && combo->view()->isVisible();
}

}  // namespace

// A popup counts as the dialog's own when its owner lies in the dialog; any other top-level window
// is left alone.
bool KeyFilter::IsOwnKeyTarget(QWidget* widget) const {
    QWidget* window = widget->window();
    if (window == &dialog_) {
        return true;
    }
    if (window->windowType() == Qt::Popup) {
        QWidget* owner = window->parentWidget();
        return owner != nullptr && owner->window() == &dialog_;
    }
    return false;
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || !IsOwnKeyTarget(widget)) {
        return false;
    }
    // A key travels from the focused widget up through its parents; it is filtered once, where
    // it starts.
    QWidget* focus = widget->window()->focusWidget();
    // With a focus widget, only that widget handles the key; with none, only the window itself
    // does. For example, a key in a line edit that reaches its parent frame is passed on untouched
    // there.
    if (focus != nullptr ? widget != focus : widget != widget->window()) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    switch (OnKeyDown(widget, key->key(), key->modifiers())) {
        case KeyResult::Pass:
            return false;
        case KeyResult::ReplaceByF12:
            // F12 does nothing in the dialogs, so the key simply ends here.
            return true;
        case KeyResult::ReplaceByEnter: {
            // The Return sent here comes back through this filter. An open list passes Return, so
            // the key is not replaced a second time.
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(widget, &enter);
            return true;
        }
    }
    return false;
}

KeyFilter::KeyResult KeyFilter::OnKeyDown(QWidget* target, int key,
                                          Qt::KeyboardModifiers modifiers) {
    // Shift+Ctrl+F12 arms the sequence and restarts the count, even mid-sequence; the key itself
    // passes on.
    if ((modifiers & Qt::ShiftModifier) && (modifiers & Qt::ControlModifier) &&
        key == Qt::Key_F12) {
        armed_ = true;
        typed_ = 0;
        return KeyResult::Pass;
    }
    // Each key after arming must equal the next code character taken as a key code. Any other key
    // disarms, and the third match toggles the mode and disarms. The keys still go on to the Enter
    // and Escape checks below.
    if (armed_) {
        const bool match = typed_ < static_cast<int>(accessCode_.size()) &&
                           key == static_cast<unsigned char>(accessCode_[typed_]);
        if (!match) {
            armed_ = false;
        } else if (++typed_ == kAccessCodeLength) {
            armed_ = false;
            typed_ = 0;
            dialog_.Modes().Toggle();
        }
    }

    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool escape = key == Qt::Key_Escape;
    if ((!enter && !escape) || target == nullptr) {
        return KeyResult::Pass;
    }
    // On an open list, Enter passes and Escape becomes Enter, so both choose the highlighted
    // entry. On a closed list, both keys are swallowed.
    if (QComboBox* list = ListOf(target)) {
        // An open list takes the key as the choice of the highlighted entry.
        if (IsDroppedDown(list)) {
            return enter ? KeyResult::Pass : KeyResult::ReplaceByEnter;
        }
        return KeyResult::ReplaceByF12;
    }
    switch (ClassOf(target)) {
        case ControlClass::Edit:
            // Enter commits the edit under a busy scope, but not while another operation holds the
            // guard. Either way the key is swallowed, so Enter never reaches the dialog's default
            // button.
            if (enter && !dialog_.Quit().Busy()) {
                const QuitGuard::BusyScope busy(dialog_.Quit());
                dialog_.Binding().OnEditCommit(CtrlIdOf(target));
            }
            return KeyResult::ReplaceByF12;
        // Swallowed, so Enter does not press the control and Escape does not end the dialog.
        case ControlClass::PushButton:
        case ControlClass::CheckBox:
        case ControlClass::RadioButton:
            return KeyResult::ReplaceByF12;
        default:
            return KeyResult::Pass;
    }
}

}  // namespace tx
