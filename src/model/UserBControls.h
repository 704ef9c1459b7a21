#pragma once
// Control ids of page "User B" (dialog 113): image quality.

namespace tx::userB {

constexpr int kPage = 113;

constexpr int kLutSelector = 2015;
constexpr int kGamma = 4911;
constexpr int kGammaLabel = 2541;
constexpr int kOpenLutTable = 2214;
constexpr int kShadingCorrection = 2046;
constexpr int kShadingMode = 2561;
constexpr int kRecalibrateShading = 2047;
constexpr int kBlemishWhiteEnable = 2019;
constexpr int kThresholdWhite = 2052;
constexpr int kRecalibrateWhite = 2051;
constexpr int kReadCompensation = 4916;
constexpr int kCompensationNumber = 4917;
constexpr int kAlcSpeed = 2601;
constexpr int kAwbSpeed = 5004;
constexpr int kAwbSpeedSpin = 5005;
constexpr int kAwbSpeedLabel = 5003;
constexpr int kReadAlcStatus = 2564;
constexpr int kAlcStatus = 2565;

// The area grids: 16 check boxes each, numbered from the first in the order of their commands
// (ALCLR, ALCLMR, ... ALCHL and AWBLR ... AWBHL), and their "Select all".
constexpr int kAlcSelectAll = 4626;
constexpr int kAwbSelectAll = 4627;
constexpr int kAlcAreaFirst = 4021;
constexpr int kAlcAreaLast = 4036;
constexpr int kAwbAreaFirst = 4037;
constexpr int kAwbAreaLast = 4052;
// The AWB grid's group box and the eight labels of its rows and columns.
constexpr int kAwbAreaGroup = 4978;
constexpr int kAwbAreaLabels[] = {4979, 4980, 4981, 4982, 4983, 4984, 4985, 4986};
constexpr int kAwbAreaLabelFirst = kAwbAreaLabels[0];
constexpr int kAwbAreaLabelLast = kAwbAreaLabels[7];

// Look-up-table entries: index and data fields with their spins, "Read" and "Write" of each
// colour, and the label of each row.
constexpr int kLutRIndex = 4603;
constexpr int kLutRIndexSpin = 4604;
constexpr int kLutRData = 4605;
constexpr int kLutRDataSpin = 4606;
constexpr int kLutRRead = 4607;
constexpr int kLutRWrite = 4608;
constexpr int kLutRLabel = 4976;
constexpr int kLutGIndex = 4609;
constexpr int kLutGIndexSpin = 4610;
constexpr int kLutGData = 4611;
constexpr int kLutGDataSpin = 4612;
constexpr int kLutGRead = 4613;
constexpr int kLutGWrite = 4614;
constexpr int kLutGLabel = 4993;
constexpr int kLutBIndex = 4616;
constexpr int kLutBIndexSpin = 4617;
constexpr int kLutBData = 4618;
constexpr int kLutBDataSpin = 4619;
constexpr int kLutBRead = 4620;
constexpr int kLutBWrite = 4621;
constexpr int kLutBLabel = 4977;

// White blemish address rows: index ("No"), position, "Read", "Write".
constexpr int kWhiteHIndex = 2056;
constexpr int kWhiteHPosition = 2062;
constexpr int kWhiteHRead = 2146;
constexpr int kWhiteHWrite = 2068;
constexpr int kWhiteVIndex = 2072;
constexpr int kWhiteVPosition = 2074;
constexpr int kWhiteVRead = 2147;
constexpr int kWhiteVWrite = 2069;

// The spin buttons of the edit fields.
constexpr int kAlcSpeedSpin = 6201;
constexpr int kThresholdWhiteSpin = 6202;
constexpr int kWhiteHIndexSpin = 6203;
constexpr int kWhiteHPositionSpin = 6204;
constexpr int kWhiteVIndexSpin = 6205;
constexpr int kWhiteVPositionSpin = 6206;

}  // namespace tx::userB
