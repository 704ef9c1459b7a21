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

    // clSerialInit with the serial index on a loaded library; its status (0: the port is open
    // and `reference` names it). Runs on whatever thread opens the port.
    static std::int32_t Init(const ClLibrary& library, int serialIndex, void*& reference);
    // clSerialClose of a port that was opened and never taken over.
    static void Release(const ClLibrary& library, void* reference);
    // Takes over the port that Init opened on `library`; whatever was open before is closed.
    void Adopt(ClLibrary library, void* reference);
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
