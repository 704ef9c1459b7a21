#include "link/LinkManager.h"

#include "link/Transport.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

namespace tx {
namespace {

// A Camera Link library writes a whole command text with this time-out.
constexpr std::uint32_t kLibraryWriteTimeoutMs = 500;
// Each byte taken from a Camera Link library is one read with this time-out.
constexpr std::uint32_t kLibraryReadTimeoutMs = 10;

std::string WithoutTrailingLineEnds(const std::string& text) {
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == '\r' || text[end - 1] == '\n')) {
        --end;
    }
    return text.substr(0, end);
}

}  // namespace

LinkManager::LinkManager(Platform& platform, Clock& clock, LinkTransports transports)
    : platform_(platform), clock_(clock), transports_(transports) {}

const char* LinkManager::ModeText(int mode) {
    switch (mode) {
        case ModeComPort:
            return "Com Port";
        case ModeCameraLink2000:
            return "Camera Link spec. 2000";
        case ModeCameraLink2001:
            return "Camera Link spec. 2001";
        case ModeCameraLinkV11:
            return "Camera Link spec. ver.1.1";
        default:
            return "";
    }
}

int LinkManager::BaudRateFromIndex(int index) {
    switch (index) {
        case 1:
            return 19200;
        case 2:
            return 38400;
        case 3:
            return 57600;
        case 4:
            return 115200;
        default:
            return 9600;
    }
}

int LinkManager::GetBaudRateIndex() const {
    switch (baudRate_) {
        case 19200:
            return 1;
        case 38400:
            return 2;
        case 57600:
            return 3;
        case 115200:
            return 4;
        default:
            return 0;
    }
}

void LinkManager::ApplySettings(const LinkSettings& settings) {
    mode_ = settings.mode;
    baudRate_ = settings.baudRate;
    comPortIndex_ = settings.comPortIndex;
    cl2000Index_ = settings.cl2000Index;
    cl2001Index_ = settings.cl2001Index;
    clV11Index_ = settings.clV11Index;
}

LinkSettings LinkManager::Settings() const {
    return {mode_, baudRate_, comPortIndex_, cl2000Index_, cl2001Index_, clV11Index_};
}

Transport* LinkManager::TransportFor(int mode) const {
    switch (mode) {
        case ModeComPort:
            return &transports_.comPort;
        case ModeCameraLink2000:
            return &transports_.cameraLink2000;
        case ModeCameraLink2001:
            return &transports_.cameraLink2001;
        case ModeCameraLinkV11:
            return &transports_.cameraLinkV11;
        default:
            return nullptr;
    }
}

int LinkManager::PortIndexOf(int mode) const {
    switch (mode) {
        case ModeComPort:
            return comPortIndex_;
        case ModeCameraLink2000:
            return cl2000Index_;
        case ModeCameraLink2001:
            return cl2001Index_;
        case ModeCameraLinkV11:
            return clV11Index_;
        default:
            return 0;
    }
}

bool LinkManager::Open(int mode, int baudRate, int portIndex) {
    if (Transport* old = TransportFor(mode_)) {
        old->Close();
    }
    mode_ = mode;
    baudRate_ = baudRate;
    Transport* transport = TransportFor(mode_);
    if (transport == nullptr) {
        return false;
    }
    switch (mode_) {
        case ModeComPort:
            comPortIndex_ = portIndex;
            break;
        case ModeCameraLink2000:
            cl2000Index_ = portIndex;
            break;
        case ModeCameraLink2001:
            cl2001Index_ = portIndex;
            break;
        default:
            clV11Index_ = portIndex;
            break;
    }
    arrivalsBeforeLastEmptyTake_ = 0;
    if (mode_ == ModeComPort) {
        return transport->Open(portIndex, baudRate_);
    }
    // A port whose baud rate cannot be set stays open.
    return transport->Open(portIndex, baudRate_) && transport->SetBaudRate(baudRate_);
}

bool LinkManager::SelectPort(int portIndex) {
    return Open(mode_, baudRate_, portIndex);
}

bool LinkManager::ChangeBaudRate(int baudRate) {
    return Open(mode_, baudRate, PortIndexOf(mode_));
}

bool LinkManager::ChangeMode(int mode) {
    return Open(mode, baudRate_, PortIndexOf(mode));
}

bool LinkManager::Reopen() {
    return Open(mode_, baudRate_, PortIndexOf(mode_));
}

void LinkManager::Close() {
    if (Transport* transport = TransportFor(mode_)) {
        transport->Close();
    }
}

int LinkManager::GetPortCount() {
    Transport* transport = TransportFor(mode_);
    return transport == nullptr ? 0 : transport->PortCount();
}

std::string LinkManager::GetPortName(int index) {
    Transport* transport = TransportFor(mode_);
    return transport == nullptr ? "ERROR" : transport->PortName(index);
}

bool LinkManager::WriteText(const std::string& text) {
    Transport* transport = TransportFor(mode_);
    if (transport == nullptr) {
        return false;
    }
    // The outcome of the send is not reported: a missing reply shows up as a time-out.
    transport->Write(reinterpret_cast<const std::uint8_t*>(text.data()),
                     static_cast<int>(text.size()), kLibraryWriteTimeoutMs);
    const std::string logged = WithoutTrailingLineEnds(text);
    platform_.AddLog("Tx: " + logged);
    platform_.AddMessage(logged);
    return true;
}

int LinkManager::Read(std::uint8_t* buffer, int count, std::uint32_t timeoutMs) {
    Transport* transport = TransportFor(mode_);
    ArrivalSignal* arrival = transport != nullptr ? transport->Arrival() : nullptr;
    const std::uint32_t start = clock_.TickMs();
    int received = 0;
    for (;;) {
        // Sample the arrival count before taking, so that a byte landing after an empty take
        // always ends the wait below.
        const std::uint64_t seen = arrival != nullptr ? arrival->Count() : 0;
        int got = 0;
        if (transport != nullptr) {
            got = transport->Take(buffer + received, 1, kLibraryReadTimeoutMs);
            if (got < 0) {
                got = 0;
            }
        }
        received += got;
        if (received >= count) {
            break;
        }
        const std::uint32_t elapsed = clock_.TickMs() - start;
        if (elapsed >= timeoutMs) {
            break;
        }
        if (got > 0) {
            continue;
        }
        arrivalsBeforeLastEmptyTake_ = seen;
        if (transport != nullptr && arrival == nullptr) {
            // The library read has already waited its time-out.
            clock_.AccountForWait(kLibraryReadTimeoutMs);
        } else {
            clock_.WaitForArrival(arrival, seen, timeoutMs - elapsed);
        }
    }
    return received;
}

void LinkManager::WaitForData(std::uint32_t ms) {
    Transport* transport = TransportFor(mode_);
    ArrivalSignal* arrival = transport != nullptr ? transport->Arrival() : nullptr;
    if (transport != nullptr && arrival == nullptr) {
        // Library reads wait by themselves; pausing here would only delay the reply.
        return;
    }
    clock_.WaitForArrival(arrival, arrivalsBeforeLastEmptyTake_, ms);
}

}  // namespace tx
