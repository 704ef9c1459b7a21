/*
 * Create builds only the frame from the template, the caption and the online/offline strip, then
 * registers with the online status and the window registry. The destructor unregisters only when
 * Create ran, so registrations and unregistrations stay paired. Status updates go to the strip
 * through ShowStatusStrip.
 */
#include "dialogs/CompanionDialog.h"

#include "app/qt/StatusStrip.h"
#include "app/qt/ToolServices.h"
#include "resources/DialogTemplate.h"
#include "resources/qt/TemplateBuilder.h"

namespace tx {

CompanionDialog::CompanionDialog(int templateId, ToolServices& services, QWidget* parent)
    : QDialog(parent), services_(services), templateId_(templateId) {}

CompanionDialog::~CompanionDialog() {
    if (created_) {
        services_.core.status.Unregister(this);
        services_.windows.Unregister(this);
    }
}

void CompanionDialog::Create() {
    // A second Create does nothing, so the window is never registered twice.
    if (created_) {
        return;
    }
    if (const DialogTemplate* t = FindDialogTemplate(templateId_)) {
        // The caption and the strip; the window's own controls come with its own code.
        DialogTemplate frame;
        frame.resourceId = t->resourceId;
        frame.caption = t->caption;
        frame.statusStripId = t->statusStripId;
        const BuiltTemplate built = TemplateBuilder::Build(frame, this);
        strip_ = built.Control(t->statusStripId);
    }
    setMinimumSize(320, 120);
    created_ = true;
    services_.core.status.Register(this);
    services_.windows.Register(this);
}

void CompanionDialog::SetStatusStrip(int bitmapId) {
    // strip_.data() is null when no template was found or the strip widget has been deleted.
    ShowStatusStrip(strip_.data(), bitmapId);
}

}  // namespace tx
