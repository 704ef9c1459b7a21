#pragma once
// Command ids of menu 601, the main dialog's menu bar: the menu template and the code that
// carries out each command both name them here.

#include "resources/DialogTemplate.h"

namespace tx::menu {

// File
constexpr int kOpen = 32781;
constexpr int kSaveAllData = 32786;
constexpr int kSaveShippingData = 32787;
constexpr int kCompareWithFile = 32794;
constexpr int kExit = kIdCancel;
// Settings
constexpr int kReload = 32775;
constexpr int kLoadSettings = 32777;
constexpr int kStoreSettings = 32776;
// Utility
constexpr int kEditUserId = 32773;
constexpr int kEditCameraId = 32778;
// LUT
constexpr int kOpenLutFile = 32779;
constexpr int kSaveLutFile = 32780;
constexpr int kLoadAllLut = 32784;
// Help
constexpr int kAbout = 32774;
constexpr int kOpenCommunication = 32785;
// Sequence
constexpr int kOpenSequence = 32793;
constexpr int kSaveSequence = 32792;

}  // namespace tx::menu
