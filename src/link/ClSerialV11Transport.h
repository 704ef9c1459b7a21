#pragma once
// The ver.1.1 generation of Camera Link serial libraries: one libclallserial.so that lists the
// serial ports of every installed grabber, each as "manufacturer - port identifier". Baud rates
// are those the library reports.

#include "link/ClSerialTransport.h"

namespace tx {

class ClSerialV11Transport final : public ClSerialTransport {
  public:
    explicit ClSerialV11Transport(Platform& platform) : ClSerialTransport(platform) {}

    bool Open(int portIndex, int baudRate) override;
    int PortCount() override;

  protected:
    std::string UnsupportedBaudRateMessage() const override;
    std::string LibraryName() const override { return "libclallserial.so"; }
};

}  // namespace tx
