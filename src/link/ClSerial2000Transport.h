#pragma once
// The first generation of Camera Link serial libraries: every grabber maker ships a library of
// its own named clser*.so. Each matching file in the Camera Link library directory is one entry
// of the port list; the library of the chosen entry is loaded only to open it. The serial line
// of these grabbers runs at 9600 bit/s only.

#include <string>
#include <vector>

#include "link/ClLibrary.h"
#include "link/ClSerialPort.h"
#include "link/Transport.h"

namespace tx {

class Platform;

class ClSerial2000Transport final : public Transport {
  public:
    explicit ClSerial2000Transport(Platform& platform);
    ~ClSerial2000Transport() override;
    ClSerial2000Transport(const ClSerial2000Transport&) = delete;
    ClSerial2000Transport& operator=(const ClSerial2000Transport&) = delete;

    bool Open(int portIndex, int baudRate) override;
    bool SetBaudRate(int baudRate) override;
    void Close() override;
    int Take(std::uint8_t* dest, int count, std::uint32_t timeoutMs) override;
    bool Write(const std::uint8_t* bytes, int count, std::uint32_t timeoutMs) override;
    int PortCount() override;
    std::string PortName(int index) override;

  private:
    Platform& platform_;
    std::vector<std::string> portList_;
    ClSerialPort port_;
};

}  // namespace tx
