#pragma once
// Control ids of dialog 101, "Camera Id".

namespace tx::cameraId {

constexpr int kDialog = 101;

constexpr int kStatusStrip = 1691;
constexpr int kSave = 1537;
// The ten characters of the id, left to right.
constexpr int kCharacters[] = {1172, 1176, 1178, 1180, 1184, 1191, 1196, 1202, 1209, 1219};

}  // namespace tx::cameraId
