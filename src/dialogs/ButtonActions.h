#pragma once
// Connects a dialog's push buttons, found by control id, to its handlers: one table a dialog.

#include <QAbstractButton>
#include <initializer_list>

namespace tx {

template <typename Dialog>
struct ButtonAction {
    int id;
    void (Dialog::*handler)();
};

// `control` maps a control id to its widget (nullptr when the template has none).
template <typename Dialog, typename Lookup>
void ConnectButtons(Dialog* dialog, const Lookup& control,
                    std::initializer_list<ButtonAction<Dialog>> actions) {
    for (const ButtonAction<Dialog>& action : actions) {
        if (auto* button = qobject_cast<QAbstractButton*>(control(action.id))) {
            QObject::connect(button, &QAbstractButton::clicked, dialog, action.handler);
        }
    }
}

}  // namespace tx
