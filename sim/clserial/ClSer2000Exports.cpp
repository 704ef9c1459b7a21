// clsersim.so: a first-generation library of one grabber maker, the simulator, with a serial
// port per model in TXCAMSIM_PORTS. Its line runs at 9600 bit/s, the only rate these libraries
// know, so it has no baud-rate calls.

#include <type_traits>

#include "clserial/SimPorts.h"
#include "link/ClSerialApi.h"

using namespace txclsim;

TXCL_EXPORT std::int32_t clSerialInit(std::uint32_t serialIndex, void** serialRef) {
    return SerialInit(serialIndex, serialRef);
}

TXCL_EXPORT void clSerialClose(void* serialRef) {
    SerialClose(serialRef);
}

TXCL_EXPORT std::int32_t clSerialRead(void* serialRef, char* buffer, std::uint32_t* byteCount,
                                      std::uint32_t timeoutMs) {
    return SerialRead(serialRef, buffer, byteCount, timeoutMs);
}

TXCL_EXPORT std::int32_t clSerialWrite(void* serialRef, char* buffer, std::uint32_t* byteCount,
                                       std::uint32_t timeoutMs) {
    return SerialWrite(serialRef, buffer, byteCount, timeoutMs);
}

// The tool calls these through the pointer types of ClSerialApi.h; a signature that drifted from
// them would only show as a crash at run time.
static_assert(std::is_same_v<decltype(&clSerialInit), ClSerialInitFn>);
static_assert(std::is_same_v<decltype(&clSerialClose), ClSerialCloseFn>);
static_assert(std::is_same_v<decltype(&clSerialRead), ClSerialReadFn>);
static_assert(std::is_same_v<decltype(&clSerialWrite), ClSerialWriteFn>);
