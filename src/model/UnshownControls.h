#pragma once
// Control ids of the parameter database's rows that no page holds. No window shows them; their
// rows carry factory commands for the settings file and the full read, and each is named after
// the command it carries.

namespace tx::unshown {

constexpr int kBOF = 2533;
constexpr int kGF2 = 2515;
constexpr int kGF3 = 2517;
constexpr int kGF4 = 2519;
constexpr int kPGFR2 = 2461;
constexpr int kPGFB2 = 2465;
constexpr int kPGFR3 = 2469;
constexpr int kPGFB3 = 2502;
constexpr int kPGFR4 = 2509;
constexpr int kPGFB4 = 2511;
constexpr int kBLF2 = 2479;
constexpr int kBLF3 = 2483;
constexpr int kBLF4 = 2487;
constexpr int kBLFR1 = 2423;
constexpr int kBLFB1 = 2438;
constexpr int kBLFR2 = 2427;
constexpr int kBLFB2 = 2441;
constexpr int kBLFR3 = 2430;
constexpr int kBLFB3 = 2445;
constexpr int kBLFR4 = 2434;
constexpr int kBLFB4 = 2449;
constexpr int kBOCMD = 3008;
constexpr int kBOCM1 = 3009;
constexpr int kBOCM2 = 3010;
constexpr int kBOCM3 = 3011;
constexpr int kBOCM4 = 3012;
constexpr int kADB = 4012;
constexpr int kDBSTA1 = 4013;
constexpr int kDBSTO1 = 4015;
constexpr int kDBSTA2 = 4017;
constexpr int kDBSTO2 = 4019;
constexpr int kFAS = 4915;
constexpr int kHKP = 4928;
constexpr int kABALL = 4997;

}  // namespace tx::unshown
