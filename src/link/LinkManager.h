#pragma once
// The one way from the rest of the tool to the camera's serial channel. It holds the
// communication settings, opens the transport of the chosen mode, sends text, takes received
// bytes and lists ports. It knows nothing of the camera's protocol.

#include <cstdint>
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
};

struct LinkTransports {
    Transport& comPort;
    Transport& cameraLink2000;
    Transport& cameraLink2001;
    Transport& cameraLinkV11;
};

class LinkManager {
  public:
    LinkManager(Platform& platform, Clock& clock, LinkTransports transports);

    // The text under which the communication dialog lists a mode; empty for an unknown one.
    static const char* ModeText(int mode);
    static int BaudRateFromIndex(int index);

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
    void SetModeOnly(int mode) { mode_ = mode; }

    int GetMode() const { return mode_; }
    int GetBaudRate() const { return baudRate_; }
    int GetPortIndex() const { return PortIndexOf(mode_); }
    int GetBaudRateIndex() const;
    int GetPortCount();
    std::string GetPortName(int index);

    // Sends the text as it is (the caller supplies the line end) and logs it.
    bool WriteText(const std::string& text);
    // Takes received bytes one at a time until `count` are in or `timeoutMs` have passed.
    int Read(std::uint8_t* buffer, int count, std::uint32_t timeoutMs);
    // Pauses up to `ms`, ending as soon as a byte arrives after the last read that found none.
    void WaitForData(std::uint32_t ms);

  private:
    Transport* TransportFor(int mode) const;
    int PortIndexOf(int mode) const;

    Platform& platform_;
    Clock& clock_;
    LinkTransports transports_;

    int mode_ = ModeComPort;
    int baudRate_ = 9600;
    int comPortIndex_ = 0;
    int cl2000Index_ = 0;
    int cl2001Index_ = 0;
    int clV11Index_ = 0;

    std::uint64_t arrivalsBeforeLastEmptyTake_ = 0;
};

}  // namespace tx
