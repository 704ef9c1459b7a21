#pragma once
// Control ids of page "User C" (dialog 114): inputs and outputs.

namespace tx::userC {

constexpr int kTtlSource = 1981;
constexpr int kNand0Source1 = 4419;
constexpr int kNand0Source2 = 4421;
constexpr int kNand1Source1 = 4422;
constexpr int kNand1Source2 = 4423;
constexpr int kPulseInput = 4427;

// Counters 1 to 3: "Reset", "Read" and the value display.
constexpr int kCounterReset[] = {5116, 5121, 5126};
constexpr int kCounterRead[] = {5119, 5124, 5129};
constexpr int kCounterValue[] = {5117, 5122, 5127};

}  // namespace tx::userC
