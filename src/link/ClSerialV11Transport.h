#pragma once
// The ver.1.1 generation of Camera Link serial libraries: one libclallserial.so that lists the
// serial ports of every installed grabber, each as "manufacturer - port identifier". Baud rates
// are those the library reports.

#include <string>
#include <vector>

#include "link/ClLibrary.h"
#include "link/ClSerialPort.h"
#include "link/Transport.h"

namespace tx {

class Platform;

class ClSerialV11Transport final : public Transport {
  public:
    explicit ClSerialV11Transport(Platform& platform);
    ~ClSerialV11Transport() override;
    ClSerialV11Transport(const ClSerialV11Transport&) = delete;
    ClSerialV11Transport& operator=(const ClSerialV11Transport&) = delete;

    bool Open(int portIndex, int baudRate) override;
    bool SetBaudRate(int baudRate) override;
    void Close() override;
    int Take(std::uint8_t* dest, int count, std::uint32_t timeoutMs) override;
    bool Write(const std::uint8_t* bytes, int count, std::uint32_t timeoutMs) override;
    int PortCount() override;
    std::string PortName(int index) override;

  private:
    static bool LoadInto(ClLibrary& library);

    Platform& platform_;
    std::vector<std::string> portList_;
    ClSerialPort port_;
    int openIndex_ = -1;
};

}  // namespace tx
