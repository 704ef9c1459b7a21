/*
 * Free helpers over PageControls: showing a value in a control of any class, filling and searching
 * drop-down lists, enabling runs of ids and parsing typed integers. ShowControlValue keeps an edit
 * field and its spin buddy in step, whichever of the two is shown. The three list searches share
 * one linear scan that returns the first matching index or -1.
 */
#include "pages/PageControls.h"

#include <cctype>
#include <climits>

#include "protocol/Command.h"

namespace tx {
namespace {

// Characters are cast to unsigned char before tolower, since tolower on a negative char is
// undefined. An empty prefix matches any text.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (prefix.size() > text.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i]))) {
            return false;
        }
    }
    return true;
}

// Returns the first index for which match holds, or -1; an empty list gives -1.
template <typename Match>
int FindEntry(const PageControls& controls, int listId, Match match) {
    const int count = controls.Count(listId);
    for (int i = 0; i < count; ++i) {
        if (match(i)) {
            return i;
        }
    }
    return -1;
}

}  // namespace

bool ShowControlValue(PageControls& controls, int ctrlId, int value) {
    switch (controls.ClassOf(ctrlId)) {
        case ControlClass::Edit: {
            controls.SetText(ctrlId, std::to_string(value));
            // The field's up-down button counts from what the field shows.
            const int spinId = controls.SpinOf(ctrlId);
            if (spinId >= 0) {
                controls.SetSpinPosition(spinId, value);
            }
            return true;
        }
        case ControlClass::Spin: {
            controls.SetSpinPosition(ctrlId, value);
            const int editId = controls.EditOf(ctrlId);
            if (editId >= 0) {
                controls.SetText(editId, std::to_string(value));
            }
            return true;
        }
        case ControlClass::List: {
            // A value that no item carries is used as a position when it is in range. For example,
            // with items valued 8, 10 and 12, the value 1 selects entry 1, while the value 7
            // selects nothing (-1).
            int index = FindItemValue(controls, ctrlId, value);
            if (index < 0) {
                index = value >= 0 && value < controls.Count(ctrlId) ? value : -1;
            }
            controls.Select(ctrlId, index);
            return true;
        }
        case ControlClass::CheckBox:
            controls.SetChecked(ctrlId, value != 0);
            return true;
        // These classes hold no value to show, so false is returned.
        case ControlClass::RadioButton:
        case ControlClass::PushButton:
        case ControlClass::Other:
            break;
    }
    return false;
}

// The list is cleared first, so a second call leaves one copy of each entry. Entries are appended
// in table order with their values.
void Fill(PageControls& controls, int listId, const Entries& entries) {
    controls.Clear(listId);
    for (const auto& [text, value] : entries) {
        controls.Insert(listId, -1, text, value);
    }
}

// Both first and last are included.
void EnableRange(PageControls& controls, int first, int last, bool enabled) {
    for (int id = first; id <= last; ++id) {
        controls.Enable(id, enabled);
    }
}

int FindItemValue(const PageControls& controls, int listId, int value) {
    return FindEntry(controls, listId,
                     [&](int i) { return controls.ItemValue(listId, i) == value; });
}

// Case-insensitive prefix match, returning the first list entry that begins with the text.
int FindEntryPrefix(const PageControls& controls, int listId, const std::string& text) {
    return FindEntry(controls, listId,
                     [&](int i) { return StartsWithNoCase(controls.Entry(listId, i), text); });
}

int FindEntryExact(const PageControls& controls, int listId, const std::string& text) {
    return FindEntry(controls, listId, [&](int i) { return controls.Entry(listId, i) == text; });
}

// Empty text counts as 0 and succeeds. A lone sign, spaces or any other non-digit fails. For
// example, "-2147483648" parses, while "2147483648" fails the final range check.
bool ParseWholeInt(const std::string& text, int& value) {
    if (text.empty()) {
        value = 0;
        return true;
    }
    std::size_t pos = 0;
    const bool negative = text[0] == '-';
    if (text[0] == '-' || text[0] == '+') {
        pos = 1;
    }
    if (pos >= text.size()) {
        return false;
    }
    long long magnitude = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9') {
            return false;
        }
        magnitude = magnitude * 10 + (c - '0');
        // Checking after each digit keeps long long from overflowing on long digit strings;
        // INT_MAX+1 is allowed for the negative limit.
        if (magnitude > static_cast<long long>(INT_MAX) + 1) {
            return false;
        }
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT_MAX || signedValue < INT_MIN) {
        return false;
    }
    value = static_cast<int>(signedValue);
    return true;
}

// TextToInt comes from Command.h, and its result is narrowed to int by static_cast.
int LeadingInt(const std::string& text) {
    return static_cast<int>(TextToInt(text));
}

}  // namespace tx
