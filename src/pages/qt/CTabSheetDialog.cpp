#include "pages/qt/CTabSheetDialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>

#include "pages/qt/ControlAccess.h"
#include "resources/DialogTemplate.h"
#include "resources/qt/UpDownButton.h"

namespace tx {

CTabSheetDialog::CTabSheetDialog(int templateId_, const QString& title_, int factoryOnly_,
                                 ControlMessageSink* owner_)
    : templateId(templateId_), title(title_), factoryOnly(factoryOnly_), owner(owner_) {}

CTabSheetDialog::~CTabSheetDialog() = default;

namespace {

// Asks for the whole page, so that the window opens as large as its pages where the screen has
// room; the window's minimum stays small, and the page scrolls in a smaller one.
class PageScrollArea final : public QScrollArea {
  public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override {
        const int frame = 2 * frameWidth();
        return widget() != nullptr ? widget()->sizeHint() + QSize(frame, frame)
                                   : QScrollArea::sizeHint();
    }
};

}  // namespace

bool CTabSheetDialog::Create(QWidget* parent) {
    setParent(parent);
    hide();
    const DialogTemplate* t = FindDialogTemplate(templateId);
    if (t == nullptr) {
        return false;
    }
    built_ = TemplateBuilder::Build(*t, this);
    scroll_ = new PageScrollArea(parent);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setWidget(this);
    scroll_->hide();
    hide();
    // The page's own title is its tab's text, not a window caption.
    setWindowTitle(title);
    created_ = true;
    OnInitDialog();
    return true;
}

void CTabSheetDialog::OnInitDialog() {
    // Until the first connection the lists show no selection, as a fresh drop-down list does.
    for (const auto& [id, widget] : built_.controls) {
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            combo->setCurrentIndex(-1);
        }
    }
    ConnectControls();
}

QWidget* CTabSheetDialog::TabWidget() {
    return scroll_ != nullptr ? static_cast<QWidget*>(scroll_.data()) : this;
}

QWidget* CTabSheetDialog::Control(int id) const {
    return created_ ? built_.Control(id) : nullptr;
}

void CTabSheetDialog::ConnectControls() {
    for (const auto& [id, widget] : built_.controls) {
        QWidget* w = widget;
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            edit->installEventFilter(this);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // Only a choice made by the user counts, as with the list's own notification.
            connect(combo, &QComboBox::activated, this,
                    [this, w](int) { Forward(NotifyCode::SelectionChanged, w); });
        } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
            // Any toggle acts as a click: the mouse, the keyboard, a screen reader's action or
            // another program's call. Values the tool shows itself come with signals blocked.
            connect(box, &QCheckBox::toggled, this,
                    [this, w](bool) { Forward(NotifyCode::Clicked, w); });
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            connect(button, &QAbstractButton::clicked, this,
                    [this, w](bool) { Forward(NotifyCode::Clicked, w); });
        } else if (auto* spin = qobject_cast<UpDownButton*>(w)) {
            connect(spin, &UpDownButton::stepped, this,
                    [this, w](int delta) { Forward(NotifyCode::SpinDelta, w, delta); });
        }
    }
}

bool CTabSheetDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        // A context menu of the field itself does not take the focus away from it.
        if (edit != nullptr && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            Forward(NotifyCode::FocusLost, edit);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CTabSheetDialog::Forward(NotifyCode code, QWidget* sender, int delta) {
    if (owner == nullptr) {
        return;
    }
    ControlMessage message;
    message.code = code;
    message.ctrlId = CtrlIdOf(sender);
    message.senderClass = ClassOf(sender);
    message.delta = delta;
    if (auto* spin = qobject_cast<UpDownButton*>(sender)) {
        message.spinPosition = spin->Position();
    }
    owner->HandleControlMessage(message);
}

}  // namespace tx
