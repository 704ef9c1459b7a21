/*
 * Implements the serial calls that the simulated Camera Link libraries share. Each opened port
 * owns a simulated camera, and the address of its Port record is the serial reference handed to
 * the host. A process-wide Registry keeps the open ports, refuses a second open of one index and
 * turns each reference back into a shared pointer, so a port outlives a call even if another
 * thread closes it meanwhile. The port list, log path, faults and delays are read from the
 * environment again at each call. A read first drains the bytes counted earlier into `held`, then
 * waits on the camera until its deadline.
 */
#include "clserial/SimPorts.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "engine/CameraPort.h"
#include "engine/FaultSwitches.h"
#include "link/ClSerialApi.h"

namespace txclsim {
namespace {

using tx::cl::kErrBaudRateNotSupported;
using tx::cl::kErrBufferTooSmall;
using tx::cl::kErrErrorNotFound;
using tx::cl::kErrInvalidIndex;
using tx::cl::kErrInvalidReference;
using tx::cl::kErrManufacturerDoesNotExist;
using tx::cl::kErrPortInUse;
using tx::cl::kErrTimeout;
using tx::cl::kNoError;

// The simulated line serves these rates: the bits of 9600 to 115200.
constexpr std::uint32_t kSupportedBaudRates = 1 | 2 | 4 | 8 | 16;

// One open port: its index, its simulated camera, and the bytes moved out of the camera but not
// yet read, all guarded by `mutex`.
struct Port {
    Port(std::uint32_t serialIndex, txsim::PortOptions options, const txsim::Faults& faults)
        : index(serialIndex), camera(std::move(options)) {
        camera.SetFaults(faults);
    }

    const std::uint32_t index;
    txsim::CameraPort camera;
    std::mutex mutex;
    // Bytes already taken from the camera to count them, not yet read by the host.
    std::string held;
    // Bit 1 (9600 bit/s) until SetBaudRate picks another of the supported bits.
    std::uint32_t baudRateBit = 1;

    // Moves every reply byte that is due into `held`. The caller holds `mutex`.
    void HoldDue() {
        char chunk[256];
        // A zero time-out makes Read return 0 as soon as nothing more is due, which ends the loop.
        while (std::size_t n = camera.Read(chunk, sizeof chunk, 0)) {
            held.append(chunk, n);
        }
    }
};

// The ports opened and not yet closed; a serial reference is the address of one of them and is
// checked against this list, so a stale or foreign reference is refused instead of followed.
class Registry {
  public:
    // An index already open gives kErrPortInUse, so two handles never share one camera. `ref` is
    // set before the port is stored, but callers only reach it through Find after this returns.
    std::int32_t Open(std::uint32_t index, txsim::PortOptions options, const txsim::Faults& faults,
                      void** ref) {
        std::lock_guard lock(mutex_);
        for (const auto& port : ports_) {
            if (port->index == index) {
                return kErrPortInUse;
            }
        }
        auto port = std::make_shared<Port>(index, std::move(options), faults);
        *ref = port.get();
        ports_.push_back(std::move(port));
        return kNoError;
    }

    void Close(void* ref) {
        // Declared before the lock, so the removed port is destroyed after `mutex_` is released,
        // and a camera being torn down never runs under the registry lock.
        std::shared_ptr<Port> closing;
        std::lock_guard lock(mutex_);
        auto it = std::find_if(ports_.begin(), ports_.end(),
                               [ref](const auto& port) { return port.get() == ref; });
        if (it != ports_.end()) {
            closing = std::move(*it);
            ports_.erase(it);
        }
    }

    // A port whose camera has hung up is found no more: its reference is no longer valid, as
    // a grabber's would be after it was pulled.
    std::shared_ptr<Port> Find(void* ref) {
        std::lock_guard lock(mutex_);
        for (const auto& port : ports_) {
            if (port.get() == ref) {
                // The shared pointer keeps the port alive for the caller even if Close removes it
                // while the call is running.
                return port->camera.HungUp() ? nullptr : port;
            }
        }
        return nullptr;
    }

