/*
 * Lists and opens ports through the single 2001 library. The port list holds the library's
 * manufacturer names, and opening entry i loads the library on a thread of its own and selects
 * manufacturer i by name. OpenPort then calls clSerialInit with index i. Listing and opening both
 * require the same set of entry points.
 */
#include "link/ClSerial2001Transport.h"

#include <algorithm>
#include <array>

namespace tx {

namespace {

// Listing and opening both load with these, so a library that cannot open a port yields no port
// list either.
constexpr const char* kEntryPoints[] = {"clGetManufacturer",
                                        "clGetNumManufacturers",
                                        "clSelectManufacturer",
                                        "clGetNumSerialPorts",
                                        "clGetSerialPortIdentifier",
                                        "clSerialInit",
                                        "clSerialClose",
                                        "clSerialRead",
                                        "clSerialWrite",
                                        "clGetSupportedBaudRates",
                                        "clSetBaudRate",
                                        "clGetErrorText"};

}  // namespace

int ClSerial2001Transport::PortCount() {
    ListPorts(kEntryPoints, "clGetNumManufacturers", [](const ClLibrary& library, std::uint32_t i) {
        std::array<char, cl::kTextBufferSize> text{};
        std::uint32_t size = cl::kTextBufferSize;
        std::uint32_t version = 0;
        // The size goes in as the buffer's size; the returned status and version are not used.
        library.Entry<ClGetManufacturerFn>("clGetManufacturer")(i, text.data(), &size, &version);
        // Ends the text even when the library filled all 128 bytes without a terminator.
        text.back() = '\0';
        return std::string(text.data());
    });
    return static_cast<int>(portList_.size());
}

bool ClSerial2001Transport::Open(int portIndex, int /*baudRate*/) {
    Close();
    lastError_.clear();
    // A link reopened before anyone asked for the port list still finds its manufacturer.
    if (portList_.empty()) {
        PortCount();
    }
    // The library name and the manufacturer are copied into the step, because it runs on another
    // thread and touches only what it holds.
    return OpenPort(portIndex, [name = LibraryName(), manufacturer = PortName(portIndex)](
                                   ClLibrary& library, std::string& why) {
        if (!library.Load(name, kEntryPoints)) {
            why = library.LastError();
            return false;
        }
        auto selectManufacturer = library.Entry<ClSelectManufacturerFn>("clSelectManufacturer");
        if (const std::int32_t status = selectManufacturer(manufacturer.c_str());
            status != cl::kNoError) {
            why = "clSelectManufacturer of \"" + manufacturer + "\" returned " +
                  std::to_string(status);
            return false;
        }
        return true;
    });
}

}  // namespace tx
