/*
 * Keeps each control as a ScriptedControl in a map keyed by id and answers the page-control calls
 * from that map. Readers go through Find and give a neutral value (Other, false, empty text, 0 or
 * -1) for an id that was never added. Writers go through With and do nothing then, so a rule may
 * touch controls the test left out. A list's text is the entry at its selection, and Insert,
 * Remove and Select keep that selection on the same entry or at -1.
 */
#pragma once
// Page controls held in memory, for testing page rules without widgets. A test adds the
// controls a rule touches; everything else reads as absent.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "pages/PageControls.h"

namespace txtest {

// Which fields count depends on kind: SpinOf reads spinId only of an Edit, EditOf and SpinRange
// read a Spin only, and Text reads entries and selection only of a List.
struct ScriptedControl {
    tx::ControlClass kind = tx::ControlClass::Other;
    bool enabled = true;
    bool shown = true;
    bool checked = false;
    std::string text;
    int spinId = -1;  // an edit field's spin
    int editId = -1;  // a spin's edit field
    int min = 0;
    int max = 100;
    int position = 0;
    std::vector<std::pair<std::string, int>> entries;  // text, item value
    // -1 is no selection, for which Text gives an empty string.
    int selection = -1;
};

class ScriptedPageControls final : public tx::PageControls {
  public:
    using Entries = std::vector<std::pair<std::string, int>>;

    // A new id starts from the defaults; an id already added keeps every field but its kind, so
    // adding twice does not reset a control.
    ScriptedControl& Add(int id, tx::ControlClass kind) {
        ScriptedControl& control = controls[id];
        control.kind = kind;
        return control;
    }
    // An edit field with its spin button and the spin's range.
    void AddEdit(int editId, int spinId, int min, int max) {
        // The pairing goes both ways, edit to spin through spinId and spin to edit through editId,
        // which SpinOf and EditOf follow.
        Add(editId, tx::ControlClass::Edit).spinId = spinId;
        ScriptedControl& spin = Add(spinId, tx::ControlClass::Spin);
        spin.editId = editId;
        spin.min = min;
        spin.max = max;
    }
    // A list with entries and their item values (0 for none).
    void AddList(int id, const Entries& entries) {
        Add(id, tx::ControlClass::List).entries = entries;
    }
    // A list of plain entries.
    void AddList(int id, const std::vector<std::string>& texts) {
        Entries entries;
        for (const std::string& text : texts) {
            entries.emplace_back(text, 0);
        }
        AddList(id, entries);
    }

    // Unlike the lookups below, this throws std::out_of_range for an id never added.
    ScriptedControl& At(int id) { return controls.at(id); }

