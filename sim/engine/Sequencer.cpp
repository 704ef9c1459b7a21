// The simulated camera's sequencer: 128 entries of 14 fields, addressed by the entry number
// written after the field's mnemonic (SQW3=640). While it is on, each frame counts against the
// running entry's frame count and then moves on to that entry's next index.

#include <algorithm>

#include "engine/Camera.h"

namespace txsim {
namespace {

struct FieldRange {
    std::int32_t min;
    std::int32_t max;
};

// In field order: SQF, SQNI, SQW, SQH, SQOX, SQOY, SQGA, SQPE, SQHB, SQVB, SQLUT, SQBL, SQPGR,
// SQPGB. The exposure time's range is the camera's exposure limits instead.
constexpr FieldRange kRanges[Camera::kSequenceFields] = {
    {1, 255}, {1, 128}, {96, 2464}, {2, 2056}, {0, 1840},   {0, 1214},      {100, 1600},
    {10, 0},  {1, 2},   {1, 2},     {0, 1},    {-133, 255}, {-4533, 37876}, {-4533, 37876}};
constexpr int kExposureField = 7;

}  // namespace

Reply Camera::SequenceEntryField(const Request& r) {
    const int entry = r.entry == 0 ? V("SQSL") : r.entry;
    if (entry < 1 || entry > kSequenceEntries) {
        return Fail(r.name + ": no sequence entry " + std::to_string(entry));
    }
    std::int32_t& slot =
        cur_.sequence[static_cast<std::size_t>(entry - 1)][static_cast<std::size_t>(r.field)];
    if (r.query) {
        if (!r.arg.empty()) {
            return Fail("unexpected text after ? in " + r.name);
        }
        return Answer(r, slot);
    }
    auto value = ParseInt(r.arg);
    if (!value) {
        return Fail("invalid value \"" + r.arg + "\" for " + r.name);
    }
    FieldRange range = kRanges[r.field];
    if (r.field == kExposureField) {
        range = {PeMin(), PeMax()};
    }
    if (*value < range.min || *value > range.max) {
        return Fail(r.name + " out of range: " + r.arg);
    }
    slot = *value;
    return Ok();
}

// The entry the sequencer is on: in command sequence mode the one the command index names.
Reply Camera::SequenceIndex(const Request& r) {
    if (!r.query) {
        return Fail("SQIDX is read only");
    }
    if (V("SQMD") == 1 && V("SQSM") == 1) {
        return Answer(r, V("CSQI"));
    }
    return Answer(r, seqIndex_);
}

Reply Camera::SequenceReset(const Request& r) {
    if (r.query) {
        return Answer(r, 0);
    }
    if (!ParseInt(r.arg)) {
        return Fail("invalid value \"" + r.arg + "\" for " + r.name);
    }
    seqIndex_ = V("SQSS");
    seqFramesInEntry_ = 0;
    return Ok();
}

Reply Camera::SequenceSetting(const Request& r) {
    const bool wasOn = V("SQMD") == 1;
    Reply reply = Setting(r);
    if (!r.query && reply.line == "COMPLETE" && !wasOn && V("SQMD") == 1) {
        seqIndex_ = V("SQSS");
        seqFramesInEntry_ = 0;
    }
    return reply;
}

void Camera::StepSequencer(std::uint64_t frames) {
    if (V("SQMD") != 1 || V("SQSM") != 0) {
        return;
    }
    // A full pass over all entries at their longest frame counts bounds the walk.
    frames = std::min<std::uint64_t>(frames, std::uint64_t{kSequenceEntries} * 255 * 2);
    for (std::uint64_t i = 0; i < frames; ++i) {
        const auto& entry = cur_.sequence[static_cast<std::size_t>(seqIndex_ - 1)];
        if (++seqFramesInEntry_ >= entry[0]) {
            seqFramesInEntry_ = 0;
            seqIndex_ = std::clamp(entry[1], 1, kSequenceEntries);
        }
    }
}

}  // namespace txsim
