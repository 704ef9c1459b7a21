#pragma once
// The page controls as the page rules and the binding see them: addressed by control id, with
// no window system in sight. Where two pages hold the same id, the earlier page's control is
// the one meant. An id that no page holds is ignored: reads give -1, 0, an empty text or false.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "pages/ControlEvent.h"

namespace tx {

class PageControls {
  public:
    virtual ~PageControls() = default;

    virtual bool Exists(int ctrlId) const = 0;
    // Other also for an id that no page holds.
    virtual ControlClass ClassOf(int ctrlId) const = 0;

    virtual void Enable(int ctrlId, bool enabled) = 0;
    virtual void Show(int ctrlId, bool shown) = 0;

    // The text of an edit field, a label, a button or a group's caption.
    virtual std::string Text(int ctrlId) const = 0;
    virtual void SetText(int ctrlId, const std::string& text) = 0;

    virtual bool IsChecked(int ctrlId) const = 0;
    virtual void SetChecked(int ctrlId, bool checked) = 0;

    // The spin button an edit field remembers (-1 without one), and the field a spin shows its
    // position in (-1 without one).
    virtual int SpinOf(int editId) const = 0;
    virtual int EditOf(int spinId) const = 0;
    virtual bool SpinRange(int spinId, int& min, int& max) const = 0;
    virtual void SetSpinRange(int spinId, int min, int max) = 0;
    virtual int SpinPosition(int spinId) const = 0;
    // Moves the spin without a notification; its field is left alone.
    virtual void SetSpinPosition(int spinId, int position) = 0;
    // Tells the user that a value typed into edit field `editId` was refused and what the field
    // takes; the field has been put back already. Nothing to show without a window.
    virtual void ShowRefusedValue(int /*editId*/, int /*min*/, int /*max*/) {}

    // Drop-down lists. An entry without an item value reads 0.
    virtual int Count(int listId) const = 0;
    virtual std::string Entry(int listId, int index) const = 0;
    virtual int ItemValue(int listId, int index) const = 0;
    virtual void SetItemValue(int listId, int index, int value) = 0;
    virtual void Clear(int listId) = 0;
    // Inserts at `index`; -1 or an index past the end appends.
    virtual void Insert(int listId, int index, const std::string& text, int itemValue = 0) = 0;
    virtual void Remove(int listId, int index) = 0;
    // The selected position, -1 for none.
    virtual int Selection(int listId) const = 0;
    // Selects without a notification; -1 or a position past the end selects nothing.
    virtual void Select(int listId, int index) = 0;
};

// Puts a value into a control by its class: an edit field shows it as decimal text and its spin
// takes it as position; a spin takes it and shows it in its field; a list selects the first
// entry with that item value, else the entry at that position (none when there is none); a
// check box is checked for 1. False when no control holds the id or its class takes no value.
bool ShowControlValue(PageControls& controls, int ctrlId, int value);

// A list's entries in order: the text and the item value of each.
using Entries = std::vector<std::pair<const char*, int>>;
// Empties the list and appends the entries.
void Fill(PageControls& controls, int listId, const Entries& entries);

// Enables or disables every control of a set, or every id from first to last inclusive.
template <std::size_t N>
void EnableAll(PageControls& controls, const int (&ids)[N], bool enabled) {
    for (int id : ids) {
        controls.Enable(id, enabled);
    }
}
void EnableRange(PageControls& controls, int first, int last, bool enabled);

// Searches of a list's entries; each gives the first position found, or -1.
int FindItemValue(const PageControls& controls, int listId, int value);
// The entry begins with `text`, ignoring case.
int FindEntryPrefix(const PageControls& controls, int listId, const std::string& text);
int FindEntryExact(const PageControls& controls, int listId, const std::string& text);

// The whole text is an optionally signed decimal integer that fits 32 bits; an empty text
// counts as 0.
bool ParseWholeInt(const std::string& text, int& value);
// Leading blanks and a sign allowed; stops at the first other character; no digits give 0;
// saturates at the 32-bit limits.
int LeadingInt(const std::string& text);

}  // namespace tx
