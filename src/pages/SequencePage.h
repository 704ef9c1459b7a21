#pragma once
// Page "User D": the sequencer entries with their limits, the sequencer switch and the
// multi-ROI grid.

#include "pages/PageRules.h"

namespace tx {

class SequencePage : public PageRules {
  public:
    using PageRules::PageRules;

    void ReadSequenceEntry(int entry);
    void WriteSequenceEntry();
    bool IsSequenceControlSupported(int ctrlId) const;
    void OnSequenceEntryNumberCommit();
    void LimitSequenceGeometry(int ctrlId);
    void AdjustSequenceBinning(int ctrlId);
    void ApplySequencerSwitch();
    void ReadSequenceIndex();
    void ResetSequencer();

    int seqHBinning = 1;
    int seqVBinning = 1;
};

}  // namespace tx
