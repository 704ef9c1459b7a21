/*
 * Gives the control ids of page User A as constants in tx::userA, grouped by area, for code that
 * finds controls or database rows by id. Within a group the ids are not in numeric order. Twelve
 * edit fields take their spin buttons from the 6101 to 6112 run at the end, while the auto limits,
 * the gains and the colour fields have spins numbered near their own ids.
 */
#pragma once
// Control ids of page "User A" (dialog 112): acquisition, image format and video output.

namespace tx::userA {

// A parameter table row whose page is 112 has its control on this page.
constexpr int kPage = 112;

// Trigger, frame period, exposure.
constexpr int kTriggerMode = 1974;
constexpr int kTriggerSource = 1976;
constexpr int kTriggerActivation = 1977;
constexpr int kTriggerOverlap = 1975;
constexpr int kFramePeriod = 1992;
constexpr int kExposureMode = 1942;
constexpr int kExposureTime = 1943;
constexpr int kExposureAuto = 4624;
constexpr int kExposureAutoMax = 2009;
constexpr int kExposureAutoMin = 2010;
// These spins are numbered just above their fields, 2009 and 2010, outside the 61xx block.
constexpr int kExposureAutoMaxSpin = 2012;
constexpr int kExposureAutoMinSpin = 2013;
constexpr int kExposureMinLimit = 5109;
constexpr int kFrameRateMinLimit = 5112;
constexpr int kReadExposureMinLimit = 5113;
constexpr int kReadFrameRateMinLimit = 5114;
constexpr int kSoftTrigger = 2598;

// Gain, white balance, black level.
constexpr int kAnalogGain = 1220;
constexpr int kGainAuto = 4625;
constexpr int kMaximumGain = 1998;
constexpr int kMinimumGain = 1999;
constexpr int kMaximumGainSpin = 2002;
constexpr int kMinimumGainSpin = 2003;
// Red and blue digital gain each have a field, a spin and a label, and the spin ids do not simply
// follow their fields.
constexpr int kDigitalRed = 2470;
constexpr int kDigitalBlue = 2477;
constexpr int kDigitalRedSpin = 2473;
constexpr int kDigitalBlueSpin = 2481;
constexpr int kDigitalRedLabel = 2486;
constexpr int kDigitalBlueLabel = 2490;
constexpr int kWhiteBalanceAuto = 2241;
constexpr int kWhiteBalanceLabel = 2488;
constexpr int kBlackLevel = 2484;
constexpr int kBlackLevelRed = 2439;
constexpr int kBlackLevelBlue = 2444;
constexpr int kBlackLevelRedSpin = 2442;
constexpr int kBlackLevelBlueSpin = 2521;
constexpr int kBlackLevelRedLabel = 2489;
constexpr int kBlackLevelBlueLabel = 2493;
constexpr int kAlcReference = 1996;

// Image format.
constexpr int kTapGeometry = 2049;
constexpr int kBitAllocation = 1980;
constexpr int kSensorTaps = 5175;
constexpr int kClock = 4910;
constexpr int kOffsetY = 1982;
constexpr int kHeight = 1984;
// Offset X and Width sit at 4598 and 4600, far from Offset Y and Height.
constexpr int kOffsetX = 4598;
constexpr int kWidth = 4600;
constexpr int kBinningH = 2048;
constexpr int kBinningV = 2050;
constexpr int kBinningHLabel = 2161;
constexpr int kBinningVLabel = 2162;
// Id 5006 is also userE::kLensGroup; by the rule in that page's header, this control of the
// earlier page wins every lookup by that id.
constexpr int kBinningGainGroup = 5006;
constexpr int kBinningGain = 4970;

// Video output, test image, temperature.
constexpr int kBypass = 4923;
constexpr int kVideoSendMode = 4602;
constexpr int kCommandSequenceIndex = 5107;
constexpr int kTestImage = 2018;
constexpr int kTemperature = 1440;
constexpr int kGetTemperature = 2070;

// The spin buttons of the edit fields.
constexpr int kFramePeriodSpin = 6101;
constexpr int kFrameRateMinLimitSpin = 6102;
constexpr int kExposureTimeSpin = 6103;
constexpr int kExposureMinLimitSpin = 6104;
constexpr int kAnalogGainSpin = 6105;
constexpr int kBlackLevelSpin = 6106;
constexpr int kAlcReferenceSpin = 6107;
constexpr int kOffsetYSpin = 6108;
constexpr int kHeightSpin = 6109;
constexpr int kOffsetXSpin = 6110;
constexpr int kWidthSpin = 6111;
constexpr int kCommandSequenceIndexSpin = 6112;

}  // namespace tx::userA
