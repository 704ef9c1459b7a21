#pragma once
// The first generation of Camera Link serial libraries: every grabber maker ships a library of
// its own named clser*.so. Each matching file in the Camera Link library directory is one entry
// of the port list; the library of the chosen entry is loaded only to open it. The serial line
// of these grabbers runs at 9600 bit/s only.

#include "link/ClSerialTransport.h"

namespace tx {

class ClSerial2000Transport final : public ClSerialTransport {
  public:
    explicit ClSerial2000Transport(Platform& platform) : ClSerialTransport(platform) {}

    bool Open(int portIndex, int baudRate) override;
    int PortCount() override;

  protected:
    BaudRateResult ApplyBaudRate(int baudRate) override;
    std::string LibraryName() const override { return "clser*.so"; }
};

}  // namespace tx