  private:
    std::mutex mutex_;
    std::vector<std::shared_ptr<Port>> ports_;
};

Registry& Ports() {
    static Registry registry;
    return registry;
}

// Strips spaces and tabs at both ends; text made only of them gives an empty string.
std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// How long a call blocks by the switch `name`; a bad value is reported on standard error and
// taken as none.
std::uint32_t DelayMs(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return 0;
    }
    const std::string text(value);
    // At most seven digits, so stoul cannot throw or overflow here and the largest delay is
    // 9999999 ms.
    if (text.size() <= 7 && text.find_first_not_of("0123456789") == std::string::npos) {
        return static_cast<std::uint32_t>(std::stoul(text));
    }
    std::fprintf(stderr,
                 "simulated Camera Link port: %s: \"%s\" is not a number of milliseconds up to "
                 "9999999\n",
                 name, value);
    return 0;
}

}  // namespace

txsim::Faults PortFaults() {
    txsim::Faults faults;
    // Parsed at each open, so a change to TXCAMSIM_FAULTS takes effect for the next port opened;
    // after a reported error the port still opens.
    if (const char* value = std::getenv("TXCAMSIM_FAULTS")) {
        std::string error;
        if (!txsim::ApplyFaultList(value, faults, error)) {
            std::fprintf(stderr, "simulated Camera Link port: TXCAMSIM_FAULTS: %s\n",
                         error.c_str());
        }
    }
    return faults;
}

void ListingDelay() {
    std::this_thread::sleep_for(std::chrono::milliseconds(DelayMs("TXCAMSIM_LIST_DELAY_MS")));
}

// Splits TXCAMSIM_PORTS at semicolons, trims each piece and skips empty ones: " A ; ;B" gives
// {"A", "B"}. Unset or empty input gives the single default model.
std::vector<std::string> PortModels() {
    std::vector<std::string> models;
    if (const char* value = std::getenv("TXCAMSIM_PORTS")) {
        std::string_view rest(value);
        for (;;) {
            const auto end = rest.find(';');
            std::string model = Trimmed(rest.substr(0, end));
            if (!model.empty()) {
                models.push_back(std::move(model));
            }
            if (end == std::string_view::npos) {
                break;
            }
            rest.remove_prefix(end + 1);
        }
    }
    if (models.empty()) {
        models.emplace_back("TX-7340C-NRLX");
    }
    return models;
}

std::string PortIdentifier(std::uint32_t index) {
    const auto models = PortModels();
    std::string id = "Port " + std::to_string(index);
    // An index beyond the list still gets an identifier, just "Port N" without a model.
    if (index < models.size()) {
        id += " (" + models[index] + ")";
    }
    return id;
}

// The needed size counts the terminating NUL: "Port 0" needs 7. A null buffer or a short size
// stores the needed size and fails, so a caller can ask the size first.
std::int32_t CopyText(const std::string& text, char* buffer, std::uint32_t* size) {
    if (size == nullptr) {
        return kErrInvalidReference;
    }
    const auto needed = static_cast<std::uint32_t>(text.size() + 1);
    if (buffer == nullptr || *size < needed) {
        *size = needed;
        return kErrBufferTooSmall;
    }
    std::memcpy(buffer, text.c_str(), needed);
    *size = needed;
    return kNoError;
}

std::int32_t SerialInit(std::uint32_t serialIndex, void** serialRef) {
    if (serialRef == nullptr) {
        return kErrInvalidReference;
    }
    // The delay runs before the index is checked, so even a refused open takes that long.
    std::this_thread::sleep_for(std::chrono::milliseconds(DelayMs("TXCAMSIM_INIT_DELAY_MS")));
    const auto models = PortModels();
    if (serialIndex >= models.size()) {
        return kErrInvalidIndex;
    }
    txsim::PortOptions options;
    options.model = models[serialIndex];
    if (const char* log = std::getenv("TXCAMSIM_LOG")) {
        options.logPath = log;
    }
    return Ports().Open(serialIndex, std::move(options), PortFaults(), serialRef);
}

void SerialClose(void* serialRef) {
    Ports().Close(serialRef);
}

