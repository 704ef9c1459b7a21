#pragma once
// Dialog templates as data, the way resource scripts hold them: every control of a dialog with
// its numeric id, kind, text, group box, drop-down entries and, for an up-down button, the edit
// field it is attached to. Item values of the lists are not here; code attaches them at run time.
// One builder (resources/qt/TemplateBuilder) turns a template into widgets.

#include <cstddef>
#include <string>
#include <vector>

namespace tx {

// A control without an id of its own (static texts and group boxes nobody addresses).
inline constexpr int kStaticId = -1;

// Standard ids of the dialog's OK and Cancel buttons; Cancel is also the menu's "E&xit".
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

enum class ControlKind {
    Edit,
    Spin,
    List,  // drop-down list
    Check,
    Radio,
    PushButton,
    Label,
    Group,
    Picture,
    ListBox,
    Progress,
    Tab,
};

// Style bits as a resource script gives them, and layout hints that stand in for its
// coordinates (kSameLine, kSameCell, kStacked).
enum ControlStyle : unsigned {
    kStyleNone = 0,
    kHidden = 1u << 0,
    kDisabled = 1u << 1,
    kReadOnly = 1u << 2,
    kDigitsOnly = 1u << 3,
    kMultiline = 1u << 4,
    kDefaultButton = 1u << 5,
    kSunken = 1u << 6,
    kNarrow = 1u << 7,    // a field for one or two characters
    kSameLine = 1u << 8,  // continues the line of the control before it instead of starting one
    // Shares the layout cell of the control before it, beside it or below it; a field's
    // pieces (a version number split into digits) or the labels along a plot's axis.
    kSameCell = 1u << 9,
    kStacked = 1u << 10,
};

struct ControlTemplate {
    int id = kStaticId;
    ControlKind kind = ControlKind::Label;
    // The control's own text (button, check box, static text, group caption) or, for an edit
    // field, a drop-down list or a list box, the text of the static beside it; may be empty.
    std::string label;
    // Caption of the group box the control sits in; empty at the top level of the dialog. A
    // caption names the nearest group box before the control that carries it.
    std::string group;
    // Drop-down entries in their order.
    std::vector<std::string> entries;
    // For a spin: the edit field it is attached to (always the control just before it).
    int buddyId = kStaticId;
    // For an edit field or a list whose label text is addressed by code: the static's id.
    int labelId = kStaticId;
    // What a screen reader calls a control that has no label of its own on screen.
    std::string accessibleName;
    unsigned style = kStyleNone;
    // The layout column of a control at the top level of the dialog (0 is the leftmost).
    int column = 0;

    bool Has(ControlStyle s) const { return (style & s) != 0; }
    // What the user and a screen reader call the control: the name the template gives it, else
    // its label, else its group's caption; without mnemonic marks, line breaks as spaces.
    std::string ShownName() const;
};

// A template's text as the user reads it: without mnemonic marks, line breaks as spaces.
std::string ShownText(const std::string& text);

struct DialogTemplate {
    int resourceId = 0;
    std::string caption;
    // The online/offline status strip along the bottom edge, kStaticId when the dialog has none.
    int statusStripId = kStaticId;
    // Menu resource of the dialog, 0 for none.
    int menuId = 0;
    std::vector<ControlTemplate> controls;

    bool HasStatusStrip() const { return statusStripId != kStaticId; }
    // The first control with that id, or nullptr.
    const ControlTemplate* Find(int id) const;
    // Index of the group box control index sits in, or -1 at the top level (also when the
    // caption names no group box before it).
    int ParentGroupIndex(std::size_t index) const;
    // The spin attached to edit field editId, or kStaticId.
    int SpinOf(int editId) const;
};

struct MenuItemTemplate {
    int commandId = 0;  // 0 for a popup
    std::string text;
    std::vector<MenuItemTemplate> items;  // the entries of a popup
    // The desktop's usual key for the command ("Ctrl+O"), empty for none.
    std::string shortcut;
    // The command asks for more (a file, an area, an id) before it acts: the menu shows "…"
    // after its text.
    bool asks = false;

    bool IsPopup() const { return !items.empty(); }
};

struct MenuTemplate {
    int resourceId = 0;
    std::vector<MenuItemTemplate> popups;  // the menu bar, left to right
};

// The template of a dialog resource, or nullptr when there is none of that id.
const DialogTemplate* FindDialogTemplate(int resourceId);
// Every dialog resource that has a template, in ascending order.
const std::vector<int>& DialogTemplateIds();

// What the user calls control `ctrlId` of dialog `resourceId` (its ShownName) and the dialog's
// caption, the title of a page; empty texts for a dialog or a control that has no template.
struct ControlLabel {
    std::string label;
    std::string dialog;
};
ControlLabel LabelOfControl(int resourceId, int ctrlId);

// The main dialog's menu (resource 601).
inline constexpr int kMainMenuId = 601;
const MenuTemplate& MainMenuTemplate();
// nullptr for any id but the main menu's.
const MenuTemplate* FindMenuTemplate(int resourceId);

}  // namespace tx
