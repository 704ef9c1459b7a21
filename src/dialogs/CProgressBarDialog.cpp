/*
 * Runs one frameless progress window at a time. Open tears down any earlier window, disables the
 * owner's top-level window, builds the bar and label from a dialog template and shows them without
 * taking activation. SetPos moves the bar and reports each position through positionSet. Close
 * fills the bar, holds it for a second on the injected clock, gives activation back to the owner
 * and calls Destroy, which deletes the window and enables the owner again. The widget pointers are
 * QPointers, so a window deleted by Qt reads as null instead of dangling.
 */
#include "dialogs/CProgressBarDialog.h"

#include <QDialog>
#include <QLabel>
#include <QProgressBar>

#include "platform/Clock.h"
#include "resources/DialogTemplate.h"
#include "resources/qt/TemplateBuilder.h"

namespace tx {
namespace {
constexpr int kTemplateId = 105;
constexpr int kBarId = 1017;
constexpr int kTextId = 1019;
constexpr std::uint32_t kFullBarPauseMs = 1000;
}  // namespace

CProgressBarDialog::CProgressBarDialog(Clock& clock) : clock_(clock) {}

CProgressBarDialog::~CProgressBarDialog() {
    Destroy();
}

void CProgressBarDialog::Open(QWidget* owner, const QString& message) {
    Destroy();
    // The top-level window is what gets disabled, so every control in it is blocked, not only the
    // widget passed in.
    owner_ = owner != nullptr ? owner->window() : nullptr;
    if (owner_ != nullptr && owner_->isEnabled()) {
        owner_->setEnabled(false);
    }
    window_ = new QDialog(owner_.data(), Qt::Dialog | Qt::FramelessWindowHint);
    // The window is never deleted by closing it; a close only hides it, which IsOpen then reports
    // as not open, and the deletion waits for Destroy.
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
    // The bar only informs; taking the activation would make the focused field of the owner
    // lose the focus, which commits it.
    window_->setAttribute(Qt::WA_ShowWithoutActivating, true);
    // Without the template the window still shows but stays empty; bar_ and text_ stay null,
    // SetPos and SetMessage skip the widgets, and Position returns -1.
    if (const DialogTemplate* t = FindDialogTemplate(kTemplateId)) {
        const BuiltTemplate built = TemplateBuilder::Build(*t, window_);
        bar_ = qobject_cast<QProgressBar*>(built.Control(kBarId));
        text_ = qobject_cast<QLabel*>(built.Control(kTextId));
    }
    if (bar_ != nullptr) {
        bar_->setRange(0, 100);
        bar_->setValue(0);
    }
    window_->setMinimumWidth(320);
    window_->show();
    // The text is kept in message_ even when there is no label, so Message always returns the last
    // text set.
    SetMessage(message);
}

void CProgressBarDialog::SetMessage(const QString& text) {
    message_ = text;
    if (text_ != nullptr) {
        text_->setText(text);
    }
}

void CProgressBarDialog::SetPos(int position) {
    // Positions set before Open or after the window is gone are dropped and not signalled.
    if (!IsOpen()) {
        return;
    }
    if (bar_ != nullptr) {
        bar_->setValue(position);
    }
    emit positionSet(position);
}

void CProgressBarDialog::Close() {
    if (!IsOpen()) {
        return;
    }
    SetPos(100);
    // repaint paints at once, so the full bar is on screen during the pause instead of waiting for
    // the event loop.
    window_->repaint();
    clock_.SleepMs(kFullBarPauseMs);
    if (owner_ != nullptr) {
        owner_->activateWindow();
    }
    Destroy();
}

// Called from Open, Close and the destructor; every step checks for null, so with nothing open it
// changes nothing.
void CProgressBarDialog::Destroy() {
    if (window_ != nullptr) {
        delete window_.data();
    }
    window_ = nullptr;
    bar_ = nullptr;
    text_ = nullptr;
    if (owner_ != nullptr) {
        owner_->setEnabled(true);
    }
    owner_ = nullptr;
}

bool CProgressBarDialog::IsOpen() const {
    // A window hidden by other means counts as closed, even though the object lives on until
    // Destroy.
    return window_ != nullptr && window_->isVisible();
}

QWidget* CProgressBarDialog::Window() const {
    return window_.data();
}

int CProgressBarDialog::Position() const {
    return bar_ != nullptr ? bar_->value() : -1;
}

QString CProgressBarDialog::Message() const {
    return message_;
}

}  // namespace tx