std::int32_t SerialRead(void* serialRef, char* buffer, std::uint32_t* byteCount,
                        std::uint32_t timeoutMs) {
    auto port = Ports().Find(serialRef);
    if (port == nullptr || byteCount == nullptr || (buffer == nullptr && *byteCount > 0)) {
        return kErrInvalidReference;
    }
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    const std::uint32_t wanted = *byteCount;
    std::uint32_t got = 0;
    {
        std::lock_guard lock(port->mutex);
        // Bytes that GetNumBytesAvail or FlushPort already took from the camera must be handed out
        // before any newer ones, to keep their order.
        got = static_cast<std::uint32_t>(std::min<std::size_t>(wanted, port->held.size()));
        if (got > 0) {
            std::memcpy(buffer, port->held.data(), got);
        }
        port->held.erase(0, got);
    }
    // Like a grabber's read: the bytes asked for, or a time-out that says how many came.
    while (got < wanted) {
        const auto now = Clock::now();
        // Rounded up, so a deadline a fraction of a millisecond away still waits instead of giving
        // up. Once the deadline has passed, one last non-blocking read still collects whatever is
        // due, then the loop stops; a zero time-out therefore takes only the bytes already there.
        const auto left =
            now >= deadline ? 0
                            : std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
        got += static_cast<std::uint32_t>(
            port->camera.Read(buffer + got, wanted - got, static_cast<std::uint32_t>(left)));
        // A hang-up reports the bytes already copied along with the failure.
        if (port->camera.HungUp()) {
            *byteCount = got;
            return kErrInvalidReference;
        }
        if (left == 0) {
            break;
        }
    }
    *byteCount = got;
    // Fewer bytes than asked is a time-out even if some came; `*byteCount` tells how many.
    return got == wanted ? kNoError : kErrTimeout;
}

std::int32_t SerialWrite(void* serialRef, char* buffer, std::uint32_t* byteCount,
                         std::uint32_t /*timeoutMs*/) {
    auto port = Ports().Find(serialRef);
    if (port == nullptr || byteCount == nullptr || (buffer == nullptr && *byteCount > 0)) {
        return kErrInvalidReference;
    }
    // The simulated line takes any amount at once, so the time-out never runs out.
    port->camera.Write(buffer, *byteCount);
    return kNoError;
}

std::int32_t GetSupportedBaudRates(void* serialRef, std::uint32_t* baudRateMask) {
    if (Ports().Find(serialRef) == nullptr || baudRateMask == nullptr) {
        return kErrInvalidReference;
    }
    *baudRateMask = kSupportedBaudRates;
    return kNoError;
}

std::int32_t SetBaudRate(void* serialRef, std::uint32_t baudRateBit) {
    auto port = Ports().Find(serialRef);
    if (port == nullptr) {
        return kErrInvalidReference;
    }
    // A power of two has a single bit set: 4 & 3 is 0, but 6 & 5 is 4. Only one rate can be chosen
    // at a time.
    const bool oneBit = baudRateBit != 0 && (baudRateBit & (baudRateBit - 1)) == 0;
    // A single bit outside the mask, such as 32, is refused too.
    if (!oneBit || (baudRateBit & kSupportedBaudRates) == 0) {
        return kErrBaudRateNotSupported;
    }
    std::lock_guard lock(port->mutex);
    port->baudRateBit = baudRateBit;
    return kNoError;
}

std::int32_t FlushPort(void* serialRef) {
    auto port = Ports().Find(serialRef);
    if (port == nullptr) {
        return kErrInvalidReference;
    }
    std::lock_guard lock(port->mutex);
    // Bytes still due in the camera are moved into `held` first, so the flush drops them as well
    // as those held earlier.
    port->HoldDue();
    port->held.clear();
    return kNoError;
}

std::int32_t GetNumBytesAvail(void* serialRef, std::uint32_t* byteCount) {
    auto port = Ports().Find(serialRef);
    if (port == nullptr || byteCount == nullptr) {
        return kErrInvalidReference;
    }
    std::lock_guard lock(port->mutex);
    // The camera's pending bytes can only be counted by reading them, so they are moved into
    // `held`, where the next SerialRead finds them.
    port->HoldDue();
    *byteCount = static_cast<std::uint32_t>(port->held.size());
    return kNoError;
}

std::int32_t GetErrorText(std::int32_t errorCode, char* text, std::uint32_t* textSize) {
    const char* message = nullptr;
    switch (errorCode) {
        case kNoError:
            message = "No error";
            break;
        case kErrBufferTooSmall:
            message = "Buffer too small";
            break;
        case kErrManufacturerDoesNotExist:
            message = "Manufacturer does not exist";
            break;
        case kErrPortInUse:
            message = "Port in use";
            break;
        case kErrTimeout:
            message = "Time-out";
            break;
        case kErrInvalidIndex:
            message = "Invalid serial index";
            break;
        case kErrInvalidReference:
            message = "Invalid serial reference";
            break;
        case kErrBaudRateNotSupported:
            message = "Baud rate not supported";
            break;
        // An unknown code leaves the text and its size untouched.
        default:
            return kErrErrorNotFound;
    }
    return CopyText(message, text, textSize);
}

}  // namespace txclsim
