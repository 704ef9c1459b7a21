/*
 * Carries the work the Camera Link transports share. ListPorts and OpenPort load a library on a
 * thread of their own through CallOffThread and leave the results in a shared block, which
 * portList_ or port_ then take over on the calling thread. Reads, writes and close pass straight
 * to port_, and openIndex_ records the open entry for DeviceName. The baud-rate call turns the
 * generation's answer into a message.
 */
#include "link/ClSerialTransport.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/OffThreadCall.h"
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
    // Only a refused rate shows the message; with no port open the call fails without one.
    if (result == BaudRateResult::Unsupported) {
        platform_.MessageBox(UnsupportedBaudRateMessage(), {}, MsgIcon::Exclamation,
                             MsgButtons::Ok);
    }
    return result == BaudRateResult::Set;
}

void ClSerialTransport::Close() {
    port_.Close();
    // With -1, DeviceName finds no entry and falls back to the library name with port -1.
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

bool ClSerialTransport::OpenPort(int portIndex, LoadStep load) {
    // Everything the call touches is its own, for it may outlive this transport: a tool that
    // ends does not wait for a library that blocks.
    struct Attempt {
        ClLibrary library;
        std::string why;
        bool loaded = false;
        std::int32_t status = cl::kNoError;
        void* reference = nullptr;
    };
    // Held by both callables and by this frame, so whichever finishes last frees it.
    auto attempt = std::make_shared<Attempt>();
    const bool ended = CallOffThread(
        platform_,
        [attempt, load = std::move(load), portIndex] {
            attempt->loaded = load(attempt->library, attempt->why);
            if (attempt->loaded) {
                attempt->status =
                    ClSerialPort::Init(attempt->library, portIndex, attempt->reference);
            }
        },
        [attempt] {
            if (attempt->loaded && attempt->status == cl::kNoError) {
                ClSerialPort::Release(attempt->library, attempt->reference);
            }
        });
    // The checks go from the outermost step inward, so the reason names the first step that did
    // not finish.
    if (!ended) {
        return OpenFailed("the tool ended while " + LibraryName() + " opened port " +
                          std::to_string(portIndex));
    }
    if (!attempt->loaded) {
        return OpenFailed(attempt->why);
    }
    if (attempt->status != cl::kNoError) {
        return OpenFailed("clSerialInit of port " + std::to_string(portIndex) + " returned " +
                          std::to_string(attempt->status));
    }
    // After the move the attempt's library holds no handle, so freeing the attempt does not unload
    // the library the port now runs on.
    port_.Adopt(std::move(attempt->library), attempt->reference);
    openIndex_ = portIndex;
    return true;
}

bool ClSerialTransport::ListPorts(std::span<const char* const> entryPoints, const char* countEntry,
                                  EntryText entry) {
    struct Listing {
        bool listed = false;
        std::vector<std::string> entries;
    };
    auto listing = std::make_shared<Listing>();
    const bool ended = CallOffThread(platform_, [listing, name = LibraryName(), entryPoints,
                                                 countEntry, entry = std::move(entry)] {
        // A library of the callable's own, unloaded when it returns; port_ and its library are not
        // touched.
        ClLibrary library;
        if (!library.Load(name, entryPoints)) {
            return;
        }
        std::uint32_t count = 0;
        // The count starts at 0, so a count call that writes nothing lists no ports; a count of
        // 1000 yields 256 entries.
        library.Entry<ClGetNumPortsFn>(countEntry)(&count);
        for (std::uint32_t i = 0; i < std::min(count, kMaxPortListEntries); ++i) {
            listing->entries.push_back(entry(library, i));
        }
        listing->listed = true;
    });
    if (!ended || !listing->listed) {
        return false;
    }
    portList_ = std::move(listing->entries);
    return true;
}

}  // namespace tx
