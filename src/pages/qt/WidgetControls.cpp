/*
 * Implements the pages' control interface on Qt widgets, each looked up anew by id through the
 * finder find_. When an id names no widget, or a widget of the wrong class, a method does nothing
 * or returns a neutral value (false, -1, 0, empty). Radio groups are checked by position among
 * sibling buttons. Edit fields and their up-down buttons are linked through the field's "spinId"
 * property and the up-down button's buddy. ShowValue hands every class except radio buttons to the
 * shared ShowControlValue.
 */
#include "pages/qt/WidgetControls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolTip>
#include <QVariant>
#include <algorithm>

#include "pages/qt/ControlAccess.h"
#include "resources/qt/UpDownButton.h"

namespace tx {
namespace {

// Null when the id is unknown or its widget is not a T.
template <typename T>
T* As(const WidgetControls::Finder& find, int ctrlId) {
    return qobject_cast<T*>(find(ctrlId));
}

// Checks the radio button at `position` of the group that starts with `first` (the buttons that
// follow it among its siblings) and unchecks the others.
void CheckRadioInGroup(QRadioButton* first, int position) {
    // A button without a parent forms a group of its own, checked only for position 0.
    QWidget* parent = first->parentWidget();
    if (parent == nullptr) {
        first->setChecked(position == 0);
        return;
    }
    // Direct children in the parent's child order. The group runs from first to the last radio
    // sibling. Example: siblings A, B, C, D, first B, position 1: C is checked, B and D are
    // unchecked, and A is untouched.
    const QList<QRadioButton*> siblings =
        parent->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
    const auto start = std::find(siblings.begin(), siblings.end(), first);
    int index = 0;
    for (auto it = start; it != siblings.end(); ++it, ++index) {
        // A checked auto-exclusive radio button cannot be unchecked with setChecked(false).
        // Exclusivity is therefore turned off around each change and then restored, so a position
        // past the group's end leaves every button unchecked.
        const bool exclusive = (*it)->autoExclusive();
        (*it)->setAutoExclusive(false);
        (*it)->setChecked(index == position);
        (*it)->setAutoExclusive(exclusive);
    }
}

}  // namespace

bool WidgetControls::ShowValue(int ctrlId, int value) {
    // Radio groups are a window-system matter; every other class is shown the pages' way.
    if (auto* radio = As<QRadioButton>(find_, ctrlId)) {
        // setChecked emits no clicked, so the page hears nothing of a value it shows itself.
        CheckRadioInGroup(radio, value);
        return true;
    }
    // The result is ShowControlValue's own.
    return ShowControlValue(*this, ctrlId, value);
}

bool WidgetControls::Exists(int ctrlId) const {
    return find_(ctrlId) != nullptr;
}

ControlClass WidgetControls::ClassOf(int ctrlId) const {
    return tx::ClassOf(find_(ctrlId));
}

void WidgetControls::Enable(int ctrlId, bool enabled) {
    if (QWidget* control = find_(ctrlId)) {
        control->setEnabled(enabled);
    }
}

void WidgetControls::Show(int ctrlId, bool shown) {
    if (QWidget* control = find_(ctrlId)) {
        control->setVisible(shown);
    }
}

// For an unknown id the widget is null, so the text is empty.
std::string WidgetControls::Text(int ctrlId) const {
    return WidgetText(find_(ctrlId)).toStdString();
}

void WidgetControls::SetText(int ctrlId, const std::string& text) {
    SetWidgetText(find_(ctrlId), QString::fromStdString(text));
}

bool WidgetControls::IsChecked(int ctrlId) const {
    const auto* button = As<QAbstractButton>(find_, ctrlId);
    return button != nullptr && button->isChecked();
}

// The blocker stops toggled, which CTabSheetDialog forwards to the page as a click on a check box.
void WidgetControls::SetChecked(int ctrlId, bool checked) {
    if (auto* button = As<QAbstractButton>(find_, ctrlId)) {
        // Showing a value is no user's toggle: the page hears nothing of it.
        const QSignalBlocker quiet(button);
        button->setChecked(checked);
    }
}

int WidgetControls::SpinOf(int editId) const {
    const auto* edit = As<QLineEdit>(find_, editId);
    if (edit == nullptr) {
        return -1;
    }
    // The edit field names its up-down button; -1 when the property is absent or the id is no edit
    // field.
    const QVariant spin = edit->property("spinId");
    return spin.isValid() ? spin.toInt() : -1;
}

int WidgetControls::EditOf(int spinId) const {
    const auto* spin = As<UpDownButton>(find_, spinId);
    // The reverse link runs through the up-down button's buddy widget; -1 without one.
    return spin != nullptr && spin->Buddy() != nullptr ? CtrlIdOf(spin->Buddy()) : -1;
}

bool WidgetControls::SpinRange(int spinId, int& min, int& max) const {
    const auto* spin = As<UpDownButton>(find_, spinId);
    if (spin == nullptr) {
        // On false, min and max keep what the caller passed in.
        return false;
    }
    min = spin->Minimum();
    max = spin->Maximum();
    return true;
}

void WidgetControls::SetSpinRange(int spinId, int min, int max) {
    if (auto* spin = As<UpDownButton>(find_, spinId)) {
        spin->SetRange(min, max);
    }
}

int WidgetControls::SpinPosition(int spinId) const {
    const auto* spin = As<UpDownButton>(find_, spinId);
    // An unknown id reads as position 0, the same as a real position 0.
    return spin != nullptr ? spin->Position() : 0;
}

void WidgetControls::SetSpinPosition(int spinId, int position) {
    if (auto* spin = As<UpDownButton>(find_, spinId)) {
        spin->SetPosition(position);
    }
}

void WidgetControls::ShowRefusedValue(int editId, int min, int max) {
    auto* edit = As<QLineEdit>(find_, editId);
    // A hidden field shows no tip.
    if (edit == nullptr || !edit->isVisible()) {
        return;
    }
    // Example: a field named "Gain" with range 0 to 100 shows "Gain takes values from 0 to 100."
    // just below its lower left corner.
    const QString name = edit->accessibleName();
    const QString text = QStringLiteral("%1 takes values from %2 to %3.")
                             .arg(name.isEmpty() ? QStringLiteral("The field") : name)
                             .arg(min)
                             .arg(max);
    QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), text, edit);
}

