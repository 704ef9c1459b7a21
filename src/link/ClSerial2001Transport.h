#pragma once
// The 2001 generation of Camera Link serial libraries: one libclserial.so that offers a choice of
// grabber manufacturers. Each manufacturer is one entry of the port list; opening entry i selects
// that manufacturer and opens its serial port i. Baud rates are those the library reports.

#include <string>
#include <vector>

#include "link/ClLibrary.h"
#include "link/ClSerialPort.h"
#include "link/Transport.h"

namespace tx {

class Platform;

class ClSerial2001Transport final : public Transport {
  public:
    explicit ClSerial2001Transport(Platform& platform);
    ~ClSerial2001Transport() override;
    ClSerial2001Transport(const ClSerial2001Transport&) = delete;
    ClSerial2001Transport& operator=(const ClSerial2001Transport&) = delete;

    bool Open(int portIndex, int baudRate) override;
    bool SetBaudRate(int baudRate) override;
    void Close() override;
    int Take(std::uint8_t* dest, int count, std::uint32_t timeoutMs) override;
    bool Write(const std::uint8_t* bytes, int count, std::uint32_t timeoutMs) override;
    // When the library cannot be loaded the list made before stays as it was.
    int PortCount() override;
    std::string PortName(int index) override;

  private:
    static bool LoadInto(ClLibrary& library);

    Platform& platform_;
    std::vector<std::string> portList_;
    ClSerialPort port_;
};

}  // namespace tx
