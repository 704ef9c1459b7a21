#pragma once
// Writes a dialog template in the order a resource script lists it: open a group box, add its
// controls, close it. Each control sits in the group box that is open when it is added.

#include <string>
#include <vector>

#include "resources/DialogTemplate.h"

namespace tx {

class TemplateWriter {
  public:
    TemplateWriter(int resourceId, std::string caption);

    TemplateWriter& StatusStrip(int id);
    TemplateWriter& Menu(int id);
    // The layout column of the top-level controls and group boxes that follow.
    TemplateWriter& Column(int column);

    // Opens a group box inside the one that is open (or at the top level).
    TemplateWriter& Group(int id, std::string caption, unsigned style = kStyleNone);
    TemplateWriter& EndGroup();

    TemplateWriter& Edit(int id, std::string label, unsigned style = kStyleNone);
    // An edit field and the up-down button attached to it; the style applies to both.
    TemplateWriter& EditSpin(int editId, int spinId, std::string label,
                             unsigned style = kStyleNone);
    TemplateWriter& List(int id, std::string label, std::vector<std::string> entries,
                         unsigned style = kStyleNone);
    TemplateWriter& Check(int id, std::string text, unsigned style = kStyleNone);
    TemplateWriter& Radio(int id, std::string text, unsigned style = kStyleNone);
    TemplateWriter& Button(int id, std::string text, unsigned style = kStyleNone);
    TemplateWriter& Label(int id, std::string text, unsigned style = kStyleNone);
    TemplateWriter& Picture(int id, unsigned style = kStyleNone);
    TemplateWriter& ListBox(int id, std::string label = {}, unsigned style = kStyleNone);
    TemplateWriter& Progress(int id, unsigned style = kStyleNone);
    TemplateWriter& Tab(int id, unsigned style = kStyleNone);

    // Gives the static beside the last edit field or list an id of its own.
    TemplateWriter& LabelId(int id);
    // Names the last control for screen readers where no label on screen says what it is.
    TemplateWriter& AccessibleName(std::string name);

    DialogTemplate Finish();

  private:
    TemplateWriter& Add(int id, ControlKind kind, std::string label, unsigned style);

    DialogTemplate t_;
    std::vector<std::string> open_;  // captions of the open group boxes, innermost last
    int column_ = 0;
};

}  // namespace tx
