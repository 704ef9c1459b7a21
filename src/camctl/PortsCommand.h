#pragma once
// `tx-camctl ports`: where a camera may be found, as the window tool's port editor and
// communication dialog list it: the serial devices present, the COM port names and the devices
// they stand for, and the Camera Link libraries of the three generations with their ports.

namespace tx {

class CoreServices;

// Opens no link. Returns the exit status.
int RunPortsCommand(CoreServices& services, bool json);

}  // namespace tx
