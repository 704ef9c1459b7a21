// Page "User D": one sequencer entry at a time, the sequencer's global settings and the
// multi-ROI grid.

#include <string>

#include "model/FactoryAControls.h"
#include "model/UserDControls.h"
#include "resources/DialogTables.h"
#include "resources/TemplateWriter.h"

namespace tx::tables {

DialogTemplate UserDTemplate() {
    TemplateWriter w(userD::kPage, "User D");

    // Column 0 edits one sequencer entry at a time; the Index field chooses which entry Write
    // applies to.
    w.Column(0);
    // AOI Index and Repetition are still written, hidden and disabled, so their ids exist even
    // though the page never shows them. AOI Index starts with no entries.
    w.Group(kStaticId, "Sequence mode settings")
        .List(userD::kAoiIndex, "AOI Index", {}, kHidden | kDisabled)
        .EditSpin(userD::kRepetition, userD::kRepetitionSpin, "Repetition", kHidden | kDisabled)
        .EditSpin(userD::kEntryNumber, userD::kEntrySpin, "Index")
        .EditSpin(userD::kFrameCount, userD::kFrameCountSpin, "Frame Count")
        .EditSpin(userD::kNextIndex, userD::kNextIndexSpin, "Next Index")
        .EditSpin(userD::kWidth, userD::kWidthSpin, "Width")
        .EditSpin(userD::kHeight, userD::kHeightSpin, "Height")
        .EditSpin(userD::kOffsetX, userD::kOffsetXSpin, "OffsetX")
        .EditSpin(userD::kOffsetY, userD::kOffsetYSpin, "OffsetY")
        .EditSpin(userD::kGain, userD::kGainSpin, "Gain")
        .EditSpin(userD::kExposureTime, userD::kExposureTimeSpin, "Exp Time")
        .List(userD::kHBinning, "H binning", {"Off", "x2"})
        .LabelId(userD::kHBinningLabel)
        .List(userD::kVBinning, "V binning", {"Off", "x2"})
        .LabelId(userD::kVBinningLabel)
        .List(userD::kLutEnable, "Lut Enable", {"Off", "ON"})
        .EditSpin(userD::kBlackLevel, userD::kBlackLevelSpin, "Black Level")
        .EditSpin(userD::kGainRed, userD::kGainRedSpin, "Gain Red")
        .LabelId(userD::kGainRedLabel)
        .EditSpin(userD::kGainBlue, userD::kGainBlueSpin, "Gain Blue")
        .LabelId(userD::kGainBlueLabel)
        .Button(userD::kWrite, "Write")
        .EndGroup();

    w.Column(1);
    // The sequencer's global switches. Current Index is read-only and is filled by Read Index,
    // which shares its line.
    w.Group(kStaticId, "Sequencer")
        .List(userD::kOnOff, "On/Off", {"Off", "On"})
        .List(userD::kModeSelect, "Mode Select", {"Trigger Sequence", "Command Sequence"})
        .List(userD::kLutMode, "LUT mode", {"Gamma", "LUT"})
        .EditSpin(userD::kSetStart, userD::kSetStartSpin, "Set Start")
        .EditSpin(userD::kSetSelector, userD::kSetSelectorSpin, "Set Selector")
        .Edit(userD::kIndexDisplay, "Current Index", kReadOnly)
        .Button(userD::kReadIndex, "Read Index", kSameLine)
        .Button(userD::kReset, "Reset")
        .Button(factoryA::kCameraReset, "Camera Reset")
        .EndGroup();

    w.Column(2);
    // Six settings of four regions; the ids run in steps of two per region, row by row.
    static const char* const kRows[] = {"Width",    "Height",   "Offset X",
                                        "Offset Y", "H Enable", "V Enable"};
    // The empty label starts the heading line. Each "Index n" label uses kSameLine, so the four
    // headings line up over the four region columns.
    w.Group(kStaticId, "Multi ROI").Label(kStaticId, "");
    for (int region = 1; region <= 4; ++region) {
        w.Label(kStaticId, "Index " + std::to_string(region), kSameLine);
    }
    // Up-down button ids are handed out one per field, in order, from kRoiSpinFirst: 6 rows times
    // 4 regions gives 24 ids. For example, row 2 (Offset X) in region 1 gets kRoiSpinFirst + 2*4 +
    // 1 = kRoiSpinFirst + 9.
    int spin = userD::kRoiSpinFirst;
    for (int row = 0; row < 6; ++row) {
        w.Label(kStaticId, kRows[row]);
        for (int region = 0; region < 4; ++region) {
            // The row number is passed as the RoiSetting, so kRows must list its labels in the
            // same order. The field ids come from userD::Roi, not from the spin counter.
            w.EditSpin(userD::Roi(static_cast<userD::RoiSetting>(row), region), spin++, "",
                       kSameLine | kDigitsOnly);
        }
    }
    // This closes the Multi ROI group after all 24 fields.
    w.EndGroup();

    return w.Finish();
}

}  // namespace tx::tables
