#include "link/ClSerialV11Transport.h"

#include <algorithm>
#include <array>

#include "platform/Platform.h"

namespace tx {

namespace {

constexpr const char* kLibraryName = "libclallserial.so";

}  // namespace

ClSerialV11Transport::ClSerialV11Transport(Platform& platform) : platform_(platform) {}

ClSerialV11Transport::~ClSerialV11Transport() {
    Close();
}

bool ClSerialV11Transport::LoadInto(ClLibrary& library) {
    return library.Load(kLibraryName,
                        {"clSerialInit", "clSerialClose", "clSetBaudRate", "clSerialRead",
                         "clSerialWrite", "clFlushPort", "clGetErrorText", "clGetNumPorts",
                         "clGetNumBytesAvail", "clGetPortInfo", "clGetSupportedBaudRates"});
}

int ClSerialV11Transport::PortCount() {
    portList_.clear();
    // A library of its own: a port may be open through port_ while the list is refreshed.
    ClLibrary library;
    if (!LoadInto(library)) {
        return 0;
    }
    auto getNumPorts = library.Entry<ClGetNumPortsFn>("clGetNumPorts");
    auto getPortInfo = library.Entry<ClGetPortInfoFn>("clGetPortInfo");

    std::uint32_t count = 0;
    getNumPorts(&count);
    for (std::uint32_t i = 0; i < std::min(count, kMaxPortListEntries); ++i) {
        std::array<char, cl::kTextBufferSize> manufacturer{};
        std::array<char, cl::kTextBufferSize> portId{};
        std::uint32_t manufacturerSize = cl::kTextBufferSize;
        std::uint32_t portIdSize = cl::kTextBufferSize;
        std::uint32_t version = 0;
        getPortInfo(i, manufacturer.data(), &manufacturerSize, portId.data(), &portIdSize,
                    &version);
        manufacturer.back() = '\0';
        portId.back() = '\0';
        portList_.push_back(std::string(manufacturer.data()) + " - " + portId.data());
    }
    return static_cast<int>(portList_.size());
}

std::string ClSerialV11Transport::PortName(int index) {
    return PortListEntry(portList_, index);
}

bool ClSerialV11Transport::Open(int portIndex, int /*baudRate*/) {
    Close();
    if (!LoadInto(port_.Library()) || !port_.Init(portIndex)) {
        return false;
    }
    openIndex_ = portIndex;
    return true;
}

bool ClSerialV11Transport::SetBaudRate(int baudRate) {
    if (!port_.IsOpen()) {
        return false;
    }
    if (port_.SetReportedBaudRate(baudRate)) {
        return true;
    }
    // Ports of several grabbers share this list, so the message names the port; a port opened
    // without a listing is named by the library.
    std::string port = PortName(openIndex_);
    if (port.empty()) {
        port = kLibraryName;
    }
    platform_.MessageBox("Selected baud rate is not supported in " + port + ".", {},
                         MsgIcon::Exclamation, MsgButtons::Ok);
    return false;
}

void ClSerialV11Transport::Close() {
    port_.Close();
    openIndex_ = -1;
}

int ClSerialV11Transport::Take(std::uint8_t* dest, int count, std::uint32_t timeoutMs) {
    return port_.Read(dest, count, timeoutMs);
}

bool ClSerialV11Transport::Write(const std::uint8_t* bytes, int count, std::uint32_t timeoutMs) {
    return port_.Write(bytes, count, timeoutMs);
}

}  // namespace tx
