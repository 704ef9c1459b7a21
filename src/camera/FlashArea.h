#pragma once
// The camera's flash areas: the factory set (0) and three user sets (1 to 3). A store copies the
// camera's current settings into an area, a load makes an area's settings the current ones.

#include <cstdint>
#include <string>

namespace tx {

class Command;

inline constexpr int kFactoryArea = 0;
inline constexpr int kLastUserArea = 3;
// How long the communication dialog gives the camera for a store and for a load.
inline constexpr std::uint32_t kFlashStoreTimeoutMs = 40000;
inline constexpr std::uint32_t kFlashLoadTimeoutMs = 10000;

// The factory area is stored with SA00=0, a user area with SA=area; false when the camera
// refused it or did not complete it in time.
bool StoreFlashArea(Command& command, int area, std::uint32_t timeoutMs);
bool LoadFlashArea(Command& command, int area, std::uint32_t timeoutMs);
// The line a store or a load of `area` sends, without its line end, for messages.
std::string StoreFlashAreaLine(int area);
std::string LoadFlashAreaLine(int area);

}  // namespace tx
