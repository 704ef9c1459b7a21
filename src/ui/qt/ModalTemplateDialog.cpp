/*
 * Builds a modal dialog from its template, records its controls by id, and ties OK to accept and
 * Cancel to reject; DoModal calls Create before exec.
 */
#include "ui/qt/ModalTemplateDialog.h"

#include <QAbstractButton>

#include "resources/DialogTemplate.h"
#include "resources/qt/TemplateBuilder.h"

namespace tx {

ModalTemplateDialog::ModalTemplateDialog(int templateId, ToolServices& services, QWidget* parent)
    : CompanionDialog(templateId, services, parent) {}

int ModalTemplateDialog::DoModal() {
    Create();
    return exec();
}

BuiltTemplate ModalTemplateDialog::BuildWindow(const DialogTemplate& t) {
    BuiltTemplate built = TemplateBuilder::Build(t, this);
    // QPointer entries make Control return nullptr once a control has been deleted.
    for (const auto& [id, widget] : built.controls) {
        controls_.emplace(id, widget);
    }
    // Skipped when the template has no such button.
    if (auto* ok = qobject_cast<QAbstractButton*>(built.Control(kIdOk))) {
        connect(ok, &QAbstractButton::clicked, this, &QDialog::accept);
    }
    if (auto* cancel = qobject_cast<QAbstractButton*>(built.Control(kIdCancel))) {
        connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    }
    return built;
}

QWidget* ModalTemplateDialog::Control(int id) const {
    auto it = controls_.find(id);
    return it != controls_.end() ? it->second.data() : nullptr;
}

}  // namespace tx
