/*
 * Maps resource ids to built dialog and menu templates and answers queries about their controls.
 * FindDialogTemplate runs every builder listed in Makers once, on first use, into a
 * function-static map that is never changed afterwards, so the pointers it returns stay valid for
 * the run. LabelOfControl joins that lookup with Find and ShownName.
 */
#include "resources/DialogTemplate.h"

#include <map>

#include "model/FactoryAControls.h"
#include "model/UserAControls.h"
#include "model/UserBControls.h"
#include "model/UserCControls.h"
#include "model/UserDControls.h"
#include "model/UserEControls.h"
#include "resources/AboutControls.h"
#include "resources/CameraIdControls.h"
#include "resources/CommunicationControls.h"
#include "resources/DialogTables.h"
#include "resources/FlashAreaControls.h"
#include "resources/LutEditorControls.h"
#include "resources/MainDialogControls.h"
#include "resources/ProgressControls.h"
#include "resources/TerminalControls.h"
#include "resources/UserIdControls.h"

namespace tx {

// Prefers the accessible name, then the label, then the enclosing group's caption, so an
// unlabelled edit in the group Alc Reference is named Alc Reference.
std::string ControlTemplate::ShownName() const {
    return ShownText(!accessibleName.empty() ? accessibleName : !label.empty() ? label : group);
}

// "&Save" gives Save and "A&&B" gives A&B. A run of line breaks, tabs or spaces becomes one space.
// Leading and trailing runs are dropped, because a pending space is only written before a later
// character.
std::string ShownText(const std::string& text) {
    std::string name;
    bool space = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '&') {
            // "&&" is an ampersand; a single one marks the mnemonic letter.
            if (i + 1 >= text.size() || text[i + 1] != '&') {
                continue;
            }
            ++i;
        }
        if (c == '\n' || c == '\r' || c == '\t' || c == ' ') {
            space = !name.empty();
            continue;
        }
        if (space) {
            name += ' ';
            space = false;
        }
        name += c;
    }
    return name;
}

// Returns the first control with the id, so when one template holds duplicate ids the earlier
// control wins.
const ControlTemplate* DialogTemplate::Find(int id) const {
    for (const ControlTemplate& c : controls) {
        if (c.id == id) {
            return &c;
        }
    }
    return nullptr;
}

// Walks back from the control to the nearest group whose caption equals its group name. Gives -1
// when the index is out of range, when the control has no group, or when no group matches.
int DialogTemplate::ParentGroupIndex(std::size_t index) const {
    if (index >= controls.size() || controls[index].group.empty()) {
        return -1;
    }
    const std::string& caption = controls[index].group;
    // The post-decrement starts the walk at index - 1 and runs no iteration at all for index 0.
    for (std::size_t i = index; i-- > 0;) {
        if (controls[i].kind == ControlKind::Group && controls[i].label == caption) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// kStaticId means that no spin names this edit as its buddy.
int DialogTemplate::SpinOf(int editId) const {
    for (const ControlTemplate& c : controls) {
        if (c.kind == ControlKind::Spin && c.buddyId == editId) {
            return c.id;
        }
    }
    return kStaticId;
}

namespace {

using Maker = DialogTemplate (*)();

const std::map<int, Maker>& Makers() {
    static const std::map<int, Maker> makers = {
        {about::kDialog, tables::Dialog100},         {cameraId::kDialog, tables::Dialog101},
        {communication::kDialog, tables::Dialog102}, {mainDialog::kDialog, tables::Dialog103},
        {lutEditor::kDialog, tables::Dialog104},     {progress::kDialog, tables::Dialog105},
        {flashArea::kDialog, tables::Dialog106},     {terminal::kDialog, tables::Dialog117},
        {userId::kDialog, tables::Dialog118},        {userA::kPage, tables::UserATemplate},
        {userB::kPage, tables::UserBTemplate},       {userC::kPage, tables::UserCTemplate},
        {userD::kPage, tables::UserDTemplate},       {userE::kPage, tables::UserETemplate},
        {factoryA::kPage, tables::FactoryATemplate},
    };
    return makers;
}

}  // namespace

const DialogTemplate* FindDialogTemplate(int resourceId) {
    // Built once, on first use, and kept for the whole run like loaded resources.
    static const std::map<int, DialogTemplate> templates = [] {
        std::map<int, DialogTemplate> all;
        for (const auto& [id, make] : Makers()) {
            all.emplace(id, make());
        }
        return all;
    }();
    auto it = templates.find(resourceId);
    return it == templates.end() ? nullptr : &it->second;
}

// An unknown dialog gives an empty result, while an unknown control still gets the dialog's
// caption.
ControlLabel LabelOfControl(int resourceId, int ctrlId) {
    const DialogTemplate* dialog = FindDialogTemplate(resourceId);
    if (dialog == nullptr) {
        return {};
    }
    const ControlTemplate* control = dialog->Find(ctrlId);
    return {control != nullptr ? control->ShownName() : std::string(), dialog->caption};
}

// The ids come in ascending order, since std::map iterates its keys sorted.
const std::vector<int>& DialogTemplateIds() {
    static const std::vector<int> ids = [] {
        std::vector<int> all;
        for (const auto& entry : Makers()) {
            all.push_back(entry.first);
        }
        return all;
    }();
    return ids;
}

const MenuTemplate& MainMenuTemplate() {
    static const MenuTemplate menu = tables::Menu601();
    return menu;
}

const MenuTemplate* FindMenuTemplate(int resourceId) {
    return resourceId == kMainMenuId ? &MainMenuTemplate() : nullptr;
}

}  // namespace tx
