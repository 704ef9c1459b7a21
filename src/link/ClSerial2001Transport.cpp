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

int ClSerial2001Transport::PortCount() {
    ListPorts([name = LibraryName()](std::vector<std::string>& entries) {
        ClLibrary library;
        if (!library.Load(name, kEntryPoints)) {
            return false;
        }
        auto getNumManufacturers = library.Entry<ClGetNumManufacturersFn>("clGetNumManufacturers");
        auto getManufacturer = library.Entry<ClGetManufacturerFn>("clGetManufacturer");

        std::uint32_t count = 0;
        getNumManufacturers(&count);
        for (std::uint32_t i = 0; i < std::min(count, kMaxPortListEntries); ++i) {
            std::array<char, cl::kTextBufferSize> text{};
            std::uint32_t size = cl::kTextBufferSize;
            std::uint32_t version = 0;
            getManufacturer(i, text.data(), &size, &version);
            text.back() = '\0';
            entries.emplace_back(text.data());
        }
        return true;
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
