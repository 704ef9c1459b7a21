#include "link/ClSerialTransport.h"

#include "platform/Platform.h"

namespace tx {

ClSerialTransport::BaudRateResult ClSerialTransport::ApplyBaudRate(int baudRate) {
    if (!port_.IsOpen()) {
        return BaudRateResult::NotOpen;
    }
    return port_.SetReportedBaudRate(baudRate) ? BaudRateResult::Set : BaudRateResult::Unsupported;
}

bool ClSerialTransport::SetBaudRate(int baudRate) {
    const BaudRateResult result = ApplyBaudRate(baudRate);
    if (result == BaudRateResult::Unsupported) {
        platform_.MessageBox(UnsupportedBaudRateMessage(), {}, MsgIcon::Exclamation,
                             MsgButtons::Ok);
    }
    return result == BaudRateResult::Set;
}

void ClSerialTransport::Close() {
    port_.Close();
    openIndex_ = -1;
}

int ClSerialTransport::Take(std::uint8_t* dest, int count, std::uint32_t timeoutMs) {
    return port_.Read(dest, count, timeoutMs);
}

bool ClSerialTransport::Write(const std::uint8_t* bytes, int count, std::uint32_t timeoutMs) {
    return port_.Write(bytes, count, timeoutMs);
}

std::string ClSerialTransport::DeviceName() const {
    const std::string entry = PortListEntry(portList_, openIndex_);
    if (!entry.empty()) {
        return entry;
    }
    return LibraryName() + " port " + std::to_string(openIndex_);
}

bool ClSerialTransport::OpenFailed(std::string reason) {
    lastError_ = std::move(reason);
    return false;
}

bool ClSerialTransport::InitPort(int portIndex) {
    const std::int32_t status = port_.Init(portIndex);
    if (status != cl::kNoError) {
        return OpenFailed("clSerialInit of port " + std::to_string(portIndex) + " returned " +
                          std::to_string(status));
    }
    openIndex_ = portIndex;
    return true;
}

}  // namespace tx
