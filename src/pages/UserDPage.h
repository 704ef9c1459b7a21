#pragma once
// Page "User D": the sequencer entries with their limits, the sequencer switch and the
// multi-ROI grid. One entry is shown at a time; its fields are edited freely and only "Write"
// sends them, all together.

#include "pages/PageRules.h"

namespace tx {

class UserDPage : public PageRules {
  public:
    using PageRules::PageRules;

    bool OnButton(int ctrlId) override;
    bool OnEditCommit(int ctrlId) override;
    bool IsDeferred(int ctrlId) const override;
    void OnDeferredSpin(int spinId, int position) override;
    void AdjustForListChange(int ctrlId) override;
    bool HoldsListBack(int ctrlId) const override;
    bool SendsItemValue(int ctrlId) const override;

    // After a connection: the entry spin's range and entry 1 read.
    void ShowFirstEntry();

    // Reads every field of the entry the model has from the camera, shows and commits it, and
    // shows the entry's number. Nothing before the camera has first answered.
    void ReadSequenceEntry(int entry);
    // Sends each field of the shown entry on a line of its own, each confirmed on its own, then
    // reads the entry back.
    void WriteSequenceEntry();
    // Whether the model has the entry field (binning for monochrome, colour gains for colour
    // cameras; a model that is neither has both).
    bool IsSequenceControlSupported(int ctrlId) const;
    // The entry number was typed: pulled into 1 to 128, then that entry is read.
    void OnSequenceEntryNumberCommit();
    // A geometry field was left: width and offset X (height and offset Y) together stay inside
    // the sensor at the chosen binning; only the left field's text is corrected.
    void LimitSequenceGeometry(int ctrlId);
    // A binning list changed: the geometry fields of its direction are rescaled, nothing sent.
    void AdjustSequenceBinning(int ctrlId);
    // "On" disables the entry's "Write", as the video processing bypass does.
    void ApplySequencerSwitch();
    // This page's part of PageSet::DeriveRules: the sequencer switch.
    void Derive();
    void ReadSequenceIndex();
    void ResetSequencer();

    // The binning factors last shown (1 "Off", 2 "x2").
    int seqHBinning = 1;
    int seqVBinning = 1;
};

}  // namespace tx
