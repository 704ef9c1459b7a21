#pragma once
// The one view the link manager has of a way to the camera: a COM port or one of the three
// Camera Link serial library generations. The manager picks the transport by mode in one place.

#include <cstdint>
#include <string>

namespace tx {

class ArrivalSignal;

class Transport {
  public:
    virtual ~Transport() = default;

    // Opens the port with the given index. The COM port takes the baud rate here; the Camera Link
    // transports ignore it and have it set afterwards through SetBaudRate.
    virtual bool Open(int portIndex, int baudRate) = 0;
    virtual bool SetBaudRate(int baudRate) = 0;
    // Harmless when nothing is open.
    virtual void Close() = 0;

    // Up to `count` received bytes. The COM port copies from its ring without waiting; a Camera
    // Link transport makes one library read with `timeoutMs`.
    virtual int Take(std::uint8_t* dest, int count, std::uint32_t timeoutMs) = 0;
    virtual bool Write(const std::uint8_t* bytes, int count, std::uint32_t timeoutMs) = 0;

    // The COM port always has 16; a Camera Link transport enumerates its ports anew.
    virtual int PortCount() = 0;
    // The text under which a port is listed, as made by the last enumeration.
    virtual std::string PortName(int index) = 0;

    // Raised when bytes arrive, for transports whose Take does not wait by itself.
    virtual ArrivalSignal* Arrival() { return nullptr; }
    // Bytes received and not yet taken; -1 when the transport cannot tell without reading.
    virtual int Waiting() { return -1; }

    // True once the open device has gone away (unplugged, hung up): nothing more will come from
    // it until it is opened again. The next Open starts afresh.
    virtual bool Gone() const { return false; }
    // The open device as the user knows it, for messages: a tty path, a Camera Link port entry.
    virtual std::string DeviceName() const = 0;
    // The port with the device it stands for, for messages that name the port.
    virtual std::string PortLabel() const { return DeviceName(); }
    // Why the last Open failed, when there is more to say than that it did (a library that
    // cannot be loaded, and the loader's reason); empty otherwise.
    virtual std::string LastError() const { return {}; }
    // The last Open failed because another program holds the port; LastError() names it.
    virtual bool InUse() const { return false; }
};

}  // namespace tx
