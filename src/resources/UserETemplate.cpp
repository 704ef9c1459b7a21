// Page "User E": the iris lens settings. The page is created and receives values but is never
// given a tab. The static texts 5003, 5004, 5005, 5012 and the group box 5006 share their ids
// with controls of earlier pages, which therefore win every lookup by id.

#include <string>
#include <vector>

#include "model/UserEControls.h"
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

DialogTemplate UserETemplate() {
    const std::vector<std::string> offOn = {"Off", "On"};

    TemplateWriter w(userE::kPage, "User E");

    w.Column(0);
    w.Group(userE::kLensGroup, "Iris Lens")
        .List(userE::kLensControl, "Lens Control", offOn)
        .LabelId(userE::kLensControlLabel)
        .List(userE::kLensType, "Lens Type", Numbers(6))
        .LabelId(userE::kLensTypeLabel)
        .List(userE::kAutoTracking, "Auto Tracking", offOn)
        .LabelId(userE::kAutoTrackingLabel)
        .List(userE::kPositionControl, "Position Control", offOn)
        .EndGroup();
    w.Group(userE::kIrisGroup, "Iris")
        .EditSpin(userE::kIrisStep, userE::kIrisStepSpin, "Iris Step")
        .Button(userE::kSetIrisStep, "Set", kSameLine)
        .EditSpin(userE::kIrisPosition, userE::kIrisPositionSpin, "Iris Position")
        .List(userE::kIrisMin, "Iris Min", Numbers(11))
        .List(userE::kIrisMax, "Iris Max", Numbers(11))
        .List(userE::kIrisValue, "Iris Value", Numbers(11))
        .Button(userE::kSetIrisValue, "Set", kSameLine)
        .EndGroup();

    w.Column(1);
    w.Group(kStaticId, "Iris Speed")
        .EditSpin(userE::kSpeedMin, userE::kSpeedMinSpin, "Speed Min")
        .EditSpin(userE::kSpeedMax, userE::kSpeedMaxSpin, "Speed Max")
        .EditSpin(userE::kSpeedLevel, userE::kSpeedLevelSpin, "Speed Level")
        .EndGroup();

    return w.Finish();
}

}  // namespace tx::tables
