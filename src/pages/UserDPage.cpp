#include "pages/UserDPage.h"

#include <algorithm>
#include <string>

#include "camera/CameraModel.h"
#include "camera/ReadPlan.h"
#include "link/LinkManager.h"
#include "model/CommandTable.h"
#include "model/ParamDatabase.h"
#include "model/UserAControls.h"
#include "model/UserDControls.h"
#include "pages/PageContext.h"
#include "pages/PageControls.h"
#include "pages/PageQueries.h"
#include "pages/PageSet.h"
#include "protocol/Command.h"

namespace tx {
namespace {

constexpr int kFirstEntry = 1;
constexpr int kLastEntry = 128;
// Each line of an entry write waits this long for its completion.
constexpr std::uint32_t kEntryWriteTimeoutMs = 1000;
constexpr std::uint32_t kSequencerTimeoutMs = 500;

enum class Models { All, Monochrome, Colour };
// How a field shows its value: as a number, as the binning entry carrying it, as a position.
enum class Shown { Number, Binning, Position };

struct EntryField {
    int ctrlId;
    int cmdId;  // its mnemonic goes on the wire with the entry number after it
    Models models;
    Shown shown;
};

// The fields of an entry, in the order they are read and written.
constexpr EntryField kEntryFields[] = {
    {userD::kFrameCount, cmd::SQF, Models::All, Shown::Number},
    {userD::kNextIndex, cmd::SQNI, Models::All, Shown::Number},
    {userD::kHBinning, cmd::SQHB, Models::Monochrome, Shown::Binning},
    {userD::kVBinning, cmd::SQVB, Models::Monochrome, Shown::Binning},
    {userD::kWidth, cmd::SQW, Models::All, Shown::Number},
    {userD::kHeight, cmd::SQH, Models::All, Shown::Number},
    {userD::kOffsetX, cmd::SQOX, Models::All, Shown::Number},
    {userD::kOffsetY, cmd::SQOY, Models::All, Shown::Number},
    {userD::kGain, cmd::SQGA, Models::All, Shown::Number},
    {userD::kExposureTime, cmd::SQPE, Models::All, Shown::Number},
    {userD::kLutEnable, cmd::SQLUT, Models::All, Shown::Position},
    {userD::kBlackLevel, cmd::SQBL, Models::All, Shown::Number},
    {userD::kGainRed, cmd::SQPGR, Models::Colour, Shown::Number},
    {userD::kGainBlue, cmd::SQPGB, Models::Colour, Shown::Number},
};

// One direction of an entry's geometry: its size and offset fields, the binning list that
// divides the sensor, the extent of the larger sensor (the limit for every model), and the
// binning factor last shown.
struct Axis {
    int size;
    int offset;
    int binning;
    int sensor;
    int UserDPage::*factor;
};

constexpr Axis kAxes[] = {
    {userD::kWidth, userD::kOffsetX, userD::kHBinning, 2464, &UserDPage::seqHBinning},
    {userD::kHeight, userD::kOffsetY, userD::kVBinning, 2056, &UserDPage::seqVBinning},
};

// An entry reads and writes only the fields its model has.
bool ReadsAndWrites(const CameraModel& model, Models models) {
    switch (models) {
        case Models::Monochrome:
            return model.IsMonochromeModel();
        case Models::Colour:
            return model.IsColorModel();
        case Models::All:
            break;
    }
    return true;
}

const Axis* AxisOf(int ctrlId) {
    for (const Axis& axis : kAxes) {
        if (ctrlId == axis.size || ctrlId == axis.offset || ctrlId == axis.binning) {
            return &axis;
        }
    }
    return nullptr;
}

// The factor of the chosen binning entry; 0 when no entry with a factor is chosen.
int ChosenFactor(const PageControls& controls, int listId) {
    const int index = controls.Selection(listId);
    return index < 0 ? 0 : std::max(0, controls.ItemValue(listId, index));
}

// The field's up-down button counts on from what the field shows, as far as it can.
void SpinFollowsText(PageControls& controls, int editId) {
    const int spinId = controls.SpinOf(editId);
    int min = 0;
    int max = 0;
    int value = 0;
    if (spinId >= 0 && controls.SpinRange(spinId, min, max) &&
        ParseWholeInt(controls.Text(editId), value) && value >= min && value <= max) {
        controls.SetSpinPosition(spinId, value);
    }
}

void SetFieldText(PageControls& controls, int editId, long long value) {
    controls.SetText(editId, std::to_string(value));
    SpinFollowsText(controls, editId);
}

using Page = UserDPage;

constexpr Trigger<Page> kButtons[] = {
    {userD::kReadIndex, [](Page& page, int) { page.ReadSequenceIndex(); }},
    {userD::kReset, [](Page& page, int) { page.ResetSequencer(); }},
    {userD::kWrite, [](Page& page, int) { page.WriteSequenceEntry(); }},
};

void LimitGeometry(Page& page, int id) {
    page.LimitSequenceGeometry(id);
}

// Edit fields whose commit this page handles entirely.
constexpr Trigger<Page> kEditCommits[] = {
    {userD::kEntryNumber, [](Page& page, int) { page.OnSequenceEntryNumberCommit(); }},
    {userD::kWidth, LimitGeometry},
    {userD::kHeight, LimitGeometry},
    {userD::kOffsetX, LimitGeometry},
    {userD::kOffsetY, LimitGeometry},
};

void AdjustBinning(Page& page, int id) {
    page.AdjustSequenceBinning(id);
}

constexpr Trigger<Page> kListAdjustments[] = {
    {userD::kHBinning, AdjustBinning},
    {userD::kVBinning, AdjustBinning},
    {userD::kOnOff, [](Page& page, int) { page.ApplySequencerSwitch(); }},
};

// The entry's fields hold what the camera's entry holds until "Write" sends them all.
constexpr int kHeldFields[] = {
    userD::kEntryNumber,  userD::kFrameCount, userD::kNextIndex, userD::kWidth,
    userD::kHeight,       userD::kOffsetX,    userD::kOffsetY,   userD::kGain,
    userD::kExposureTime, userD::kBlackLevel, userD::kGainRed,   userD::kGainBlue,
};

// The entry's lists are stored on change but only sent with the whole entry; their item values
// are the values.
constexpr int kEntryLists[] = {userD::kHBinning, userD::kVBinning, userD::kLutEnable};

}  // namespace

bool UserDPage::OnButton(int ctrlId) {
    return RunTriggers(kButtons, *this, ctrlId);
}

bool UserDPage::OnEditCommit(int ctrlId) {
    return RunTriggers(kEditCommits, *this, ctrlId);
}

bool UserDPage::IsDeferred(int ctrlId) const {
    return Contains(kHeldFields, ctrlId);
}

void UserDPage::OnDeferredSpin(int spinId, int position) {
    if (spinId == userD::kEntrySpin) {
        ReadSequenceEntry(position);
    }
}

void UserDPage::AdjustForListChange(int ctrlId) {
    RunTriggers(kListAdjustments, *this, ctrlId);
}

bool UserDPage::HoldsListBack(int ctrlId) const {
    return Contains(kEntryLists, ctrlId);
}

bool UserDPage::SendsItemValue(int ctrlId) const {
    return Contains(kEntryLists, ctrlId);
}

void UserDPage::ShowFirstEntry() {
    context_.Controls().SetSpinRange(userD::kEntrySpin, kFirstEntry, kLastEntry);
    ReadSequenceEntry(kFirstEntry);
}

void UserDPage::ReadSequenceEntry(int entry) {
    if (!context_.LinkGood()) {
        return;
    }
    PageControls& controls = context_.Controls();
    ParamDatabase& params = context_.Params();
    for (const EntryField& field : kEntryFields) {
        if (!ReadsAndWrites(context_.Model(), field.models)) {
            continue;
        }
        int value = 0;
        if (!QueryLiteral(context_, Command::FormatEntryQuery(field.cmdId, entry, true), value)) {
            continue;  // no answer: the field keeps what it had
        }
        switch (field.shown) {
            case Shown::Binning:
                controls.Select(field.ctrlId, FindItemValue(controls, field.ctrlId, value));
                this->*(AxisOf(field.ctrlId)->factor) = value;
                break;
            case Shown::Position:
                controls.Select(field.ctrlId, value);
                break;
            case Shown::Number:
                ShowControlValue(controls, field.ctrlId, value);
                break;
        }
        params.SetDataValue(field.ctrlId, value);
        params.CommitDataValues();
    }
    // The number field always names the entry the fields show, also after a file was loaded or
    // the page was shown again from the database.
    ShowControlValue(controls, userD::kEntryNumber, entry);
    params.SetDataValue(userD::kEntryNumber, entry);
    params.CommitDataValues();
}

void UserDPage::WriteSequenceEntry() {
    PageControls& controls = context_.Controls();
    // The number as it stands: a typed number was pulled into range when its field was left.
    const int entry = LeadingInt(controls.Text(userD::kEntryNumber));
    for (const EntryField& field : kEntryFields) {
        if (!ReadsAndWrites(context_.Model(), field.models)) {
            continue;
        }
        int value = 0;
        switch (field.shown) {
            case Shown::Binning:  // "Off" 1, "x2" 2
                value = controls.Selection(field.ctrlId) + 1;
                break;
            case Shown::Position:
                value = controls.Selection(field.ctrlId);
                break;
            case Shown::Number:
                value = LeadingInt(controls.Text(field.ctrlId));
                break;
        }
        // Each line is confirmed on its own; a refusal is reported and the rest still go out.
        context_.Link().WriteText(Command::FormatEntryWrite(field.cmdId, entry, value, true));
        context_.Exchange().WaitComplete(kEntryWriteTimeoutMs);
    }
    // Show what the camera stored.
    ReadSequenceEntry(entry);
}

bool UserDPage::IsSequenceControlSupported(int ctrlId) const {
    // The sequence file asks the same question of the model.
    return tx::IsSequenceControlSupported(context_.Model(), ctrlId);
}

void UserDPage::OnSequenceEntryNumberCommit() {
    PageControls& controls = context_.Controls();
    const int entry =
        std::clamp(LeadingInt(controls.Text(userD::kEntryNumber)), kFirstEntry, kLastEntry);
    ShowControlValue(controls, userD::kEntryNumber, entry);
    ReadSequenceEntry(entry);
}

void UserDPage::LimitSequenceGeometry(int ctrlId) {
    PageControls& controls = context_.Controls();
    const Axis* axis = AxisOf(ctrlId);
    if (axis == nullptr || ctrlId == axis->binning) {
        return;
    }
    const int factor = ChosenFactor(controls, axis->binning);
    if (factor > 0) {
        const long long size = LeadingInt(controls.Text(axis->size));
        const long long offset = LeadingInt(controls.Text(axis->offset));
        const long long limit = axis->sensor / factor;
        if (size + offset > limit) {
            const long long other = ctrlId == axis->size ? offset : size;
            controls.SetText(ctrlId, std::to_string(limit - other));
        }
    }
    SpinFollowsText(controls, ctrlId);
}

void UserDPage::AdjustSequenceBinning(int ctrlId) {
    PageControls& controls = context_.Controls();
    const Axis* axis = AxisOf(ctrlId);
    const int factor = ChosenFactor(controls, ctrlId);
    if (axis == nullptr || factor <= 0) {
        return;
    }
    int& shown = this->*(axis->factor);
    if (factor == shown) {
        return;
    }
    // Same region of the sensor at the new binning: scaled exactly, then cut toward zero.
    for (int field : {axis->size, axis->offset}) {
        const long long value = LeadingInt(controls.Text(field));
        SetFieldText(controls, field, value * shown / factor);
    }
    shown = factor;
}

void UserDPage::ApplySequencerSwitch() {
    // A running sequencer takes no entry writes, nor does a camera whose video processing is
    // bypassed.
    PageControls& controls = context_.Controls();
    controls.Enable(userD::kWrite, controls.Selection(userD::kOnOff) != 1 &&
                                       controls.Selection(userA::kBypass) <= 0);
}

void UserDPage::Derive() {
    ApplySequencerSwitch();
}

void UserDPage::ReadSequenceIndex() {
    int index = 0;
    if (context_.Exchange().QueryValue(cmd::SQIDX, index, kSequencerTimeoutMs)) {
        context_.Controls().SetText(userD::kIndexDisplay, std::to_string(index));
    }
}

void UserDPage::ResetSequencer() {
    context_.Exchange().WriteValue(cmd::SQRST, 0, kSequencerTimeoutMs);
}

}  // namespace tx
