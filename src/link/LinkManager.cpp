#include "link/LinkManager.h"

#include <algorithm>

#include "link/Transport.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

namespace tx {
namespace {

// A Camera Link library writes a whole command text with this time-out.
constexpr std::uint32_t kLibraryWriteTimeoutMs = 500;

// Every choice that depends on the mode, by mode.
struct ModeRow {
    const char* text;                 // under which the communication dialog lists the mode
    int LinkSettings::*portIndex;     // the port this mode keeps
    Transport* LinkTransports::*way;  // its transport
};
constexpr ModeRow kModes[] = {
    {"Com Port", &LinkSettings::comPortIndex, &LinkTransports::comPort},
    {"Camera Link spec. 2000", &LinkSettings::cl2000Index, &LinkTransports::cameraLink2000},
    {"Camera Link spec. 2001", &LinkSettings::cl2001Index, &LinkTransports::cameraLink2001},
    {"Camera Link spec. ver.1.1", &LinkSettings::clV11Index, &LinkTransports::cameraLinkV11},
};
constexpr int kModeCount = static_cast<int>(std::size(kModes));

const ModeRow* RowOf(int mode) {
    return mode >= 0 && mode < kModeCount ? &kModes[mode] : nullptr;
}

// The rates of the communication dialog's list, by index.
constexpr int kBaudRates[] = {9600, 19200, 38400, 57600, 115200};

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
    const ModeRow* row = RowOf(mode);
    return row != nullptr ? row->text : "";
}

int LinkManager::BaudRateFromIndex(int index) {
    return index >= 0 && index < static_cast<int>(std::size(kBaudRates)) ? kBaudRates[index]
                                                                         : kBaudRates[0];
}

int LinkManager::BaudRateCount() {
    return static_cast<int>(std::size(kBaudRates));
}

int LinkManager::GetBaudRateIndex() const {
    const auto* found = std::find(std::begin(kBaudRates), std::end(kBaudRates), settings_.baudRate);
    return found != std::end(kBaudRates) ? static_cast<int>(found - std::begin(kBaudRates)) : 0;
}

void LinkManager::ApplySettings(const LinkSettings& settings) {
    settings_ = settings;
}

LinkSettings LinkManager::Settings() const {
    return settings_;
}

Transport* LinkManager::TransportFor(int mode) const {
    const ModeRow* row = RowOf(mode);
    return row != nullptr ? transports_.*row->way : nullptr;
}

int LinkManager::PortIndexOf(int mode) const {
    const ModeRow* row = RowOf(mode);
    return row != nullptr ? settings_.*row->portIndex : 0;
}

void LinkManager::Changed() const {
    if (changed_) {
        changed_();
    }
}

void LinkManager::SetModeOnly(int mode) {
    settings_.mode = mode;
    Changed();
}

bool LinkManager::Open(int mode, int baudRate, int portIndex) {
    // Asked from the window system's turn during another open: that one is not over yet.
    if (opening_) {
        return false;
    }
    if (Transport* old = TransportFor(settings_.mode)) {
        if (old->Gone()) {
            lost_ = LostDevice{settings_.mode, PortIndexOf(settings_.mode), old->DeviceName()};
        }
        old->Close();
    }
    if (lost_ && (lost_->mode != mode || lost_->portIndex != portIndex)) {
        lost_.reset();
    }
    settings_.mode = mode;
    settings_.baudRate = baudRate;
    arrivalsBeforeLastEmptyTake_ = 0;
    const ModeRow* row = RowOf(mode);
    if (row == nullptr) {
        Changed();
        return false;
    }
    settings_.*row->portIndex = portIndex;
    Transport* transport = TransportFor(mode);
    opening_ = true;
    // A port whose baud rate cannot be set stays open.
    const bool opened = transport->Open(portIndex, baudRate) && transport->SetBaudRate(baudRate);
    opening_ = false;
    if (opened) {
        lost_.reset();
    }
    Changed();
    return opened;
}

bool LinkManager::SelectPort(int portIndex) {
    return Open(settings_.mode, settings_.baudRate, portIndex);
}

bool LinkManager::ChangeBaudRate(int baudRate) {
    return Open(settings_.mode, baudRate, PortIndexOf(settings_.mode));
}

bool LinkManager::ChangeMode(int mode) {
    return Open(mode, settings_.baudRate, PortIndexOf(mode));
}

bool LinkManager::Reopen() {
    return Open(settings_.mode, settings_.baudRate, PortIndexOf(settings_.mode));
}

void LinkManager::Close() {
    if (Transport* transport = TransportFor(settings_.mode)) {
        transport->Close();
    }
    Changed();
}

int LinkManager::GetPortCount() {
    Transport* transport = TransportFor(settings_.mode);
    return transport == nullptr ? 0 : transport->PortCount();
}

std::string LinkManager::GetPortName(int index) {
    Transport* transport = TransportFor(settings_.mode);
    return transport == nullptr ? "ERROR" : transport->PortName(index);
}

bool LinkManager::WriteText(const std::string& text) {
    Transport* transport = TransportFor(settings_.mode);
    // Nothing goes to a device that is gone, and nothing is logged as if it had.
    if (transport == nullptr || DeviceGone()) {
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
    Transport* transport = TransportFor(settings_.mode);
    ArrivalSignal* arrival = transport != nullptr ? transport->Arrival() : nullptr;
    const std::uint32_t start = clock_.TickMs();
    int received = 0;
    for (;;) {
        // Sample the arrival count before taking, so that a byte landing after an empty take
        // always ends the wait below.
        const std::uint64_t seen = arrival != nullptr ? arrival->Count() : 0;
        const std::uint32_t before = clock_.TickMs() - start;
        const std::uint32_t left = before >= timeoutMs ? 0 : timeoutMs - before;
        int got = 0;
        if (transport != nullptr) {
            got = std::max(transport->Take(buffer + received, 1, left), 0);
        }
        received += got;
        if (received >= count) {
            break;
        }
        if (got == 0 && DeviceGone()) {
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
            clock_.AccountForWait(left);
            if (clock_.TickMs() - start >= timeoutMs) {
                break;
            }
        } else {
            clock_.WaitForArrival(arrival, seen, timeoutMs - elapsed);
        }
    }
    return received;
}

int LinkManager::ReadAvailable(std::uint8_t* buffer, int count, std::uint32_t timeoutMs) {
    Transport* transport = TransportFor(settings_.mode);
    ArrivalSignal* arrival = transport != nullptr ? transport->Arrival() : nullptr;
    if (arrival != nullptr) {
        // What the transport holds is taken without a look at the clock.
        const std::uint64_t seen = arrival->Count();
        const int got = std::max(transport->Take(buffer, count, 0), 0);
        if (got > 0) {
            return got;
        }
        if (timeoutMs == 0) {
            // As Read records it: a byte landing from now on ends WaitForData.
            arrivalsBeforeLastEmptyTake_ = seen;
            return 0;
        }
    }
    return Read(buffer, 1, timeoutMs);
}

void LinkManager::WaitForData(std::uint32_t ms) {
    Transport* transport = TransportFor(settings_.mode);
    ArrivalSignal* arrival = transport != nullptr ? transport->Arrival() : nullptr;
    if (transport != nullptr && (arrival == nullptr || DeviceGone())) {
        // Library reads wait by themselves, and a device that is gone sends nothing more;
        // pausing here would only delay the end.
        return;
    }
    clock_.WaitForArrival(arrival, arrivalsBeforeLastEmptyTake_, ms);
}

bool LinkManager::BytesWaiting() {
    Transport* transport = TransportFor(settings_.mode);
    return transport != nullptr && transport->Waiting() != 0;
}

ArrivalSignal* LinkManager::Arrival() const {
    Transport* transport = TransportFor(settings_.mode);
    return transport != nullptr ? transport->Arrival() : nullptr;
}

bool LinkManager::DeviceGone() const {
    Transport* transport = TransportFor(settings_.mode);
    return lost_.has_value() || (transport != nullptr && transport->Gone());
}

std::string LinkManager::DeviceName() const {
    if (lost_) {
        return lost_->name;
    }
    Transport* transport = TransportFor(settings_.mode);
    return transport != nullptr ? transport->DeviceName() : std::string(ModeText(settings_.mode));
}

std::string LinkManager::PortLabel() const {
    Transport* transport = TransportFor(settings_.mode);
    return transport != nullptr ? transport->PortLabel() : std::string(ModeText(settings_.mode));
}

std::string LinkManager::LastError() const {
    Transport* transport = TransportFor(settings_.mode);
    return transport != nullptr ? transport->LastError() : std::string();
}

bool LinkManager::PortInUse() const {
    Transport* transport = TransportFor(settings_.mode);
    return transport != nullptr && transport->InUse();
}

}  // namespace tx
