// The entry points every generation shares: a port is opened, read, written and closed the same
// way in all three libraries, and the two later ones set its rate alike. Each library's version
// script decides which of them it shows.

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

TXCL_EXPORT std::int32_t clGetSupportedBaudRates(void* serialRef, std::uint32_t* baudRateMask) {
    return GetSupportedBaudRates(serialRef, baudRateMask);
}

TXCL_EXPORT std::int32_t clSetBaudRate(void* serialRef, std::uint32_t baudRateBit) {
    return SetBaudRate(serialRef, baudRateBit);
}

// The tool calls these through the pointer types of ClSerialApi.h; a signature that drifted from
// them would only show as a crash at run time.
static_assert(std::is_same_v<decltype(&clSerialInit), ClSerialInitFn>);
static_assert(std::is_same_v<decltype(&clSerialClose), ClSerialCloseFn>);
static_assert(std::is_same_v<decltype(&clSerialRead), ClSerialReadFn>);
static_assert(std::is_same_v<decltype(&clSerialWrite), ClSerialWriteFn>);
static_assert(std::is_same_v<decltype(&clGetSupportedBaudRates), ClGetSupportedBaudRatesFn>);
static_assert(std::is_same_v<decltype(&clSetBaudRate), ClSetBaudRateFn>);
