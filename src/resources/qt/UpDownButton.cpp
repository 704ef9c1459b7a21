#include "resources/qt/UpDownButton.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace tx {

namespace {

QToolButton* MakeArrow(Qt::ArrowType arrow, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setArrowType(arrow);
    b->setFixedSize(16, 11);
    b->setFocusPolicy(Qt::NoFocus);
    // A held arrow keeps stepping, one step per repeat, as the platform's up-down controls do.
    b->setAutoRepeat(true);
    return b;
}

}  // namespace

UpDownButton::UpDownButton(QWidget* parent)
    : QWidget(parent), up_(MakeArrow(Qt::UpArrow, this)), down_(MakeArrow(Qt::DownArrow, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(up_, &QToolButton::clicked, this, [this] { emit stepped(+1); });
    connect(down_, &QToolButton::clicked, this, [this] { emit stepped(-1); });
}

void UpDownButton::SetBuddy(QLineEdit* buddy) {
    if (buddy_ != nullptr) {
        buddy_->removeEventFilter(this);
    }
    buddy_ = buddy;
    buddyObject_ = buddy;
    if (buddy_ != nullptr) {
        buddy_->installEventFilter(this);
        buddy_->setToolTip(RangeText());
    }
}

QLineEdit* UpDownButton::Buddy() const {
    return buddy_.data();
}

void UpDownButton::SetFieldName(const QString& name) {
    setAccessibleName(name);
    up_->setAccessibleName(name + QStringLiteral(", increase"));
    down_->setAccessibleName(name + QStringLiteral(", decrease"));
}

void UpDownButton::SetRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
    // The field says what it takes, before anyone types a value it refuses.
    const QString range = RangeText();
    setToolTip(range);
    if (buddy_ != nullptr) {
        buddy_->setToolTip(range);
    }
}

QString UpDownButton::RangeText() const {
    return QStringLiteral("From %1 to %2").arg(minimum_).arg(maximum_);
}

bool UpDownButton::eventFilter(QObject* watched, QEvent* event) {
    // Compared as a plain object: while the field is being destroyed it is no field any more.
    if (watched == buddyObject_ && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            emit stepped(key == Qt::Key_Up ? +1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tx
