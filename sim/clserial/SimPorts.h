#pragma once
// The simulated cameras behind the substitute Camera Link serial libraries. Every library
// generation exports its own set of entry points; they all end up here, where each serial port
// is one CameraPort of the simulator.
//
// Ports and models come from TXCAMSIM_PORTS (models separated by ';', default one
// "TX-7340C-NRLX"), the traffic log from TXCAMSIM_LOG, the faults of every port from
// TXCAMSIM_FAULTS (tx-camsim's fault switches separated by ';', e.g. "late=300;hangup=500").
// TXCAMSIM_INIT_DELAY_MS makes every clSerialInit take that many milliseconds before it returns,
// as the library of a grabber that first wakes its board may; TXCAMSIM_LIST_DELAY_MS does the
// same to counting the ports or manufacturers. They are read anew whenever ports are listed or
// opened, so a program may change them between two enumerations.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/CameraPort.h"

// The entry points are the only symbols a library shows; everything else stays inside it.
#define TXCL_EXPORT extern "C" __attribute__((visibility("default")))

namespace txclsim {

// The one manufacturer of every simulated port.
inline constexpr const char* kManufacturer = "Simulated Camera Link";

std::vector<std::string> PortModels();
// Blocks as long as TXCAMSIM_LIST_DELAY_MS says: called where a library counts what it lists.
void ListingDelay();
// The faults every newly opened port starts with; a bad switch is reported on standard error
// and left out.
txsim::Faults PortFaults();
// How a port is identified by the libraries that name their ports.
std::string PortIdentifier(std::uint32_t index);

// Copies `text` zero-terminated into `buffer` of `*size` bytes. When it does not fit (or there is
// no buffer), `*size` says how many bytes it needs and the result is a buffer-too-small error.
std::int32_t CopyText(const std::string& text, char* buffer, std::uint32_t* size);

std::int32_t SerialInit(std::uint32_t serialIndex, void** serialRef);
void SerialClose(void* serialRef);
std::int32_t SerialRead(void* serialRef, char* buffer, std::uint32_t* byteCount,
                        std::uint32_t timeoutMs);
std::int32_t SerialWrite(void* serialRef, char* buffer, std::uint32_t* byteCount,
                         std::uint32_t timeoutMs);
std::int32_t GetSupportedBaudRates(void* serialRef, std::uint32_t* baudRateMask);
std::int32_t SetBaudRate(void* serialRef, std::uint32_t baudRateBit);
std::int32_t FlushPort(void* serialRef);
std::int32_t GetNumBytesAvail(void* serialRef, std::uint32_t* byteCount);
std::int32_t GetErrorText(std::int32_t errorCode, char* text, std::uint32_t* textSize);

}  // namespace txclsim
