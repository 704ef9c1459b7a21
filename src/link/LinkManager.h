#pragma once
// The one way from the rest of the tool to the camera's serial channel. It holds the
// communication settings, opens the transport of the chosen mode, sends text, takes received
// bytes and lists ports. It knows nothing of the camera's protocol.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tx {

class ArrivalSignal;
class Clock;
class Platform;
class Transport;

enum CommunicationMode : int {
    ModeComPort = 0,
    ModeCameraLink2000 = 1,
    ModeCameraLink2001 = 2,
    ModeCameraLinkV11 = 3,
};

// The link choice kept from one run to the next: the mode, the baud rate and each mode's port.
struct LinkSettings {
    int mode = ModeComPort;
    int baudRate = 9600;
    int comPortIndex = 0;
    int cl2000Index = 0;
    int cl2001Index = 0;
    int clV11Index = 0;

    bool operator==(const LinkSettings&) const = default;
};

struct LinkTransports {
    Transport* comPort;
    Transport* cameraLink2000;
    Transport* cameraLink2001;
    Transport* cameraLinkV11;
};

class LinkManager {
  public:
    LinkManager(Platform& platform, Clock& clock, LinkTransports transports);

    // The text under which the communication dialog lists a mode; empty for an unknown one.
    static const char* ModeText(int mode);
    static int BaudRateFromIndex(int index);
    // The rates the link supports, indexed 0 to BaudRateCount() - 1.
    static int BaudRateCount();

    // The saved choice is applied when the manager is created and taken back at the end;
    // applying it opens nothing.
    void ApplySettings(const LinkSettings& settings);
    LinkSettings Settings() const;

    bool Open(int mode, int baudRate, int portIndex);
    bool SelectPort(int portIndex);
    bool ChangeBaudRate(int baudRate);
    bool ChangeMode(int mode);
    bool Reopen();
    void Close();
    // An open is under way: a Camera Link library's may take seconds, and the window system has
    // its turns meanwhile. Nothing else may reach the link then, and another open is refused.
    bool Opening() const { return opening_; }
    void SetModeOnly(int mode);

    int GetMode() const { return settings_.mode; }
    int GetBaudRate() const { return settings_.baudRate; }
    int GetPortIndex() const { return PortIndexOf(settings_.mode); }
    int GetBaudRateIndex() const;
    int GetPortCount();
    std::string GetPortName(int index);

    // Sends the text as it is (the caller supplies the line end) and logs it.
    bool WriteText(const std::string& text);
    // Takes received bytes one at a time until `count` are in or `timeoutMs` have passed; a
    // Camera Link library read waits for what is left of the time-out. Ends at once when the
    // device has gone away and nothing is left of what it sent.
    int Read(std::uint8_t* buffer, int count, std::uint32_t timeoutMs);
    // Takes what has arrived, up to `count` bytes at once, and waits up to `timeoutMs` only while
    // nothing has: the way to take a reply without a call per byte. A link whose bytes only
    // come by reading (a Camera Link library) gives one byte a read, as Read does.
    int ReadAvailable(std::uint8_t* buffer, int count, std::uint32_t timeoutMs);
    // Pauses up to `ms`, ending as soon as a byte arrives after the last read that found none.
    void WaitForData(std::uint32_t ms);
    // False only when the transport knows that nothing is waiting to be taken.
    bool BytesWaiting();

    // Raised when bytes arrive on the current link; null for a link whose bytes only come by
    // reading (the Camera Link libraries) or an unknown mode.
    ArrivalSignal* Arrival() const;
    // Told after every open, close and change of mode, so that a watcher of Arrival() can look
    // again. One listener; an empty function removes it.
    void SetChangeListener(std::function<void()> listener) { changed_ = std::move(listener); }

    // The open device has gone away (unplugged, hung up): every exchange fails at once until
    // the link is opened again. Tries to open the same device that fail keep it so; opening
    // another one, or the same one successfully, ends it.
    bool DeviceGone() const;
    // The device of the current link as the user knows it, for messages.
    std::string DeviceName() const;
    // The port of the current link with the device it stands for ("COM1 (/dev/ttyUSB0)"), for
    // messages that name the port.
    std::string PortLabel() const;
    // Why the last open of the current mode failed, when its transport says more than that.
    std::string LastError() const;
    // The last open of the current mode failed because another program holds the port;
    // LastError() says which, where that can be learnt.
    bool PortInUse() const;

  private:
    Transport* TransportFor(int mode) const;
    int& PortIndexSlot(int mode);
    int PortIndexOf(int mode) const;
    void Changed() const;

    Platform& platform_;
    Clock& clock_;
    // Picked by mode through the per-mode table in the source.
    LinkTransports transports_;
    LinkSettings settings_;
    std::function<void()> changed_;
    // The device that went away, while it has not been opened again.
    struct LostDevice {
        int mode;
        int portIndex;
        std::string name;
    };
    std::optional<LostDevice> lost_;

    std::uint64_t arrivalsBeforeLastEmptyTake_ = 0;
    bool opening_ = false;
};

}  // namespace tx
