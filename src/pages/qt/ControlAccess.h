#pragma once
// Small questions asked of page widgets: which class a widget is, its control id, its text, and
// the item value an entry of a drop-down list carries.

#include "pages/ControlEvent.h"

class QComboBox;
class QString;
class QWidget;

namespace tx {

ControlClass ClassOf(const QWidget* widget);
// The control id the template gave the widget, or -1.
int CtrlIdOf(const QWidget* widget);

// The text a display shows: edit fields, static texts, buttons and group boxes.
void SetWidgetText(QWidget* widget, const QString& text);
QString WidgetText(const QWidget* widget);

// The number sent for an entry: its item value, 0 when it carries none.
int ItemValue(const QComboBox* combo, int index);
void SetItemValue(QComboBox* combo, int index, int value);

}  // namespace tx
