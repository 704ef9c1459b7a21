#include "link/ClSerial2001Transport.h"

#include <algorithm>
#include <array>

namespace tx {

namespace {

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

bool ClSerial2001Transport::LoadInto(ClLibrary& library) const {
    return library.Load(LibraryName(), kEntryPoints);
}

int ClSerial2001Transport::PortCount() {
    // A library of its own: a port may be open through port_ while the list is refreshed.
    ClLibrary library;
    if (!LoadInto(library)) {
        return static_cast<int>(portList_.size());
    }
    portList_.clear();
    auto getNumManufacturers = library.Entry<ClGetNumManufacturersFn>("clGetNumManufacturers");
    auto getManufacturer = library.Entry<ClGetManufacturerFn>("clGetManufacturer");

    std::uint32_t count = 0;
    getNumManufacturers(&count);
    for (std::uint32_t i = 0; i < std::min(count, kMaxPortListEntries); ++i) {
        std::array<char, cl::kTextBufferSize> name{};
        std::uint32_t size = cl::kTextBufferSize;
        std::uint32_t version = 0;
        getManufacturer(i, name.data(), &size, &version);
        name.back() = '\0';
        portList_.emplace_back(name.data());
    }
    return static_cast<int>(portList_.size());
}

bool ClSerial2001Transport::Open(int portIndex, int /*baudRate*/) {
    Close();
    lastError_.clear();
    // A link reopened before anyone asked for the port list still finds its manufacturer.
    if (portList_.empty()) {
        PortCount();
    }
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
