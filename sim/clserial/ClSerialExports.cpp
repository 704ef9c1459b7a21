// libclserial.so: the 2001 library that offers a choice of grabber manufacturers. The simulator
// is the one manufacturer; its serial ports are the models in TXCAMSIM_PORTS.

#include <string>
#include <type_traits>

#include "clserial/SimPorts.h"
#include "link/ClSerialApi.h"

using namespace txclsim;

TXCL_EXPORT std::int32_t clGetNumManufacturers(std::uint32_t* manufacturerCount) {
    if (manufacturerCount == nullptr) {
        return tx::cl::kErrInvalidReference;
    }
    ListingDelay();
    *manufacturerCount = 1;
    return tx::cl::kNoError;
}

TXCL_EXPORT std::int32_t clGetManufacturer(std::uint32_t index, char* name, std::uint32_t* nameSize,
                                           std::uint32_t* version) {
    if (index != 0) {
        return tx::cl::kErrInvalidIndex;
    }
    if (version != nullptr) {
        *version = tx::cl::kVersion10;
    }
    return CopyText(kManufacturer, name, nameSize);
}

// There is only one manufacturer to choose, so selecting it changes nothing; a port may also be
// opened without selecting first.
TXCL_EXPORT std::int32_t clSelectManufacturer(const char* name) {
    if (name == nullptr || std::string(name) != kManufacturer) {
        return tx::cl::kErrManufacturerDoesNotExist;
    }
    return tx::cl::kNoError;
}

TXCL_EXPORT std::int32_t clGetNumSerialPorts(std::uint32_t* portCount) {
    if (portCount == nullptr) {
        return tx::cl::kErrInvalidReference;
    }
    *portCount = static_cast<std::uint32_t>(PortModels().size());
    return tx::cl::kNoError;
}

TXCL_EXPORT std::int32_t clGetSerialPortIdentifier(std::uint32_t serialIndex, char* portId,
                                                   std::uint32_t* portIdSize) {
    if (serialIndex >= PortModels().size()) {
        return tx::cl::kErrInvalidIndex;
    }
    return CopyText(PortIdentifier(serialIndex), portId, portIdSize);
}

TXCL_EXPORT std::int32_t clGetErrorText(std::int32_t errorCode, char* text,
                                        std::uint32_t* textSize) {
    return GetErrorText(errorCode, text, textSize);
}

// The tool calls these through the pointer types of ClSerialApi.h; a signature that drifted from
// them would only show as a crash at run time.
static_assert(std::is_same_v<decltype(&clGetNumManufacturers), ClGetNumManufacturersFn>);
static_assert(std::is_same_v<decltype(&clGetManufacturer), ClGetManufacturerFn>);
static_assert(std::is_same_v<decltype(&clSelectManufacturer), ClSelectManufacturerFn>);
static_assert(std::is_same_v<decltype(&clGetNumSerialPorts), ClGetNumSerialPortsFn>);
static_assert(std::is_same_v<decltype(&clGetSerialPortIdentifier), ClGetSerialPortIdentifierFn>);
static_assert(std::is_same_v<decltype(&clGetErrorText), ClGetErrorTextFn>);
