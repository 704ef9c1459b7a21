#pragma once
// The simulated camera's protocol engine: one line in, at most one reply line out. It knows
// every mnemonic of the command table and keeps the camera's whole state. It does no I/O and
// no waiting; time comes from an injectable millisecond clock so that automatic functions
// (white balance, recalibrations) can be run to their end in tests without sleeping.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace txsim {

// Milliseconds, 32 bits, wrapping; differences are taken unsigned.
using MsClock = std::function<std::uint32_t()>;

struct Reply {
    bool answered = true;       // false: the camera stays silent
    std::string line;           // without CR LF
    int baudAfter = 0;          // > 0: the camera speaks at this rate once this reply is out
    std::uint32_t delayMs = 0;  // the camera works this long before the reply goes out
};

// How long the camera's slow actions take, in milliseconds of the engine's clock (busy states)
// and of real time on the line (late replies).
struct EngineTiming {
    std::uint32_t autoMs = 1500;        // white balance "Once" reports busy this long
    std::uint32_t recalibrateMs = 300;  // shading and blemish recalibration before COMPLETE
    std::uint32_t storeMs = 200;        // storing into a flash area before COMPLETE
    std::uint32_t restartMs = 500;      // after a reset the camera answers nothing this long
};

class Camera;

class CameraEngine {
  public:
    // The integer ULCK expects before an ID write is accepted.
    static constexpr std::int32_t kUnlockCode = 7340;

    explicit CameraEngine(std::string model = "TX-7340C-NRLX", MsClock clock = {});
    ~CameraEngine();
    CameraEngine(const CameraEngine&) = delete;
    CameraEngine& operator=(const CameraEngine&) = delete;

    // One received line, without its line end (a trailing CR is ignored).
    Reply Handle(std::string_view line);

    // The default clock is the steady clock.
    void SetClock(MsClock clock);
    void SetTiming(const EngineTiming& timing);
    EngineTiming Timing() const;

    // The model name the camera reports with MD?.
    std::string Model() const;
    // Makes the camera this model, as MD00=name does (any name here; MD00 takes only the
    // known ones). The settings stay, pulled into the new sensor where they no longer fit.
    void SetModel(std::string_view name);

    // For tests and front ends: the value a query of `mnemonic` would report (also PEMAX and
    // sequencer names such as SQW12), without disturbing a table walk in progress.
    std::optional<std::int32_t> Value(std::string_view mnemonic) const;
    std::optional<std::string> Text(std::string_view mnemonic) const;
    // Sets a value directly, without range checks or side effects. False for an unknown name.
    bool SetValue(std::string_view mnemonic, std::int32_t value);
    bool SetText(std::string_view mnemonic, std::string_view text);

    // Entry 0..255 of look-up table 0 (red), 1 (green, the monochrome table) or 2 (blue).
    std::int32_t LutEntry(int table, int index) const;
    // Field 0 (SQF) .. 13 (SQPGB) of sequencer entry 1..128.
    std::int32_t SequenceField(int entry, int field) const;
    // The flash area the camera starts from (the one last stored or loaded; EA?).
    int CurrentArea() const;
    // True while the camera restarts after CRS00 and answers nothing.
    bool Restarting();

  private:
    std::unique_ptr<Camera> camera_;
};

}  // namespace txsim
