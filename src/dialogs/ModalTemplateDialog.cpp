/*
 * InitDialog runs once: it builds the whole template, connects the OK button to accept, copies the
 * controls into a map of QPointers for Control, registers with the online status and the window
 * registry, and then calls the subclass's OnInitDialog. DoModal calls InitDialog first, so the
 * same object can run several times without being built again.
 */
#include "dialogs/ModalTemplateDialog.h"

#include <QAbstractButton>

#include "app/qt/StatusStrip.h"
#include "app/qt/ToolServices.h"
#include "resources/DialogTemplate.h"
#include "resources/qt/TemplateBuilder.h"

namespace tx {

ModalTemplateDialog::ModalTemplateDialog(int templateId, ToolServices& services, QWidget* parent)
    : QDialog(parent), services_(services), templateId_(templateId) {}

ModalTemplateDialog::~ModalTemplateDialog() {
    // Unregisters only what InitDialog registered.
    if (initialised_) {
        services_.core.status.Unregister(this);
        services_.windows.Unregister(this);
    }
}

int ModalTemplateDialog::DoModal() {
    InitDialog();
    return exec();
}

void ModalTemplateDialog::InitDialog() {
    if (initialised_) {
        return;
    }
    // Set before building, so a call to InitDialog from within OnInitDialog returns at once.
    initialised_ = true;
    BuiltTemplate built;
    if (const DialogTemplate* t = FindDialogTemplate(templateId_)) {
        built = TemplateBuilder::Build(*t, this);
        strip_ = built.Control(t->statusStripId);
        if (QWidget* ok = built.Control(kIdOk)) {
            // The static_cast takes the OK control to be a button.
            connect(static_cast<QAbstractButton*>(ok), &QAbstractButton::clicked, this,
                    &QDialog::accept);
        }
    }
    // Without a template built is empty: no controls are stored, Control returns nullptr for every
    // id, and OnInitDialog still runs.
    for (const auto& [id, widget] : built.controls) {
        // Stored as QPointers, so a control deleted later makes Control return nullptr.
        controls_.emplace(id, widget);
    }
    services_.core.status.Register(this);
    services_.windows.Register(this);
    OnInitDialog(built);
}

QWidget* ModalTemplateDialog::Control(int id) const {
    auto it = controls_.find(id);
    return it != controls_.end() ? it->second.data() : nullptr;
}

void ModalTemplateDialog::SetStatusStrip(int bitmapId) {
    ShowStatusStrip(strip_.data(), bitmapId);
}

}  // namespace tx
