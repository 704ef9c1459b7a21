/*
 * Runs one progress window at a time. Open builds a frameless dialog from the progress template,
 * disables the owner's top-level window and adds the Cancel button. SetPos moves the bar and emits
 * positionSet. Close shows 100, re-enables the owner at once and marks closing_, so IsOpen turns
 * false while the full bar stays visible. A timer tied to the window then calls Destroy, the
 * single teardown also used by Open and the destructor.
 */
#include "ui/qt/CProgressBarDialog.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "resources/DialogTemplate.h"
#include "resources/ProgressControls.h"
#include "resources/qt/TemplateBuilder.h"

namespace tx {
namespace {
constexpr int kTemplateId = progress::kDialog;
}  // namespace

CProgressBarDialog::CProgressBarDialog() = default;

CProgressBarDialog::~CProgressBarDialog() {
    Destroy();
}

void CProgressBarDialog::Open(QWidget* owner, const QString& message) {
    // A window still showing its full bar is destroyed first and its owner re-enabled.
    Destroy();
    cancelRequested_ = false;
    // The owner's top-level window is taken, so the whole window is disabled, not only the widget
    // passed in.
    owner_ = owner != nullptr ? owner->window() : nullptr;
    if (owner_ != nullptr && owner_->isEnabled()) {
        owner_->setEnabled(false);
    }
    window_ = new QDialog(owner_.data(), Qt::Dialog | Qt::FramelessWindowHint);
    // The window is deleted only by Destroy, never by a close.
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
    // The bar only informs; taking the activation would make the focused field of the owner
    // lose the focus, which commits it.
    window_->setAttribute(Qt::WA_ShowWithoutActivating, true);
    // Without the template, bar_ and text_ stay null: SetPos only emits, SetMessage only records,
    // and Position reports -1.
    if (const DialogTemplate* t = FindDialogTemplate(kTemplateId)) {
        const BuiltTemplate built = TemplateBuilder::Build(*t, window_);
        bar_ = qobject_cast<QProgressBar*>(built.Control(progress::kBar));
        text_ = qobject_cast<QLabel*>(built.Control(progress::kText));
    }
    if (bar_ != nullptr) {
        bar_->setRange(0, 100);
        bar_->setValue(0);
    }
    // The one way to stop a long transfer; it acts between two exchanges.
    cancel_ = new QPushButton(QStringLiteral("Cancel"), window_);
    cancel_->setAccessibleName(QStringLiteral("Cancel"));
    connect(cancel_.data(), &QPushButton::clicked, this, [this] {
        cancelRequested_ = true;
        if (cancel_ != nullptr) {
            cancel_->setEnabled(false);
        }
    });
    // The button sits in a right-aligned row under a box layout; any other layout takes it
    // directly and the unused row is deleted. A window with no layout keeps it as a bare child.
    if (QLayout* layout = window_->layout()) {
        auto* row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(cancel_);
        if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
            box->addLayout(row);
        } else {
            layout->addWidget(cancel_);
            delete row;
        }
    }
    window_->setMinimumWidth(320);
    // A window of a disabled owner would be disabled with it; the button must stay usable.
    window_->setEnabled(true);
    window_->show();
    SetMessage(message);
}

void CProgressBarDialog::SetMessage(const QString& text) {
    message_ = text;
    if (text_ != nullptr) {
        text_->setText(text);
    }
}

// Nothing is shown or emitted once Close has started or after the window went.
void CProgressBarDialog::SetPos(int position) {
    if (!IsOpen()) {
        return;
    }
    if (bar_ != nullptr) {
        bar_->setValue(position);
    }
    emit positionSet(position);
}

// The destroy timer's context is the window, so if Open destroys that window early the timer is
// dropped and cannot destroy the next one.
void CProgressBarDialog::Close() {
    if (!IsOpen()) {
        return;
    }
    // Must come before closing_ is set, since IsOpen, and with it SetPos, turns false after.
    SetPos(100);
    closing_ = true;
    cancelRequested_ = false;
    if (cancel_ != nullptr) {
        cancel_->setEnabled(false);
    }
    // Kept before ReleaseOwner clears owner_, so the owner can still be activated.
    QWidget* owner = owner_.data();
    ReleaseOwner();
    if (owner != nullptr) {
        owner->activateWindow();
    }
    // The full bar stays a moment without holding anyone up.
    QTimer::singleShot(kFullBarMs, window_.data(), [this] { Destroy(); });
}

void CProgressBarDialog::ReleaseOwner() {
    if (owner_ != nullptr) {
        owner_->setEnabled(true);
    }
    owner_ = nullptr;
}

// Deleting the window also deletes the bar, label and button inside it. closing_ is cleared here
// so the next Open's window counts as open.
void CProgressBarDialog::Destroy() {
    if (window_ != nullptr) {
        delete window_.data();
    }
    window_ = nullptr;
    bar_ = nullptr;
    text_ = nullptr;
    cancel_ = nullptr;
    closing_ = false;
    ReleaseOwner();
}

bool CProgressBarDialog::IsOpen() const {
    // False during the full-bar moment, although the window is still visible.
    return window_ != nullptr && window_->isVisible() && !closing_;
}

QWidget* CProgressBarDialog::Window() const {
    return window_.data();
}

QPushButton* CProgressBarDialog::CancelButton() const {
    return cancel_.data();
}

int CProgressBarDialog::Position() const {
    return bar_ != nullptr ? bar_->value() : -1;
}

QString CProgressBarDialog::Message() const {
    return message_;
}

}  // namespace tx
