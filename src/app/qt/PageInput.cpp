/*
 * Passes user actions on the main dialog's pages to the page binding. Each binding call runs
 * inside a QuitGuard busy scope, so notifications raised while it runs are ignored. For spin
 * notifications, a value typed into the spin's field is used as the starting position, and a
 * pending edit elsewhere is committed first.
 */
#include "app/qt/PageInput.h"

#include "app/qt/CCtrlToolDlg.h"
#include "app/qt/QuitGuard.h"
#include "pages/PageBinding.h"
#include "pages/PageControls.h"
#include "pages/qt/ControlAccess.h"
#include "pages/qt/WidgetControls.h"

namespace tx {

void PageInput::HandleControlMessage(const ControlMessage& message) {
    if (dialog_.Quit().Busy()) {
        return;
    }
    // The message is copied because the spin position may be replaced by the typed value, while
    // the parameter is const.
    ControlMessage taken = message;
    if (message.code == NotifyCode::SpinDelta) {
        TakeTypedPosition(taken);
        // The focus is not on this spin's own field, so a value typed into another field is
        // committed before the spin's step runs.
        if (dialog_.Controls().EditOf(message.ctrlId) != CtrlIdOf(dialog_.focusWidget())) {
            CommitTypedValue();
        }
    }
    // While the binding works, any notifications it causes return early at the Busy check above.
    const QuitGuard::BusyScope busy(dialog_.Quit());
    dialog_.Binding().HandleControlMessage(taken);
}

void PageInput::CommitTypedValue() {
    QWidget* focus = dialog_.focusWidget();
    if (dialog_.Quit().Busy() || focus == nullptr || focus->window() != &dialog_ ||
        ClassOf(focus) != ControlClass::Edit) {
        return;
    }
    const int ctrlId = CtrlIdOf(focus);
    // Only a page's own field is bound; the commit sends nothing when the value is unchanged.
    if (ctrlId < 0 || dialog_.FindControl(ctrlId) != focus) {
        return;
    }
    // The busy scope also delays any close requested during the commit until the commit ends.
    const QuitGuard::BusyScope busy(dialog_.Quit());
    dialog_.Binding().OnEditCommit(ctrlId);
}

void PageInput::TakeTypedPosition(ControlMessage& message) const {
    const WidgetControls& controls = dialog_.Controls();
    const int editId = controls.EditOf(message.ctrlId);
    QWidget* focus = dialog_.focusWidget();
    // The focused widget must be the field paired with this spin and must also be the dialog's own
    // control with that id.
    if (editId < 0 || focus == nullptr || CtrlIdOf(focus) != editId ||
        dialog_.FindControl(editId) != focus) {
        return;
    }
    int typed = 0;
    int min = 0;
    int max = 0;
    // The typed value is used only if it parses and lies within the spin's range. With a range of
    // 0..100, typing 50 sets the position to 50, while 120 or "5x" leaves it unchanged.
    if (ParseWholeInt(controls.Text(editId), typed) &&
        controls.SpinRange(message.ctrlId, min, max) && typed >= min && typed <= max) {
        message.spinPosition = typed;
    }
}

}  // namespace tx
