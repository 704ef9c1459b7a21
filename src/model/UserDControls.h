#pragma once
// Control ids of page "User D" (dialog 115): the sequencer.

namespace tx::userD {

constexpr int kPage = 115;

// The shown sequence entry.
constexpr int kEntryNumber = 5079;
constexpr int kEntrySpin = 5080;
constexpr int kFrameCount = 5081;
constexpr int kNextIndex = 5083;
constexpr int kWidth = 5085;
constexpr int kHeight = 5087;
constexpr int kOffsetX = 5089;
constexpr int kOffsetY = 5091;
constexpr int kGain = 5093;
constexpr int kExposureTime = 5095;
constexpr int kHBinning = 5097;
constexpr int kVBinning = 5098;
constexpr int kHBinningLabel = 5001;
constexpr int kVBinningLabel = 5002;
constexpr int kLutEnable = 5099;
constexpr int kBlackLevel = 5100;
constexpr int kGainRed = 5102;
constexpr int kGainBlue = 5104;
constexpr int kGainRedSpin = 5103;
constexpr int kGainBlueSpin = 5105;
constexpr int kGainRedLabel = 4998;
constexpr int kGainBlueLabel = 4999;
constexpr int kWrite = 5106;

// The sequencer as a whole.
constexpr int kReadIndex = 4906;
constexpr int kIndexDisplay = 4907;
constexpr int kReset = 4908;
constexpr int kLutMode = 4909;
constexpr int kOnOff = 5176;
constexpr int kModeSelect = 5177;
constexpr int kSetStart = 5178;
constexpr int kSetSelector = 5179;
constexpr int kRepetition = 4649;
constexpr int kAoiIndex = 6450;

// Multi ROI: six settings of four regions (0 to 3); the ids run in steps of two per region, row
// by row.
enum RoiSetting { RoiWidth, RoiHeight, RoiOffsetX, RoiOffsetY, RoiHEnable, RoiVEnable };
constexpr int kRoiFirst = 5012;
// Their spins, one after the other, row by row.
constexpr int kRoiSpinFirst = 6421;
constexpr int Roi(RoiSetting setting, int region) {
    return kRoiFirst + 8 * setting + 2 * region;
}

// The spin buttons of the edit fields.
constexpr int kRepetitionSpin = 6401;
constexpr int kFrameCountSpin = 6402;
constexpr int kNextIndexSpin = 6403;
constexpr int kWidthSpin = 6404;
constexpr int kHeightSpin = 6405;
constexpr int kOffsetXSpin = 6406;
constexpr int kOffsetYSpin = 6407;
constexpr int kGainSpin = 6408;
constexpr int kExposureTimeSpin = 6409;
constexpr int kBlackLevelSpin = 6410;
constexpr int kSetStartSpin = 6411;
constexpr int kSetSelectorSpin = 6412;

}  // namespace tx::userD
