/*
 * Builds a dialog from its template once, on Create: it records the status strip, registers with
 * the status and window services, then calls OnInitDialog. The destructor unregisters only when
 * Create ran, and the first show fits the window to the screen.
 */
#include "ui/qt/CompanionDialog.h"

#include "resources/DialogTemplate.h"
#include "resources/qt/TemplateBuilder.h"
#include "ui/qt/ScreenFit.h"
#include "ui/qt/StatusStrip.h"
#include "ui/qt/ToolServices.h"

namespace tx {

CompanionDialog::CompanionDialog(int templateId, ToolServices& services, QWidget* parent)
    : QDialog(parent), services_(services), templateId_(templateId) {}

CompanionDialog::~CompanionDialog() {
    if (created_) {
        services_.core.status.Unregister(this);
        services_.windows.Unregister(this);
    }
}

// Copies only the id, caption and strip id, so the builder makes the caption and strip and no
// other controls.
BuiltTemplate CompanionDialog::BuildWindow(const DialogTemplate& t) {
    DialogTemplate frame;
    frame.resourceId = t.resourceId;
    frame.caption = t.caption;
    frame.statusStripId = t.statusStripId;
    return TemplateBuilder::Build(frame, this);
}

void CompanionDialog::Create() {
    if (created_) {
        return;
    }
    BuiltTemplate built;
    // With no template, built stays empty and strip_ null; OnInitDialog still runs, and
    // SetStatusStrip passes a null strip.
    if (const DialogTemplate* t = FindDialogTemplate(templateId_)) {
        built = BuildWindow(*t);
        strip_ = built.Control(t->statusStripId);
    }
    setMinimumSize(320, 120);
    created_ = true;
    services_.core.status.Register(this);
    services_.windows.Register(this);
    OnInitDialog(built);
}

void CompanionDialog::showEvent(QShowEvent* event) {
    if (!fitted_) {
        fitted_ = true;
        FitToScreen(*this);
    }
    QDialog::showEvent(event);
}

void CompanionDialog::SetStatusStrip(int bitmapId) {
    ShowStatusStrip(strip_.data(), bitmapId);
}

}  // namespace tx
