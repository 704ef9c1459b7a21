#pragma once
// Small questions asked of page controls by id-independent code: which class a widget is, how
// its text reads as a number, and which entry of a drop-down list carries an item value.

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

// The whole text is an optionally signed decimal integer that fits 32 bits; an empty text
// counts as 0.
bool ParseWholeInt(const QString& text, int& value);
// Leading blanks and a sign allowed; stops at the first other character; no digits give 0.
int LeadingInt(const QString& text);

// The number sent for an entry: its item value, 0 when it carries none.
int ItemValue(const QComboBox* combo, int index);
void SetItemValue(QComboBox* combo, int index, int value);
// The first entry whose item value is `value`, or -1.
int FindItemValue(const QComboBox* combo, int value);
// The first entry that begins with `text`, ignoring case, or -1.
int FindEntryPrefix(const QComboBox* combo, const QString& text);
// The first entry equal to `text`, or -1.
int FindEntryExact(const QComboBox* combo, const QString& text);

}  // namespace tx
