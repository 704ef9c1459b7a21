/*
 * Names the control ids of dialog 100 for its template, Dialog100, which places each one. Texts
 * that are never addressed take kStaticId there instead of an entry here.
 */
#pragma once
// Control ids of dialog 100, "About This Control".

namespace tx::about {

constexpr int kDialog = 100;

constexpr int kStatusStrip = 1690;
constexpr int kTitle = 1000;
constexpr int kVersion = 1002;
constexpr int kDescription = 1302;
constexpr int kLink = 1708;
constexpr int kModel = 1118;
constexpr int kFirmware = 1111;
constexpr int kFpga = 1709;
constexpr int kCameraId = 1114;
constexpr int kXml = 4961;
constexpr int kDeviceVersionLabel = 1871;
constexpr int kSaveDeviceVersion = 4501;
constexpr int kUserId = 1170;
constexpr int kSaveUserId = 1710;
constexpr int kProtect = 1711;
constexpr int kEnableEdit = 1712;
constexpr int kHelpList = 1793;
constexpr int kViewHelp = 1221;
// The four device version fields, in the order Dialog100 lays them out in one cell.
constexpr int kDeviceVersion[] = {4497, 4498, 4499, 4500};

}  // namespace tx::about
