#pragma once
// Control ids of page "User C" (dialog 114): inputs and outputs.

namespace tx::userC {

constexpr int kPage = 114;

// TTL output and user outputs.
constexpr int kTtlInvert = 1985;
constexpr int kUserOutput0 = 5173;
constexpr int kUserOutput1 = 5174;

// Pulse generator 0.
constexpr int kPulseLength = 4378;
constexpr int kPulseStart = 4386;
constexpr int kPulseEnd = 4394;
constexpr int kPulseRepeat = 4402;
constexpr int kPulseClear = 4410;
constexpr int kPulseSync = 4415;
constexpr int kPulseInvert = 4431;
constexpr int kPulseDivide = 4424;
constexpr int kPulseInput = 4427;

// NAND inputs.

constexpr int kTtlSource = 1981;
constexpr int kNand0Source1 = 4419;
constexpr int kNand0Source2 = 4421;
constexpr int kNand1Source1 = 4422;
constexpr int kNand1Source2 = 4423;
constexpr int kNand0Invert1 = 4435;
constexpr int kNand0Invert2 = 4436;
constexpr int kNand1Invert1 = 4437;
constexpr int kNand1Invert2 = 4438;

// Counters 1 to 3: event source, "Reset", "Read" and the value display.
constexpr int kCounterEventSource[] = {5115, 5120, 5125};
constexpr int kCounterReset[] = {5116, 5121, 5126};
constexpr int kCounterRead[] = {5119, 5124, 5129};
constexpr int kCounterValue[] = {5117, 5122, 5127};

// The spin buttons of the edit fields.
constexpr int kPulseLengthSpin = 6301;
constexpr int kPulseStartSpin = 6302;
constexpr int kPulseEndSpin = 6303;
constexpr int kPulseRepeatSpin = 6304;
constexpr int kPulseDivideSpin = 6305;

}  // namespace tx::userC
