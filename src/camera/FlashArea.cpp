/*
 * Sends the flash store and load commands through Command and builds the matching text lines for
 * messages. The store command chosen depends on whether the area is the factory one.
 */
#include "camera/FlashArea.h"

#include "protocol/Command.h"

namespace tx {
namespace {

// Only area 0 uses SA00; every other value, in range or not, uses SA.
int StoreCommand(int area) {
    return area == kFactoryArea ? cmd::SA00 : cmd::SA;
}

}  // namespace

bool StoreFlashArea(Command& command, int area, std::uint32_t timeoutMs) {
    return command.WriteValue(StoreCommand(area), area, timeoutMs);
}

bool LoadFlashArea(Command& command, int area, std::uint32_t timeoutMs) {
    return command.WriteValue(cmd::LD, area, timeoutMs);
}

std::string StoreFlashAreaLine(int area) {
    return Command::GetCommandName(StoreCommand(area)) + "=" + std::to_string(area);
}

std::string LoadFlashAreaLine(int area) {
    return Command::GetCommandName(cmd::LD) + "=" + std::to_string(area);
}

}  // namespace tx
