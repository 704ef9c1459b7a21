/*
 * Opens and lists the serial ports of the single ver.1.1 Camera Link library through the
 * ClSerialTransport helpers. PortCount empties portList_, has ListPorts label each port from
 * clGetPortInfo, and returns the list's size. Open closes any earlier port, then loads the library
 * with every entry point before OpenPort goes on. The baud-rate message names the listed port of
 * openIndex_.
 */
#include "link/ClSerialV11Transport.h"

#include <algorithm>
#include <array>

namespace tx {

namespace {

// The entry points the library must export; Load checks for these, and ListPorts is given them as
// well.
constexpr const char* kEntryPoints[] = {
    "clSerialInit",       "clSerialClose", "clSetBaudRate",          "clSerialRead",
    "clSerialWrite",      "clFlushPort",   "clGetErrorText",         "clGetNumPorts",
    "clGetNumBytesAvail", "clGetPortInfo", "clGetSupportedBaudRates"};

}  // namespace

int ClSerialV11Transport::PortCount() {
    portList_.clear();
    ListPorts(kEntryPoints, "clGetNumPorts", [](const ClLibrary& library, std::uint32_t i) {
        std::array<char, cl::kTextBufferSize> manufacturer{};
        std::array<char, cl::kTextBufferSize> portId{};
        std::uint32_t manufacturerSize = cl::kTextBufferSize;
        std::uint32_t portIdSize = cl::kTextBufferSize;
        std::uint32_t version = 0;
        library.Entry<ClGetPortInfoFn>("clGetPortInfo")(i, manufacturer.data(), &manufacturerSize,
                                                        portId.data(), &portIdSize, &version);
        // The library may fill a buffer to the end without a terminator, so the last byte is
        // forced to end each string inside it.
        manufacturer.back() = '\0';
        portId.back() = '\0';
        return std::string(manufacturer.data()) + " - " + portId.data();
    });
    return static_cast<int>(portList_.size());
}

// The rate is not used here; LinkManager::Open calls SetBaudRate right after this succeeds.
bool ClSerialV11Transport::Open(int portIndex, int /*baudRate*/) {
    Close();
    lastError_.clear();
    // The library name is captured by value now, so the loader does not depend on this object
    // while OpenPort runs it.
    return OpenPort(portIndex, [name = LibraryName()](ClLibrary& library, std::string& why) {
        if (!library.Load(name, kEntryPoints)) {
            why = library.LastError();
            return false;
        }
        return true;
    });
}

std::string ClSerialV11Transport::UnsupportedBaudRateMessage() const {
    // Ports of several grabbers share this list, so the message names the port; a port opened
    // without a listing is named by the library.
    std::string port = PortListEntry(portList_, openIndex_);
    // An empty entry means openIndex_ has no line in the current listing.
    if (port.empty()) {
        port = LibraryName();
    }
    return "Selected baud rate is not supported in " + port + ".";
}

}  // namespace tx
