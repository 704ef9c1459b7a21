#pragma once
// Turns a dialog template into widgets: group boxes in columns, each field with its label
// directly beside it and its up-down button right after it. Knows nothing of what the controls
// do; every widget carries its control id in the property "ctrlId".

#include <map>

#include "resources/DialogTemplate.h"

class QAction;
class QString;
class QMenuBar;
class QWidget;

namespace tx {

struct BuiltTemplate {
    // The widget of each control id; where an id stands twice in a template, the first.
    std::map<int, QWidget*> controls;
    // The up-down button of each edit field that has one: edit id -> spin id.
    std::map<int, int> spinOfEdit;
    // The dialog's menu bar and its commands by command id, when the template names a menu.
    QMenuBar* menuBar = nullptr;
    std::map<int, QAction*> commands;

    QWidget* Control(int id) const;
    int SpinOf(int editId) const;  // kStaticId when the field has none
};

// The object name a built control carries, for lookups by name (findChild, accessibility tools).
QString ControlObjectName(int id);

class TemplateBuilder {
  public:
    // Builds the template's controls inside host. A host without a layout gets one; otherwise
    // the controls go into a new widget added to the host's layout. Sets the host's window title
    // to the caption.
    static BuiltTemplate Build(const DialogTemplate& t, QWidget* host);

    // Fills bar with the menu's popups; returns the actions by command id (property "cmdId").
    static std::map<int, QAction*> BuildMenu(const MenuTemplate& m, QMenuBar* bar);
};

}  // namespace tx
