/*
 * Translates between page widgets and the neutral control vocabulary: a class tag, the control id
 * kept in the widget's "ctrlId" property, the text a widget shows, and the integer data of
 * drop-down entries. Each function tests the widget with qobject_cast in a fixed order and falls
 * back to a neutral result (Other, -1, empty text, 0, or no change) for a null or unmatched
 * widget. Callers can therefore pass the result of an id lookup straight in without checking it
 * first.
 */
#include "pages/qt/ControlAccess.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVariant>

#include "resources/qt/UpDownButton.h"

namespace tx {

// A null widget, or one of none of these classes, is Other.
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
    // The id is a dynamic property set when the template was built; a widget without it reads as
    // -1, as a null widget does.
    const QVariant id = widget->property("ctrlId");
    return id.isValid() ? id.toInt() : -1;
}

// Check boxes and radio buttons are QAbstractButtons, so their label is set. Drop-down lists, null
// and any other class are left unchanged.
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
    // Drop-down lists can be read but not written here: they give the current entry's text, which
    // is empty while nothing is selected (index -1).
    if (auto* combo = qobject_cast<const QComboBox*>(widget)) {
        return combo->currentText();
    }
    return {};
}

// A null list, an index outside 0 to count-1, an entry without data, or data that does not convert
// to int all read as 0.
int ItemValue(const QComboBox* combo, int index) {
    if (combo == nullptr || index < 0 || index >= combo->count()) {
        return 0;
    }
    const QVariant data = combo->itemData(index);
    return data.isValid() ? data.toInt() : 0;
}

// An out-of-range index or a null list is ignored without effect.
void SetItemValue(QComboBox* combo, int index, int value) {
    if (combo != nullptr && index >= 0 && index < combo->count()) {
        combo->setItemData(index, value);
    }
}

}  // namespace tx
