#pragma once
// One serial port of a Camera Link library: the library it lives in, the reference that
// clSerialInit gave, and the reads, writes, baud-rate calls and close that every generation
// makes the same way. The three transports differ only in how they list and open ports.

#include <cstdint>
#include <string>
#include <vector>

#include "link/ClLibrary.h"
#include "link/ClSerialApi.h"

namespace tx {

class ClSerialPort {
  public:
    ~ClSerialPort() { Close(); }

    // The library to load before Init; loading it again unloads what was there.
    ClLibrary& Library() { return library_; }

    // After the library is loaded: clSerialInit with the serial index; its status (0: open).
    std::int32_t Init(int serialIndex);
    bool IsOpen() const { return open_; }
    // True once a read or write was told that the port's reference is no longer valid: the
    // grabber or its port went away.
    bool Gone() const { return gone_; }
    // clSerialClose when a port is open, then the library is unloaded.
    void Close();

    // One clSerialRead; the number of bytes it delivered (0 on failure).
    int Read(std::uint8_t* dest, int count, std::uint32_t timeoutMs);
    // One clSerialWrite; true when it returns 0.
    bool Write(const std::uint8_t* bytes, int count, std::uint32_t timeoutMs);
    // For libraries that report their rates: sets the rate's bit when the port supports it.
    bool SetReportedBaudRate(int baudRate);

  private:
    ClLibrary library_;
    void* serialRef_ = nullptr;
    bool open_ = false;
    bool gone_ = false;
    ClSerialCloseFn close_ = nullptr;
    ClSerialReadFn read_ = nullptr;
    ClSerialWriteFn write_ = nullptr;
    ClGetSupportedBaudRatesFn supportedBaudRates_ = nullptr;  // absent in the first generation
    ClSetBaudRateFn setBaudRate_ = nullptr;
};

// The entry of a port list, or an empty text for an index outside it.
std::string PortListEntry(const std::vector<std::string>& list, int index);

// No grabber has this many ports or manufacturers; a library reporting more answers nonsense.
inline constexpr std::uint32_t kMaxPortListEntries = 256;

}  // namespace tx
