#pragma once
// The Camera Link serial API as the tool calls it. A grabber maker's library exports these entry
// points with C linkage and the default calling convention; every status is a 32-bit signed
// integer with 0 for success, every size or count travels by address as a 32-bit unsigned
// integer, and a port is named by the opaque reference that clSerialInit hands out. Keeping to
// exactly these types is what lets a real grabber's library load in place of our simulated ones.
//
// Only the pointer types are declared here: the three generations export different sets of
// functions under partly the same names, and the transports reach them through dlsym anyway.
// A library built by us checks its definitions against these types.

#include <cstdint>

extern "C" {

// Every library generation.
typedef std::int32_t (*ClSerialInitFn)(std::uint32_t serialIndex, void** serialRef);
typedef void (*ClSerialCloseFn)(void* serialRef);
// byteCount: in, the number of bytes wanted; out, the number read.
typedef std::int32_t (*ClSerialReadFn)(void* serialRef, char* buffer, std::uint32_t* byteCount,
                                       std::uint32_t timeoutMs);
// byteCount: in, the number of bytes to send; out, the number sent.
typedef std::int32_t (*ClSerialWriteFn)(void* serialRef, char* buffer, std::uint32_t* byteCount,
                                        std::uint32_t timeoutMs);

// Baud rates: the library reports the OR of the rate bits a port supports and is given exactly
// one bit to switch to.
typedef std::int32_t (*ClGetSupportedBaudRatesFn)(void* serialRef, std::uint32_t* baudRateMask);
typedef std::int32_t (*ClSetBaudRateFn)(void* serialRef, std::uint32_t baudRateBit);

typedef std::int32_t (*ClFlushPortFn)(void* serialRef);
typedef std::int32_t (*ClGetNumBytesAvailFn)(void* serialRef, std::uint32_t* byteCount);

// The libraries of one grabber (clser*, libclserial) describe their own errors by code.
typedef std::int32_t (*ClGetErrorTextFn)(std::int32_t errorCode, char* text,
                                         std::uint32_t* textSize);
// The library of all grabbers (libclallserial) asks which maker's library the code came from.
typedef std::int32_t (*ClAllGetErrorTextFn)(const char* manufacturer, std::int32_t errorCode,
                                            char* text, std::uint32_t* textSize);

// The library of all grabbers lists the ports of every installed grabber.
typedef std::int32_t (*ClGetNumPortsFn)(std::uint32_t* portCount);
// Each text comes back zero-terminated; on entry a size holds its buffer's size.
typedef std::int32_t (*ClGetPortInfoFn)(std::uint32_t serialIndex, char* manufacturer,
                                        std::uint32_t* manufacturerSize, char* portId,
                                        std::uint32_t* portIdSize, std::uint32_t* version);

// The 2001 library offers a choice of manufacturers, one of which is selected before a port of
// it is opened.
typedef std::int32_t (*ClGetNumManufacturersFn)(std::uint32_t* manufacturerCount);
typedef std::int32_t (*ClGetManufacturerFn)(std::uint32_t index, char* name,
                                            std::uint32_t* nameSize, std::uint32_t* version);
typedef std::int32_t (*ClSelectManufacturerFn)(const char* name);
typedef std::int32_t (*ClGetNumSerialPortsFn)(std::uint32_t* portCount);
typedef std::int32_t (*ClGetSerialPortIdentifierFn)(std::uint32_t serialIndex, char* portId,
                                                    std::uint32_t* portIdSize);

}  // extern "C"

namespace tx::cl {

// Status codes, with the values the Camera Link standard gives them.
inline constexpr std::int32_t kNoError = 0;
inline constexpr std::int32_t kErrBufferTooSmall = -10001;
inline constexpr std::int32_t kErrManufacturerDoesNotExist = -10002;
inline constexpr std::int32_t kErrPortInUse = -10003;
inline constexpr std::int32_t kErrTimeout = -10004;
inline constexpr std::int32_t kErrInvalidIndex = -10005;
inline constexpr std::int32_t kErrInvalidReference = -10006;
inline constexpr std::int32_t kErrErrorNotFound = -10007;
inline constexpr std::int32_t kErrBaudRateNotSupported = -10008;

// Library versions reported with a port or a manufacturer.
inline constexpr std::uint32_t kVersion10 = 2;
inline constexpr std::uint32_t kVersion11 = 3;

// The baud-rate bits; a rate without a bit maps to 0.
inline constexpr std::uint32_t BaudRateBit(int baudRate) {
    switch (baudRate) {
        case 9600:
            return 1;
        case 19200:
            return 2;
        case 38400:
            return 4;
        case 57600:
            return 8;
        case 115200:
            return 16;
        case 230400:
            return 32;
        case 460800:
            return 64;
        case 921600:
            return 128;
        default:
            return 0;
    }
}

// The size of the text buffers handed to the enumeration calls.
inline constexpr std::uint32_t kTextBufferSize = 128;

}  // namespace tx::cl
