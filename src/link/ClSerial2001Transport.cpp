#include "link/ClSerial2001Transport.h"

#include <algorithm>
#include <array>

#include "platform/Platform.h"

namespace tx {

ClSerial2001Transport::ClSerial2001Transport(Platform& platform) : platform_(platform) {}

ClSerial2001Transport::~ClSerial2001Transport() {
    Close();
}

bool ClSerial2001Transport::LoadInto(ClLibrary& library) {
    return library.Load("libclserial.so",
                        {"clGetManufacturer", "clGetNumManufacturers", "clSelectManufacturer",
                         "clGetNumSerialPorts", "clGetSerialPortIdentifier", "clSerialInit",
                         "clSerialClose", "clSerialRead", "clSerialWrite",
                         "clGetSupportedBaudRates", "clSetBaudRate", "clGetErrorText"});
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

std::string ClSerial2001Transport::PortName(int index) {
    return PortListEntry(portList_, index);
}

bool ClSerial2001Transport::Open(int portIndex, int /*baudRate*/) {
    Close();
    if (!LoadInto(port_.Library())) {
        return false;
    }
    // A link reopened before anyone asked for the port list still finds its manufacturer.
    if (portList_.empty()) {
        PortCount();
    }
    const std::string manufacturer = PortName(portIndex);
    auto selectManufacturer = port_.Library().Entry<ClSelectManufacturerFn>("clSelectManufacturer");
    if (selectManufacturer(manufacturer.c_str()) != cl::kNoError) {
        return false;
    }
    return port_.Init(portIndex);
}

bool ClSerial2001Transport::SetBaudRate(int baudRate) {
    if (!port_.IsOpen()) {
        return false;
    }
    if (port_.SetReportedBaudRate(baudRate)) {
        return true;
    }
    platform_.MessageBox("Selected baud rate is not supported.", {}, MsgIcon::Exclamation,
                         MsgButtons::Ok);
    return false;
}

void ClSerial2001Transport::Close() {
    port_.Close();
}

int ClSerial2001Transport::Take(std::uint8_t* dest, int count, std::uint32_t timeoutMs) {
    return port_.Read(dest, count, timeoutMs);
}

bool ClSerial2001Transport::Write(const std::uint8_t* bytes, int count, std::uint32_t timeoutMs) {
    return port_.Write(bytes, count, timeoutMs);
}

}  // namespace tx
