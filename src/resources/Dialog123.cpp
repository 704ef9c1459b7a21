// Page "User E": the iris lens settings. The page is created and receives values but is never
// given a tab. The static texts 5003, 5004, 5005, 5012 and the group box 5006 share their ids
// with controls of earlier pages, which therefore win every lookup by id.

#include <string>
#include <vector>

#include "resources/DialogTables.h"
#include "resources/TemplateWriter.h"

namespace tx::tables {

namespace {

std::vector<std::string> Numbers(int last) {
    std::vector<std::string> entries;
    for (int i = 0; i <= last; ++i) {
        entries.push_back(std::to_string(i));
    }
    return entries;
}

}  // namespace

DialogTemplate Dialog123() {
    const std::vector<std::string> offOn = {"Off", "On"};

    TemplateWriter w(123, "User E");

    w.Column(0);
    w.Group(5006, "Iris Lens")
        .List(5070, "Lens Control", offOn)
        .LabelId(5003)
        .List(5071, "Lens Type", Numbers(6))
        .LabelId(5004)
        .List(5075, "Auto Tracking", offOn)
        .LabelId(5005)
        .List(5076, "Position Control", offOn)
        .EndGroup();
    w.Group(5012, "Iris")
        .EditSpin(5060, 6601, "Iris Step")
        .Button(5078, "Set", kSameLine)
        .EditSpin(5062, 6602, "Iris Position")
        .List(5072, "Iris Min", Numbers(11))
        .List(5073, "Iris Max", Numbers(11))
        .List(5074, "Iris Value", Numbers(11))
        .Button(5077, "Set", kSameLine)
        .EndGroup();

    w.Column(1);
    w.Group(kStaticId, "Iris Speed")
        .EditSpin(5064, 6603, "Speed Min")
        .EditSpin(5066, 6604, "Speed Max")
        .EditSpin(5068, 6605, "Speed Level")
        .EndGroup();

    return w.Finish();
}

}  // namespace tx::tables
