/*
 * Each sequencer step of page User D returns without touching the controls, the database or the
 * camera. IsSequenceControlSupported accepts every control id, so callers never see a control
 * refused.
 */
#include "pages/SequencePage.h"

#include "pages/PageContext.h"
#include "pages/PageSet.h"
#include "pages/UserDControls.h"

namespace tx {

void SequencePage::ReadSequenceEntry(int /*entry*/) {}
void SequencePage::WriteSequenceEntry() {}
bool SequencePage::IsSequenceControlSupported(int /*ctrlId*/) const {
    return true;
}
void SequencePage::OnSequenceEntryNumberCommit() {}
void SequencePage::LimitSequenceGeometry(int /*ctrlId*/) {}
void SequencePage::AdjustSequenceBinning(int /*ctrlId*/) {}
void SequencePage::ApplySequencerSwitch() {}
void SequencePage::ReadSequenceIndex() {}
void SequencePage::ResetSequencer() {}

}  // namespace tx
