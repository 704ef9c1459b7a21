#pragma once
// The 2001 generation of Camera Link serial libraries: one libclserial.so that offers a choice of
// grabber manufacturers. Each manufacturer is one entry of the port list; opening entry i selects
// that manufacturer and opens its serial port i. Baud rates are those the library reports.

#include "link/ClSerialTransport.h"

namespace tx {

class ClSerial2001Transport final : public ClSerialTransport {
  public:
    explicit ClSerial2001Transport(Platform& platform) : ClSerialTransport(platform) {}

    bool Open(int portIndex, int baudRate) override;
    // When the library cannot be loaded the list made before stays as it was.
    int PortCount() override;

  protected:
    std::string LibraryName() const override { return "libclserial.so"; }
};

}  // namespace tx
