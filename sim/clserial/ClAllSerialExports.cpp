// libclallserial.so: the ver.1.1 library that lists the serial ports of every installed grabber.
// Here the one installed grabber is the simulator, with a port per model in TXCAMSIM_PORTS.

#include <type_traits>

#include "clserial/SimPorts.h"
#include "link/ClSerialApi.h"

using namespace txclsim;

TXCL_EXPORT std::int32_t clGetNumPorts(std::uint32_t* portCount) {
    if (portCount == nullptr) {
        return tx::cl::kErrInvalidReference;
    }
    ListingDelay();
    *portCount = static_cast<std::uint32_t>(PortModels().size());
    return tx::cl::kNoError;
}

TXCL_EXPORT std::int32_t clGetPortInfo(std::uint32_t serialIndex, char* manufacturer,
                                       std::uint32_t* manufacturerSize, char* portId,
                                       std::uint32_t* portIdSize, std::uint32_t* version) {
    if (serialIndex >= PortModels().size()) {
        return tx::cl::kErrInvalidIndex;
    }
    // Both sizes are reported even when the first text does not fit.
    const std::int32_t first = CopyText(kManufacturer, manufacturer, manufacturerSize);
    const std::int32_t second = CopyText(PortIdentifier(serialIndex), portId, portIdSize);
    if (version != nullptr) {
        *version = tx::cl::kVersion11;
    }
    return first != tx::cl::kNoError ? first : second;
}

TXCL_EXPORT std::int32_t clFlushPort(void* serialRef) {
    return FlushPort(serialRef);
}

TXCL_EXPORT std::int32_t clGetNumBytesAvail(void* serialRef, std::uint32_t* byteCount) {
    return GetNumBytesAvail(serialRef, byteCount);
}

TXCL_EXPORT std::int32_t clGetErrorText(const char* manufacturer, std::int32_t errorCode,
                                        char* text, std::uint32_t* textSize) {
    // Codes of another maker's library are not ours to explain.
    if (manufacturer != nullptr && std::string(manufacturer) != kManufacturer) {
        return tx::cl::kErrManufacturerDoesNotExist;
    }
    return GetErrorText(errorCode, text, textSize);
}

// The tool calls these through the pointer types of ClSerialApi.h; a signature that drifted from
// them would only show as a crash at run time.
static_assert(std::is_same_v<decltype(&clGetNumPorts), ClGetNumPortsFn>);
static_assert(std::is_same_v<decltype(&clGetPortInfo), ClGetPortInfoFn>);
static_assert(std::is_same_v<decltype(&clFlushPort), ClFlushPortFn>);
static_assert(std::is_same_v<decltype(&clGetNumBytesAvail), ClGetNumBytesAvailFn>);
static_assert(std::is_same_v<decltype(&clGetErrorText), ClAllGetErrorTextFn>);
