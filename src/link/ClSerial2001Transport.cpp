#include "link/ClSerial2001Transport.h"

#include <algorithm>
#include <array>

#include "platform/Platform.h"

namespace tx {

namespace {

// No grabber has this many; a library reporting more is answering nonsense.
constexpr std::uint32_t kMaxEntries = 256;

}  // namespace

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
    // A library of its own: a port may be open through library_ while the list is refreshed.
    ClLibrary library;
    if (!LoadInto(library)) {
        return static_cast<int>(portList_.size());
    }
    portList_.clear();
    auto getNumManufacturers = library.Entry<ClGetNumManufacturersFn>("clGetNumManufacturers");
    auto getManufacturer = library.Entry<ClGetManufacturerFn>("clGetManufacturer");

    std::uint32_t count = 0;
    getNumManufacturers(&count);
    for (std::uint32_t i = 0; i < std::min(count, kMaxEntries); ++i) {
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
    if (index < 0 || index >= static_cast<int>(portList_.size())) {
        return {};
    }
    return portList_[static_cast<std::size_t>(index)];
}

bool ClSerial2001Transport::Open(int portIndex, int /*baudRate*/) {
    Close();
    if (!LoadInto(library_)) {
        return false;
    }
    serialClose_ = library_.Entry<ClSerialCloseFn>("clSerialClose");
    serialRead_ = library_.Entry<ClSerialReadFn>("clSerialRead");
    serialWrite_ = library_.Entry<ClSerialWriteFn>("clSerialWrite");
    getSupportedBaudRates_ = library_.Entry<ClGetSupportedBaudRatesFn>("clGetSupportedBaudRates");
    setBaudRate_ = library_.Entry<ClSetBaudRateFn>("clSetBaudRate");

    // A link reopened before anyone asked for the port list still finds its manufacturer.
    if (portList_.empty()) {
        PortCount();
    }
    const std::string manufacturer = PortName(portIndex);
    auto selectManufacturer = library_.Entry<ClSelectManufacturerFn>("clSelectManufacturer");
    if (selectManufacturer(manufacturer.c_str()) != cl::kNoError) {
        return false;
    }
    auto serialInit = library_.Entry<ClSerialInitFn>("clSerialInit");
    void* reference = nullptr;
    if (serialInit(static_cast<std::uint32_t>(portIndex), &reference) != cl::kNoError) {
        return false;
    }
    serialRef_ = reference;
    portOpen_ = true;
    return true;
}

bool ClSerial2001Transport::SetBaudRate(int baudRate) {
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
    platform_.MessageBox("Selected baud rate is not supported.", {}, MsgIcon::Exclamation,
                         MsgButtons::Ok);
    return false;
}

void ClSerial2001Transport::Close() {
    if (portOpen_) {
        serialClose_(serialRef_);
        portOpen_ = false;
        serialRef_ = nullptr;
    }
    library_.Unload();
}

int ClSerial2001Transport::Take(std::uint8_t* dest, int count, std::uint32_t timeoutMs) {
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

bool ClSerial2001Transport::Write(const std::uint8_t* bytes, int count, std::uint32_t timeoutMs) {
    if (!portOpen_ || count < 0) {
        return false;
    }
    // The entry point takes a writable buffer; it gets a copy rather than our caller's bytes.
    std::vector<char> buffer(bytes, bytes + count);
    std::uint32_t size = static_cast<std::uint32_t>(count);
    return serialWrite_(serialRef_, buffer.data(), &size, timeoutMs) == cl::kNoError;
}

}  // namespace tx
