/*
 * Builds a DialogTemplate by appending controls in call order. Every add call goes through Add,
 * which stamps the control with the current column and the caption of the innermost open group
 * box. Group adds the box itself and then pushes its caption onto open_, and EndGroup pops it.
 * LabelId and AccessibleName patch controls that were already added. Finish refuses to return
 * while any group is still open, then moves the template out of the writer.
 */
#include "resources/TemplateWriter.h"

#include <stdexcept>
#include <utility>

namespace tx {

TemplateWriter::TemplateWriter(int resourceId, std::string caption) {
    t_.resourceId = resourceId;
    t_.caption = std::move(caption);
}

TemplateWriter& TemplateWriter::StatusStrip(int id) {
    t_.statusStripId = id;
    return *this;
}

TemplateWriter& TemplateWriter::Menu(int id) {
    t_.menuId = id;
    return *this;
}

TemplateWriter& TemplateWriter::Column(int column) {
    column_ = column;
    return *this;
}

// Add runs before the push, so a nested box records the enclosing box's caption as its group. The
// box's style is not passed on to the controls inside it.
TemplateWriter& TemplateWriter::Group(int id, std::string caption, unsigned style) {
    Add(id, ControlKind::Group, caption, style);
    open_.push_back(std::move(caption));
    return *this;
}

TemplateWriter& TemplateWriter::EndGroup() {
    // A surplus EndGroup throws std::logic_error, so closings must match openings one for one.
    if (open_.empty()) {
        throw std::logic_error("dialog template: EndGroup without an open group box");
    }
    open_.pop_back();
    return *this;
}

TemplateWriter& TemplateWriter::Edit(int id, std::string label, unsigned style) {
    return Add(id, ControlKind::Edit, std::move(label), style);
}

TemplateWriter& TemplateWriter::EditSpin(int editId, int spinId, std::string label,
                                         unsigned style) {
    Add(editId, ControlKind::Edit, std::move(label), style);
    // The spin gets the edit's style with only kSameLine cleared. kHidden or kDisabled on the pair
    // therefore reach both: UserA's Framerate Min Limit spin is disabled along with its field.
    Add(spinId, ControlKind::Spin, {}, style & ~static_cast<unsigned>(kSameLine));
    // Set after Add, so back() is the spin just pushed; this links it to the edit one position
    // before it.
    t_.controls.back().buddyId = editId;
    return *this;
}

TemplateWriter& TemplateWriter::List(int id, std::string label, std::vector<std::string> entries,
                                     unsigned style) {
    Add(id, ControlKind::List, std::move(label), style);
    t_.controls.back().entries = std::move(entries);
    return *this;
}

TemplateWriter& TemplateWriter::Check(int id, std::string text, unsigned style) {
    return Add(id, ControlKind::Check, std::move(text), style);
}

TemplateWriter& TemplateWriter::Radio(int id, std::string text, unsigned style) {
    return Add(id, ControlKind::Radio, std::move(text), style);
}

TemplateWriter& TemplateWriter::Button(int id, std::string text, unsigned style) {
    return Add(id, ControlKind::PushButton, std::move(text), style);
}

TemplateWriter& TemplateWriter::Label(int id, std::string text, unsigned style) {
    return Add(id, ControlKind::Label, std::move(text), style);
}

TemplateWriter& TemplateWriter::Picture(int id, unsigned style) {
    return Add(id, ControlKind::Picture, {}, style);
}

TemplateWriter& TemplateWriter::ListBox(int id, std::string label, unsigned style) {
    return Add(id, ControlKind::ListBox, std::move(label), style);
}

TemplateWriter& TemplateWriter::Progress(int id, unsigned style) {
    return Add(id, ControlKind::Progress, {}, style);
}

TemplateWriter& TemplateWriter::Tab(int id, unsigned style) {
    return Add(id, ControlKind::Tab, {}, style);
}

TemplateWriter& TemplateWriter::AccessibleName(std::string name) {
    if (t_.controls.empty()) {
        throw std::logic_error("AccessibleName without a control");
    }
    t_.controls.back().accessibleName = std::move(name);
    return *this;
}

TemplateWriter& TemplateWriter::LabelId(int id) {
    // Searches backwards past spins, buttons and labels to the latest Edit or List. LabelId called
    // right after EditSpin therefore lands on the edit, not on its spin. With neither kind
    // present, it throws.
    for (auto it = t_.controls.rbegin(); it != t_.controls.rend(); ++it) {
        if (it->kind == ControlKind::Edit || it->kind == ControlKind::List) {
            it->labelId = id;
            return *this;
        }
    }
    throw std::logic_error("dialog template: LabelId without an edit field or list");
}

DialogTemplate TemplateWriter::Finish() {
    if (!open_.empty()) {
        throw std::logic_error("dialog template: group box \"" + open_.back() + "\" left open");
    }
    return std::move(t_);
}

TemplateWriter& TemplateWriter::Add(int id, ControlKind kind, std::string label, unsigned style) {
    ControlTemplate c;
    c.id = id;
    c.kind = kind;
    c.label = std::move(label);
    // A control added while no group is open gets an empty caption, which means the top level.
    c.group = open_.empty() ? std::string() : open_.back();
    c.style = style;
    c.column = column_;
    t_.controls.push_back(std::move(c));
    return *this;
}

}  // namespace tx
