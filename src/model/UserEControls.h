#pragma once
// Control ids of page "User E" (dialog 123): the iris lens.

namespace tx::userE {

constexpr int kPage = 123;

constexpr int kLensControl = 5070;
constexpr int kLensType = 5071;
constexpr int kIrisStep = 5060;
constexpr int kSetIrisStep = 5078;
constexpr int kIrisPosition = 5062;
constexpr int kIrisMin = 5072;
constexpr int kIrisMax = 5073;
constexpr int kIrisValue = 5074;
constexpr int kSetIrisValue = 5077;
constexpr int kSpeedMin = 5064;
constexpr int kSpeedMax = 5066;
constexpr int kSpeedLevel = 5068;
constexpr int kAutoTracking = 5075;
constexpr int kPositionControl = 5076;

// Ids that controls of earlier pages hold too; those win every lookup by id.
constexpr int kLensGroup = 5006;
constexpr int kLensControlLabel = 5003;
constexpr int kLensTypeLabel = 5004;
constexpr int kAutoTrackingLabel = 5005;
constexpr int kIrisGroup = 5012;

// The spin buttons of the edit fields.
constexpr int kIrisStepSpin = 6601;
constexpr int kIrisPositionSpin = 6602;
constexpr int kSpeedMinSpin = 6603;
constexpr int kSpeedMaxSpin = 6604;
constexpr int kSpeedLevelSpin = 6605;

}  // namespace tx::userE
