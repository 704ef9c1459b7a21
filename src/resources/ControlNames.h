#pragma once
// What a screen reader calls each control of a dialog template, so that no two controls of a
// group box sound alike. The names come from the template itself: a control's own text, and
// where that is missing or shared, the group's caption, the heading at the start of its line
// and the heading over its column (a grid of check boxes or fields: "ALC Channel Area High
// Left", "LUT R Read", "Multi ROI Width Index 1").

#include <string>
#include <vector>

#include "resources/DialogTemplate.h"

namespace tx {

// Controls a user operates; the others (texts, group boxes, pictures) are read by their text.
bool IsOperated(ControlKind kind);

// One name per control of `t`, by index; empty for controls that are not operated. A spin
// takes its field's name.
std::vector<std::string> AccessibleNames(const DialogTemplate& t);

}  // namespace tx