int WidgetControls::Count(int listId) const {
    const auto* list = As<QComboBox>(find_, listId);
    return list != nullptr ? list->count() : 0;
}

std::string WidgetControls::Entry(int listId, int index) const {
    const auto* list = As<QComboBox>(find_, listId);
    return list != nullptr ? list->itemText(index).toStdString() : std::string();
}

int WidgetControls::ItemValue(int listId, int index) const {
    return tx::ItemValue(As<QComboBox>(find_, listId), index);
}

void WidgetControls::SetItemValue(int listId, int index, int value) {
    tx::SetItemValue(As<QComboBox>(find_, listId), index, value);
}

void WidgetControls::Clear(int listId) {
    if (auto* list = As<QComboBox>(find_, listId)) {
        list->clear();
    }
}

void WidgetControls::Insert(int listId, int index, const std::string& text, int itemValue) {
    auto* list = As<QComboBox>(find_, listId);
    if (list == nullptr) {
        return;
    }
    // An index below 0 or past the end appends. Example: with 3 entries, index 7 inserts at 3.
    const int at = index < 0 || index > list->count() ? list->count() : index;
    // An entry without an item value carries no data, so that it reads as 0.
    list->insertItem(at, QString::fromStdString(text),
                     itemValue != 0 ? QVariant(itemValue) : QVariant());
}

void WidgetControls::Remove(int listId, int index) {
    if (auto* list = As<QComboBox>(find_, listId)) {
        list->removeItem(index);
    }
}

int WidgetControls::Selection(int listId) const {
    const auto* list = As<QComboBox>(find_, listId);
    // -1 both for an unknown list and for a list with nothing selected.
    return list != nullptr ? list->currentIndex() : -1;
}

void WidgetControls::Select(int listId, int index) {
    if (auto* list = As<QComboBox>(find_, listId)) {
        // An out-of-range index clears the selection rather than keeping the old one. The page
        // listens only to activated, which this call does not emit.
        list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
    }
}

}  // namespace tx
