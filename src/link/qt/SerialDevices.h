#pragma once
// The serial devices of this machine as the communication dialog shows them, and why a device
// could not be opened. The window tool asks the system; tests put in their own answers.

#include <string>
#include <vector>

namespace tx {

struct SerialDeviceInfo {
    std::string path;        // /dev/ttyUSB0
    std::string stableName;  // /dev/serial/by-id/usb-..., empty when the device has none
    std::string description;
    std::string manufacturer;
    std::string serialNumber;
};

class SerialDeviceProbe {
  public:
    virtual ~SerialDeviceProbe() = default;
    // The serial devices present now, by path.
    virtual std::vector<SerialDeviceInfo> List() = 0;
    // 0 when this user may read and write the device, else the system's error number
    // (EACCES, ENOENT, ...).
    virtual int AccessError(const std::string& path) = 0;
    // The group that owns the device; empty when unknown.
    virtual std::string GroupOf(const std::string& path) = 0;
};

// Qt Serial Port's list of ports, with the stable /dev/serial/by-id/ name of each where udev
// made one.
class SystemSerialDevices final : public SerialDeviceProbe {
  public:
    std::vector<SerialDeviceInfo> List() override;
    int AccessError(const std::string& path) override;
    std::string GroupOf(const std::string& path) override;
};

}  // namespace tx
