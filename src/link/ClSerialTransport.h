#pragma once
// What the three generations of Camera Link serial transports do alike: the port list and its
// entries, the one open port with its reads, writes and close, the baud-rate call with its
// message, and the reason of a failed open. Each generation adds how it lists and opens ports
// and, where it differs, how it sets the rate and words the message.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "link/ClLibrary.h"
#include "link/ClSerialPort.h"
#include "link/Transport.h"

namespace tx {

class Platform;

class ClSerialTransport : public Transport {
  public:
    explicit ClSerialTransport(Platform& platform) : platform_(platform) {}
    ~ClSerialTransport() override { port_.Close(); }
    ClSerialTransport(const ClSerialTransport&) = delete;
    ClSerialTransport& operator=(const ClSerialTransport&) = delete;

    // Shows the generation's message when the port cannot run at that rate.
    bool SetBaudRate(int baudRate) override;
    void Close() override;
    int Take(std::uint8_t* dest, int count, std::uint32_t timeoutMs) override;
    bool Write(const std::uint8_t* bytes, int count, std::uint32_t timeoutMs) override;
    std::string PortName(int index) override { return PortListEntry(portList_, index); }
    bool Gone() const override { return port_.Gone(); }
    std::string DeviceName() const override;
    std::string LastError() const override { return lastError_; }

  protected:
    enum class BaudRateResult { Set, NotOpen, Unsupported };
    // By default the rates the library reports for the open port.
    virtual BaudRateResult ApplyBaudRate(int baudRate);
    virtual std::string UnsupportedBaudRateMessage() const {
        return "Selected baud rate is not supported.";
    }
    // The library the generation loads, named in messages when no port entry is at hand.
    virtual std::string LibraryName() const = 0;

    // Records why an open failed: the loader's text, or the call that refused.
    bool OpenFailed(std::string reason);
    // What the generation does before clSerialInit: load the library into the one given and,
    // where the generation has one, choose the manufacturer. False, with the reason in `why`,
    // when that fails. It runs on a thread of its own and touches nothing but what it is given
    // and what it holds.
    using LoadStep = std::function<bool(ClLibrary& library, std::string& why)>;
    // Loads the library and opens port `portIndex` (clSerialInit) on a thread of its own, since
    // a grabber's library may take seconds over either, while the window system has its turns;
    // then the port is this transport's. Remembers the entry opened.
    bool OpenPort(int portIndex, LoadStep load);
    // One entry of the port list as the generation names it, read from the library by its index.
    // It runs on a thread of its own and touches nothing but the library it is given.
    using EntryText = std::function<std::string(const ClLibrary& library, std::uint32_t index)>;
    // Lists the ports through a library of its own (a port may be open through port_
    // meanwhile): loads it with `entryPoints`, asks `countEntry` how many there are and names
    // each with `entry`. It runs on a thread of its own, since a grabber's library may take
    // seconds to load or to count its boards, while the window system has its turns; the list
    // becomes this transport's. False, with the list as it was, when the library cannot be
    // loaded or the tool ended first.
    bool ListPorts(std::span<const char* const> entryPoints, const char* countEntry,
                   EntryText entry);

    Platform& platform_;
    std::vector<std::string> portList_;
    ClSerialPort port_;
    int openIndex_ = -1;
    std::string lastError_;
};

}  // namespace tx
