#include "link/ClSerialV11Transport.h"

#include <algorithm>
#include <array>

#include "platform/Platform.h"

namespace tx {

namespace {

constexpr const char* kLibraryName = "libclallserial.so";

// No machine holds this many grabber ports; a library reporting more is answering nonsense.
constexpr std::uint32_t kMaxEntries = 256;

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
    // A library of its own: a port may be open through library_ while the list is refreshed.
    ClLibrary library;
    if (!LoadInto(library)) {
        return 0;
    }
    auto getNumPorts = library.Entry<ClGetNumPortsFn>("clGetNumPorts");
    auto getPortInfo = library.Entry<ClGetPortInfoFn>("clGetPortInfo");

    std::uint32_t count = 0;
    getNumPorts(&count);
    for (std::uint32_t i = 0; i < std::min(count, kMaxEntries); ++i) {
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
    if (index < 0 || index >= static_cast<int>(portList_.size())) {
        return {};
    }
    return portList_[static_cast<std::size_t>(index)];
}

bool ClSerialV11Transport::Open(int portIndex, int /*baudRate*/) {
    Close();
    if (!LoadInto(library_)) {
        return false;
    }
    serialClose_ = library_.Entry<ClSerialCloseFn>("clSerialClose");
    serialRead_ = library_.Entry<ClSerialReadFn>("clSerialRead");
    serialWrite_ = library_.Entry<ClSerialWriteFn>("clSerialWrite");
    getSupportedBaudRates_ = library_.Entry<ClGetSupportedBaudRatesFn>("clGetSupportedBaudRates");
    setBaudRate_ = library_.Entry<ClSetBaudRateFn>("clSetBaudRate");

    auto serialInit = library_.Entry<ClSerialInitFn>("clSerialInit");
    void* reference = nullptr;
    if (serialInit(static_cast<std::uint32_t>(portIndex), &reference) != cl::kNoError) {
        return false;
    }
    serialRef_ = reference;
    portOpen_ = true;
    openIndex_ = portIndex;
    return true;
}

bool ClSerialV11Transport::SetBaudRate(int baudRate) {
    if (!portOpen_) {
        return false;
    }
    const std::uint32_t bit = cl::BaudRateBit(baudRate);
    std::uint32_t supported = 0;
    if (bit != 0 && getSupportedBaudRates_(serialRef_, &supported) == cl::kNoError &&
        (supported & bit) != 0) {
        setBaudRate_(serialRef_, bit);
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
    if (portOpen_) {
        serialClose_(serialRef_);
        portOpen_ = false;
        serialRef_ = nullptr;
        openIndex_ = -1;
    }
    library_.Unload();
}

int ClSerialV11Transport::Take(std::uint8_t* dest, int count, std::uint32_t timeoutMs) {
    if (!portOpen_ || count <= 0) {
        return 0;
    }
    const auto wanted = static_cast<std::uint32_t>(count);
    std::uint32_t got = wanted;
    const std::int32_t status =
        serialRead_(serialRef_, reinterpret_cast<char*>(dest), &got, timeoutMs);
    // Bytes that came before a time-out are already out of the library; dropping them would lose
    // part of a reply. A count the library left untouched says nothing and is not trusted.
    if (status == cl::kNoError || (status == cl::kErrTimeout && got < wanted)) {
        return static_cast<int>(std::min(got, wanted));
    }
    return 0;
}

bool ClSerialV11Transport::Write(const std::uint8_t* bytes, int count, std::uint32_t timeoutMs) {
    if (!portOpen_ || count < 0) {
        return false;
    }
    // The entry point takes a writable buffer; it gets a copy rather than our caller's bytes.
    std::vector<char> buffer(bytes, bytes + count);
    std::uint32_t size = static_cast<std::uint32_t>(count);
    return serialWrite_(serialRef_, buffer.data(), &size, timeoutMs) == cl::kNoError;
}

}  // namespace tx
