#pragma once
// Control ids of page "Factory A" (dialog 107), and the buttons it shares with "User D".

namespace tx::factoryA {

constexpr int kPage = 107;

constexpr int kModelList = 2548;
constexpr int kSetModel = 1020;
constexpr int kTerminal = 1016;
constexpr int kCameraReset = 1018;
constexpr int kStoreAll = 1105;
constexpr int kBaudRate = 2061;
constexpr int kBootArea = 2105;
constexpr int kTemperatureFactor = 5009;

// Factory gains, black offset and black levels.
constexpr int kGainAnalogAll = 5130;
constexpr int kGainDigitalAll = 5132;
constexpr int kGainDigitalRed = 5134;
constexpr int kGainDigitalBlue = 5136;
constexpr int kGainDigitalGr = 5138;
constexpr int kGainDigitalGb = 5140;
constexpr int kBlackOffsetAll = 5142;
constexpr int kBlackLevelAll = 4493;
constexpr int kBlackLevelRed = 5144;
constexpr int kBlackLevelBlue = 5146;
constexpr int kBlackLevelGr = 5148;
constexpr int kBlackLevelGb = 5150;
// The per-colour fields' spins, every second id from the first to the last, and their labels.
constexpr int kGainDigitalRedSpin = 5135;
constexpr int kGainDigitalBlueSpin = 5137;
constexpr int kGainDigitalGrSpin = 5139;
constexpr int kGainDigitalGbSpin = 5141;
constexpr int kBlackLevelRedSpin = 5145;
constexpr int kBlackLevelBlueSpin = 5147;
constexpr int kBlackLevelGrSpin = 5149;
constexpr int kBlackLevelGbSpin = 5151;
constexpr int kGainDigitalRedLabel = 5152;
constexpr int kGainDigitalBlueLabel = 5153;
constexpr int kGainDigitalGrLabel = 5154;
constexpr int kGainDigitalGbLabel = 5155;
constexpr int kBlackLevelRedLabel = 5156;
constexpr int kBlackLevelBlueLabel = 5157;
constexpr int kBlackLevelGrLabel = 5158;
constexpr int kBlackLevelGbLabel = 5159;

// Blemish black and white: recalibration and compensation numbers.
constexpr int kBlackThreshold = 2092;
constexpr int kWhiteThreshold = 4892;
constexpr int kRecalibrateBlack = 2299;
constexpr int kRecalibrateWhite = 4891;
constexpr int kReadCompensationWhite = 4918;
constexpr int kCompensationWhite = 4919;
constexpr int kReadCompensationBlack = 4920;
constexpr int kCompensationBlack = 4921;
// Blemish address rows: index ("No"), position, "Write", "Read".
constexpr int kBlackHIndex = 2094;
constexpr int kBlackHPosition = 2096;
constexpr int kBlackHWrite = 2151;
constexpr int kBlackHRead = 2152;
constexpr int kBlackVIndex = 2098;
constexpr int kBlackVPosition = 2100;
constexpr int kBlackVWrite = 2153;
constexpr int kBlackVRead = 2154;
constexpr int kWhiteHIndex = 4894;
constexpr int kWhiteHPosition = 4896;
constexpr int kWhiteHWrite = 4898;
constexpr int kWhiteHRead = 4899;
constexpr int kWhiteVIndex = 4900;
constexpr int kWhiteVPosition = 4902;
constexpr int kWhiteVWrite = 4904;
constexpr int kWhiteVRead = 4905;

// XML version: three one-digit displays, "Read" and the "Write" that stays disabled.
constexpr int kXmlVersionMajor = 4931;
constexpr int kXmlVersionMinor = 4932;
constexpr int kXmlVersionPatch = 4933;
constexpr int kReadXmlVersion = 4934;
constexpr int kWriteXmlVersion = 4935;

// The spin buttons of the edit fields.
constexpr int kGainAnalogAllSpin = 6501;
constexpr int kGainDigitalAllSpin = 6502;
constexpr int kBlackOffsetAllSpin = 6503;
constexpr int kBlackLevelAllSpin = 6504;
constexpr int kTemperatureFactorSpin = 6515;
constexpr int kWhiteThresholdSpin = 6505;
constexpr int kWhiteHIndexSpin = 6506;
constexpr int kWhiteHPositionSpin = 6507;
constexpr int kWhiteVIndexSpin = 6508;
constexpr int kWhiteVPositionSpin = 6509;
constexpr int kBlackThresholdSpin = 6510;
constexpr int kBlackHIndexSpin = 6511;
constexpr int kBlackHPositionSpin = 6512;
constexpr int kBlackVIndexSpin = 6513;
constexpr int kBlackVPositionSpin = 6514;

}  // namespace tx::factoryA
