#include "pages/qt/ControlAccess.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVariant>
#include <climits>

#include "resources/qt/UpDownButton.h"

namespace tx {

ControlClass ClassOf(const QWidget* widget) {
    if (widget == nullptr) {
        return ControlClass::Other;
    }
    if (qobject_cast<const QLineEdit*>(widget) != nullptr) {
        return ControlClass::Edit;
    }
    if (qobject_cast<const UpDownButton*>(widget) != nullptr) {
        return ControlClass::Spin;
    }
    if (qobject_cast<const QComboBox*>(widget) != nullptr) {
        return ControlClass::List;
    }
    if (qobject_cast<const QPushButton*>(widget) != nullptr) {
        return ControlClass::PushButton;
    }
    if (qobject_cast<const QCheckBox*>(widget) != nullptr) {
        return ControlClass::CheckBox;
    }
    if (qobject_cast<const QRadioButton*>(widget) != nullptr) {
        return ControlClass::RadioButton;
    }
    return ControlClass::Other;
}

int CtrlIdOf(const QWidget* widget) {
    if (widget == nullptr) {
        return -1;
    }
    const QVariant id = widget->property("ctrlId");
    return id.isValid() ? id.toInt() : -1;
}

void SetWidgetText(QWidget* widget, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(text);
    }
}

QString WidgetText(const QWidget* widget) {
    if (auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        return edit->text();
    }
    if (auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text();
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    if (auto* group = qobject_cast<const QGroupBox*>(widget)) {
        return group->title();
    }
    if (auto* combo = qobject_cast<const QComboBox*>(widget)) {
        return combo->currentText();
    }
    return {};
}

bool ParseWholeInt(const QString& text, int& value) {
    if (text.isEmpty()) {
        value = 0;
        return true;
    }
    int pos = 0;
    bool negative = false;
    if (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+')) {
        negative = text[0] == QLatin1Char('-');
        pos = 1;
    }
    if (pos >= text.size()) {
        return false;
    }
    long long magnitude = 0;
    for (; pos < text.size(); ++pos) {
        const QChar c = text[pos];
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
        magnitude = magnitude * 10 + (c.unicode() - '0');
        if (magnitude > static_cast<long long>(INT_MAX) + 1) {
            return false;
        }
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT_MAX || signedValue < INT_MIN) {
        return false;
    }
    value = static_cast<int>(signedValue);
    return true;
}

int LeadingInt(const QString& text) {
    int pos = 0;
    while (pos < text.size() && text[pos].isSpace()) {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == QLatin1Char('-') || text[pos] == QLatin1Char('+'))) {
        negative = text[pos] == QLatin1Char('-');
        ++pos;
    }
    long long magnitude = 0;
    for (; pos < text.size(); ++pos) {
        const QChar c = text[pos];
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            break;
        }
        // Saturate like the C library's conversion rather than wrap.
        if (magnitude <= static_cast<long long>(INT_MAX) + 1) {
            magnitude = magnitude * 10 + (c.unicode() - '0');
        }
    }
    long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT_MAX) {
        signedValue = INT_MAX;
    } else if (signedValue < INT_MIN) {
        signedValue = INT_MIN;
    }
    return static_cast<int>(signedValue);
}

int ItemValue(const QComboBox* combo, int index) {
    if (combo == nullptr || index < 0 || index >= combo->count()) {
        return 0;
    }
    const QVariant data = combo->itemData(index);
    return data.isValid() ? data.toInt() : 0;
}

void SetItemValue(QComboBox* combo, int index, int value) {
    if (combo != nullptr && index >= 0 && index < combo->count()) {
        combo->setItemData(index, value);
    }
}

int FindItemValue(const QComboBox* combo, int value) {
    if (combo == nullptr) {
        return -1;
    }
    for (int i = 0; i < combo->count(); ++i) {
        if (ItemValue(combo, i) == value) {
            return i;
        }
    }
    return -1;
}

int FindEntryPrefix(const QComboBox* combo, const QString& text) {
    if (combo == nullptr) {
        return -1;
    }
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).startsWith(text, Qt::CaseInsensitive)) {
            return i;
        }
    }
    return -1;
}

int FindEntryExact(const QComboBox* combo, const QString& text) {
    if (combo == nullptr) {
        return -1;
    }
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) == text) {
            return i;
        }
    }
    return -1;
}

}  // namespace tx