    bool Exists(int id) const override { return controls.count(id) != 0; }
    tx::ControlClass ClassOf(int id) const override {
        const ScriptedControl* c = Find(id);
        return c != nullptr ? c->kind : tx::ControlClass::Other;
    }
    void Enable(int id, bool enabled) override {
        With(id, [&](ScriptedControl& c) { c.enabled = enabled; });
    }
    // Not part of the page-control interface; a test reads it to see what a rule did, and an
    // absent control reads as disabled.
    bool IsEnabled(int id) const { return Find(id) != nullptr && Find(id)->enabled; }
    void Show(int id, bool shown) override {
        With(id, [&](ScriptedControl& c) { c.shown = shown; });
    }
    bool IsShown(int id) const { return Find(id) != nullptr && Find(id)->shown; }
    std::string Text(int id) const override {
        const ScriptedControl* c = Find(id);
        if (c == nullptr) {
            return {};
        }
        if (c->kind == tx::ControlClass::List) {
            return c->selection >= 0 ? c->entries[static_cast<std::size_t>(c->selection)].first
                                     : std::string();
        }
        return c->text;
    }
    void SetText(int id, const std::string& text) override {
        With(id, [&](ScriptedControl& c) { c.text = text; });
    }
    bool IsChecked(int id) const override { return Find(id) != nullptr && Find(id)->checked; }
    void SetChecked(int id, bool checked) override {
        With(id, [&](ScriptedControl& c) { c.checked = checked; });
    }
    // Gives -1 for an absent id or a control that is not an Edit, whatever its spinId holds.
    int SpinOf(int editId) const override {
        const ScriptedControl* c = Find(editId);
        return c != nullptr && c->kind == tx::ControlClass::Edit ? c->spinId : -1;
    }
    int EditOf(int spinId) const override {
        const ScriptedControl* c = Find(spinId);
        return c != nullptr && c->kind == tx::ControlClass::Spin ? c->editId : -1;
    }
    // On false, min and max are left as the caller had them.
    bool SpinRange(int spinId, int& min, int& max) const override {
        const ScriptedControl* c = Find(spinId);
        if (c == nullptr || c->kind != tx::ControlClass::Spin) {
            return false;
        }
        min = c->min;
        max = c->max;
        return true;
    }
    void SetSpinRange(int spinId, int min, int max) override {
        With(spinId, [&](ScriptedControl& c) {
            c.min = min;
            c.max = max;
        });
    }
    // No kind check: any added control gives its position.
    int SpinPosition(int spinId) const override {
        const ScriptedControl* c = Find(spinId);
        return c != nullptr ? c->position : 0;
    }
    void SetSpinPosition(int spinId, int position) override {
        With(spinId, [&](ScriptedControl& c) { c.position = position; });
    }
    int Count(int id) const override {
        const ScriptedControl* c = Find(id);
        return c != nullptr ? static_cast<int>(c->entries.size()) : 0;
    }
    // An index outside the entries gives an empty string instead of throwing.
    std::string Entry(int id, int index) const override {
        const ScriptedControl* c = Find(id);
        return c != nullptr && index >= 0 && index < Count(id)
                   ? c->entries[static_cast<std::size_t>(index)].first
                   : std::string();
    }
    int ItemValue(int id, int index) const override {
        const ScriptedControl* c = Find(id);
        return c != nullptr && index >= 0 && index < Count(id)
                   ? c->entries[static_cast<std::size_t>(index)].second
                   : 0;
    }
    void SetItemValue(int id, int index, int value) override {
        // Count is 0 for an absent id, so this check also keeps controls[id] from adding a
        // control.
        if (index >= 0 && index < Count(id)) {
            controls[id].entries[static_cast<std::size_t>(index)].second = value;
        }
    }
    void Clear(int id) override {
        With(id, [](ScriptedControl& c) {
            c.entries.clear();
            c.selection = -1;
        });
    }
    void Insert(int id, int index, const std::string& text, int itemValue) override {
        With(id, [&](ScriptedControl& c) {
            const int count = static_cast<int>(c.entries.size());
            // A negative or too large index appends: with 3 entries, index -1 or 7 inserts at 3.
            const int at = index < 0 || index > count ? count : index;
            c.entries.insert(c.entries.begin() + at, {text, itemValue});
            // A selection at or after the insertion point moves on by one to keep naming the same
            // entry: selection 2, insert at 1, selection 3.
            if (c.selection >= at) {
                ++c.selection;
            }
        });
    }
    void Remove(int id, int index) override {
        With(id, [&](ScriptedControl& c) {
            if (index < 0 || index >= static_cast<int>(c.entries.size())) {
                return;
            }
            c.entries.erase(c.entries.begin() + index);
            // Removing the selected entry clears the selection; removing one before it shifts the
            // selection down by one.
            if (c.selection == index) {
                c.selection = -1;
            } else if (c.selection > index) {
                --c.selection;
            }
        });
    }
    int Selection(int id) const override {
        const ScriptedControl* c = Find(id);
        return c != nullptr ? c->selection : -1;
    }
    void Select(int id, int index) override {
        With(id, [&](ScriptedControl& c) {
            // Any index outside the entries, -1 among them, clears the selection.
            c.selection = index >= 0 && index < static_cast<int>(c.entries.size()) ? index : -1;
        });
    }

    // Public, so a test can set or inspect fields directly.
    std::map<int, ScriptedControl> controls;

  private:
    const ScriptedControl* Find(int id) const {
        auto it = controls.find(id);
        return it != controls.end() ? &it->second : nullptr;
    }
    template <typename F>
    void With(int id, F change) {
        auto it = controls.find(id);
        if (it != controls.end()) {
            change(it->second);
        }
    }
};

}  // namespace txtest
