/*
 * Wraps one open Camera Link serial port. Init and Release run on the opening thread against a
 * library the caller holds. Adopt then takes over that library and the reference and caches the
 * entry points. Read, Write and SetReportedBaudRate call through the cached pointers until Close,
 * which closes the port and unloads the library. A status of kErrInvalidReference marks the port
 * gone, after which reads and writes do nothing.
 */
#include "link/ClSerialPort.h"

#include <algorithm>
#include <utility>

namespace tx {

std::int32_t ClSerialPort::Init(const ClLibrary& library, int serialIndex, void*& reference) {
    auto serialInit = library.Entry<ClSerialInitFn>("clSerialInit");
    if (serialInit == nullptr) {
        return cl::kErrInvalidReference;
    }
    // Cleared first, so a call that fails without writing leaves null rather than an earlier
    // reference.
    reference = nullptr;
    return serialInit(static_cast<std::uint32_t>(serialIndex), &reference);
}

void ClSerialPort::Release(const ClLibrary& library, void* reference) {
    if (auto serialClose = library.Entry<ClSerialCloseFn>("clSerialClose")) {
        serialClose(reference);
    }
}

void ClSerialPort::Adopt(ClLibrary library, void* reference) {
    // The port held before is closed through its own library before that library is replaced.
    Close();
    library_ = std::move(library);
    serialRef_ = reference;
    open_ = true;
    gone_ = false;
    close_ = library_.Entry<ClSerialCloseFn>("clSerialClose");
    read_ = library_.Entry<ClSerialReadFn>("clSerialRead");
    write_ = library_.Entry<ClSerialWriteFn>("clSerialWrite");
    supportedBaudRates_ = library_.Entry<ClGetSupportedBaudRatesFn>("clGetSupportedBaudRates");
    setBaudRate_ = library_.Entry<ClSetBaudRateFn>("clSetBaudRate");
}

void ClSerialPort::Close() {
    gone_ = false;
    if (open_) {
        close_(serialRef_);
        open_ = false;
        serialRef_ = nullptr;
    }
    library_.Unload();
}

int ClSerialPort::Read(std::uint8_t* dest, int count, std::uint32_t timeoutMs) {
    if (!open_ || gone_ || count <= 0) {
        return 0;
    }
    const auto wanted = static_cast<std::uint32_t>(count);
    std::uint32_t got = wanted;
    const std::int32_t status = read_(serialRef_, reinterpret_cast<char*>(dest), &got, timeoutMs);
    if (status == cl::kErrInvalidReference) {
        gone_ = true;
        return 0;
    }
    // Bytes that came before a time-out are already out of the library; dropping them would lose
    // part of a reply. A count the library left untouched says nothing and is not trusted.
    if (status == cl::kNoError || (status == cl::kErrTimeout && got < wanted)) {
        // min guards against a count above what was asked. With wanted 10, a time-out with got 4
        // returns 4, while a time-out with got still 10 returns 0.
        return static_cast<int>(std::min(got, wanted));
    }
    return 0;
}

bool ClSerialPort::Write(const std::uint8_t* bytes, int count, std::uint32_t timeoutMs) {
    // A count of 0 still makes one write call.
    if (!open_ || gone_ || count < 0) {
        return false;
    }
    // The entry point takes a writable buffer; it gets a copy rather than our caller's bytes.
    std::vector<char> buffer(bytes, bytes + count);
    std::uint32_t size = static_cast<std::uint32_t>(count);
    const std::int32_t status = write_(serialRef_, buffer.data(), &size, timeoutMs);
    if (status == cl::kErrInvalidReference) {
        gone_ = true;
    }
    return status == cl::kNoError;
}

bool ClSerialPort::SetReportedBaudRate(int baudRate) {
    if (!open_ || supportedBaudRates_ == nullptr || setBaudRate_ == nullptr) {
        return false;
    }
    // A rate without a bit, or one the port does not report, is refused without calling
    // clSetBaudRate. For example, 19200 is bit 2, and a reported mask of 5 (9600 and 38400) gives
    // 2 & 5 = 0, so the result is false.
    const std::uint32_t bit = cl::BaudRateBit(baudRate);
    std::uint32_t supported = 0;
    if (bit == 0 || supportedBaudRates_(serialRef_, &supported) != cl::kNoError ||
        (supported & bit) == 0) {
        return false;
    }
    setBaudRate_(serialRef_, bit);
    return true;
}

std::string PortListEntry(const std::vector<std::string>& list, int index) {
    // An index of -1, as openIndex_ holds after Close, also yields an empty text.
    if (index < 0 || index >= static_cast<int>(list.size())) {
        return {};
    }
    return list[static_cast<std::size_t>(index)];
}

}  // namespace tx
