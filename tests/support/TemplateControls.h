#pragma once
// Scripted controls made from the dialog templates, as the window tool makes its widgets: the
// same ids, kinds, labels, list entries and spin pairing, so that a test of page rules sees the
// lists and fields the pages really hold.

#include <string>

#include "resources/DialogTemplate.h"
#include "support/ScriptedPageControls.h"

namespace txtest {

inline tx::ControlClass ClassOfKind(tx::ControlKind kind) {
    switch (kind) {
        case tx::ControlKind::Edit:
            return tx::ControlClass::Edit;
        case tx::ControlKind::Spin:
            return tx::ControlClass::Spin;
        case tx::ControlKind::List:
            return tx::ControlClass::List;
        case tx::ControlKind::Check:
            return tx::ControlClass::CheckBox;
        case tx::ControlKind::Radio:
            return tx::ControlClass::RadioButton;
        case tx::ControlKind::PushButton:
            return tx::ControlClass::PushButton;
        default:
            return tx::ControlClass::Other;
    }
}

// The controls of a page template; an id an earlier page holds stays the earlier page's.
inline void AddTemplate(ScriptedPageControls& controls, const tx::DialogTemplate& page) {
    for (const tx::ControlTemplate& t : page.controls) {
        if (t.id == tx::kStaticId || controls.Exists(t.id)) {
            continue;
        }
        ScriptedControl& control = controls.Add(t.id, ClassOfKind(t.kind));
        control.enabled = !t.Has(tx::kDisabled);
        control.text = t.kind == tx::ControlKind::Edit ? std::string() : t.label;
        for (const std::string& entry : t.entries) {
            control.entries.emplace_back(entry, 0);
        }
        if (t.kind == tx::ControlKind::Spin) {
            control.editId = t.buddyId;
            controls.At(t.buddyId).spinId = t.id;
        }
    }
}

}  // namespace txtest
