#pragma once
// A COM port ("COM1".."COM16") on a POSIX tty. A receive thread moves incoming bytes into a
// 1024-byte ring; the user-interface thread takes them without waiting and writes under the
// same mutex as the thread's drain, so a write and a drain never interleave. A hang-up or an
// I/O error on the tty (an adapter pulled, the far end of a pseudo-terminal closed) ends the
// thread and marks the port gone until it is opened again; so does its path ceasing to name
// the open device (a /dev/serial/by-id link removed), which the thread watches as well.
//
// A port has one owner: the open takes an exclusive lock on the device (which holds for root
// too and goes with the process), so a second opener is refused at once, before it can touch
// the line's settings.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "link/Transport.h"
#include "platform/Clock.h"

namespace tx {

class Platform;

class ComPortTransport final : public Transport {
  public:
    static constexpr int kRingSize = 1024;
    static constexpr int kPortCount = 16;

    // Maps a COM name to its tty device (the saved settings' SerialDevices group).
    using DeviceResolver = std::function<std::string(const std::string& comName)>;

    ComPortTransport(Platform& platform, DeviceResolver resolver);
    ~ComPortTransport() override;

    bool Open(int portIndex, int baudRate) override;
    // Opens a device path directly; `portName` stands in the messages.
    bool OpenDevice(const std::string& devicePath, const std::string& portName, int baudRate);
    bool SetBaudRate(int /*baudRate*/) override { return true; }
    void Close() override;
    int Take(std::uint8_t* dest, int count, std::uint32_t timeoutMs) override;
    bool Write(const std::uint8_t* bytes, int count, std::uint32_t timeoutMs) override;
    int PortCount() override { return kPortCount; }
    std::string PortName(int index) override;
    ArrivalSignal* Arrival() override { return &arrival_; }
    int Waiting() override { return Unread(); }
    bool Gone() const override { return gone_; }
    std::string DeviceName() const override { return devicePath_; }
    // "COM1 (/dev/ttyUSB0)", or the path alone when it was opened by its path.
    std::string PortLabel() const override;
    std::string LastError() const override { return lastError_; }
    bool InUse() const override { return inUse_; }

    bool IsOpen() const { return fd_ >= 0; }
    int Unread() const;

  private:
    // What a drain found: the line goes on, or it has ended for good.
    enum class LineState { Open, Ended };
    void ReceiveLoop();
    LineState Drain();
    void MarkGone();
    void Wake();
    bool Fail(const std::string& portName, const char* step);
    // Refuses a port that another opener holds; false.
    bool Refuse();
    // Watches the folders of the device's path, so that its removal wakes the receive thread.
    void WatchPath();
    bool PathNamesDevice() const;
    // Closes the descriptor, ending the exclusive use this process took.
    void CloseDevice();

    Platform& platform_;
    DeviceResolver resolver_;
    std::string devicePath_;
    std::string portName_;
    std::string lastError_;
    bool inUse_ = false;
    int fd_ = -1;
    int wakePipe_[2] = {-1, -1};
    int pathWatch_ = -1;          // inotify on the folders of the device's path; -1 without
    std::uint64_t deviceId_ = 0;  // the open device's number, to tell it from a successor
    bool exclusive_ = false;      // this process made the line exclusive and ends that at close
    std::mutex rsMutex_;
    std::array<std::uint8_t, kRingSize> ring_{};
    std::atomic<int> writeIndex_{0};
    std::atomic<int> readIndex_{0};
    std::atomic<bool> run_{true};
    std::atomic<bool> ringFull_{false};
    std::atomic<bool> gone_{false};
    std::thread receiver_;
    ArrivalSignal arrival_;
};

}  // namespace tx
