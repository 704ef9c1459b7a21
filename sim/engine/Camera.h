#pragma once
// The inside of the simulated camera (not for front ends; they use CameraEngine). One object
// holds the camera's whole state; every command is a row of the command table in
// CameraCommands.cpp that names a handler here, and Handle() is the one dispatch.
//
// The handlers are grouped by subject over several files: Camera.cpp (dispatch, plain
// settings, flash areas, reset, model), ImageFormat.cpp, CameraTables.cpp (look-up tables,
// index/data tables, blemish calibration), Sequencer.cpp, AutoFunctions.cpp (white balance,
// shading, frames, counters, temperature) and Identification.cpp.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CameraEngine.h"
#include "engine/CameraModels.h"

namespace txsim {

class Camera;
struct Request;
using Handler = Reply (Camera::*)(const Request&);

struct CommandRow {
    std::string name;
    Handler handler = nullptr;
    std::int32_t min = INT32_MIN;
    std::int32_t max = INT32_MAX;
    std::int32_t initial = 0;
    std::vector<std::int32_t> allowed;  // when not empty, the only values accepted
};

struct Request {
    std::string name;  // upper-cased
    bool query = false;
    std::string arg;  // the text after "?" or "=", without blanks at either end
    const CommandRow* row = nullptr;
    int entry = 0;   // sequencer entry 1..128 of a per-entry name
    int field = -1;  // sequencer field 0 (SQF) .. 13 (SQPGB) of a per-entry name
};

// The row of a name: every mnemonic of the command table has one, and so does PEMAX.
const CommandRow* FindCommand(std::string_view name);
// Every mnemonic that has a row, once each, in byte order.
const std::vector<std::string>& KnownMnemonics();

Reply Ok();
Reply Fail(std::string_view why);
std::string Trim(std::string_view text);

// A whole decimal number, or "&H" and hexadecimal digits.
std::optional<std::int32_t> ParseInt(std::string_view text);

class Camera {
  public:
    static constexpr int kLutSize = 256;
    static constexpr int kSequenceEntries = 128;
    static constexpr int kSequenceFields = 14;
    static constexpr int kUserBlemishEntries = 257;
    static constexpr int kFactoryBlemishEntries = 513;

    Camera(std::string model, MsClock clock);

    Reply Handle(std::string_view line);

    void SetClock(MsClock clock) { clock_ = std::move(clock); }
    void SetTiming(const EngineTiming& timing) { timing_ = timing; }
    const EngineTiming& Timing() const { return timing_; }
    const ModelInfo& Model() const { return model_; }
    void SetModel(std::string_view name);

    std::optional<std::int32_t> Value(std::string_view mnemonic);
    std::optional<std::string> Text(std::string_view mnemonic) const;
    bool SetValue(std::string_view mnemonic, std::int32_t value);
    bool SetText(std::string_view mnemonic, std::string_view text);
    std::int32_t LutEntry(int table, int index) const { return cur_.luts[table][index]; }
    std::int32_t SequenceField(int entry, int field) const {
        return cur_.sequence[entry - 1][field];
    }
    int CurrentArea() const { return area_; }
    bool Restarting();

    // --- handlers (rows of the command table name them) ---
    Reply Setting(const Request& r);
    Reply Status(const Request& r);
    Reply ModelName(const Request& r);
    Reply ModelId(const Request& r);
    Reply UserId(const Request& r);
    Reply DeviceVersion(const Request& r);
    Reply CameraId(const Request& r);
    Reply Unlock(const Request& r);
    Reply Temperature(const Request& r);
    Reply Store(const Request& r);
    Reply Load(const Request& r);
    Reply Area(const Request& r);
    Reply Reset(const Request& r);
    Reply BaudRate(const Request& r);

    Reply ImageFormat(const Request& r);
    Reply SensorTaps(const Request& r);
    Reply Geometry(const Request& r);
    Reply Binning(const Request& r);
    Reply ExposureLimit(const Request& r);
    Reply Exposure(const Request& r);
    Reply FramePeriod(const Request& r);
    Reply TestPattern(const Request& r);
    Reply ShadingMode(const Request& r);
    Reply ExposureMode(const Request& r);
    Reply VideoSendMode(const Request& r);

    Reply LutSequential(const Request& r);
    Reply IndexTable(const Request& r);
    Reply BlemishRecalibrate(const Request& r);

    Reply SequenceEntryField(const Request& r);
    Reply SequenceIndex(const Request& r);
    Reply SequenceReset(const Request& r);
    Reply SequenceSetting(const Request& r);

    Reply WhiteBalance(const Request& r);
    Reply WhiteBalanceResult(const Request& r);
    Reply ShadingRecalibrate(const Request& r);
    Reply ShadingResult(const Request& r);
    Reply AlcStatus(const Request& r);
    Reply AreaSelectAll(const Request& r);
    Reply AreaCell(const Request& r);
    Reply SoftTrigger(const Request& r);
    Reply CounterReset(const Request& r);
    Reply CounterValue(const Request& r);

  private:
    struct Settings {
        std::map<std::string, std::int32_t, std::less<>> values;  // by mnemonic
        std::array<std::array<std::int32_t, kLutSize>, 3> luts{};
        std::array<std::array<std::int32_t, kSequenceFields>, kSequenceEntries> sequence{};
    };
    struct BlemishTable {
        std::vector<std::int32_t> x;
        std::vector<std::int32_t> y;
    };
    // Where successive LUTSR/LUTSG/LUTSB lines have got to.
    struct LutCursor {
        int table = -1;
        bool reading = false;
        int next = 0;
        std::uint32_t lastMs = 0;
    };

    std::uint32_t Now() const;
    Settings DefaultSettings() const;
    void PowerUp();
    bool IsRefusedByModel(const Request& r) const;
    Reply Dispatch(Request& r);

    // Plain settings, by mnemonic. Every row but the texts has one; a name without one is a
    // fault of the simulator's own rules, not of the line received, and throws.
    std::int32_t& V(std::string_view name);
    std::int32_t V(std::string_view name) const;
    // Checks a written value against the row; the error reply when it does not fit.
    std::optional<Reply> CheckValue(const Request& r, std::int32_t& value) const;
    Reply Answer(const Request& r, std::int32_t value) const;

    // Image format.
    int TapCount() const;
    int TapMultiple() const;
    double ClockMHz() const;
    int SensorWidth() const;
    int SensorHeight() const;
    std::int32_t PeMin() const;
    std::int32_t PeMax() const;
    std::int32_t ArMin() const;
    std::optional<std::string> FormatRefusal(int tagm, int ba, int clcf) const;
    // Pulls the geometry, exposure and frame period into what the format and sensor allow.
    void Normalize(std::string_view changed = {});

    // Frames, counters and the sequencer follow the clock lazily, at each line.
    void Advance();
    void OnFrames(std::uint64_t frames, bool triggered);
    void StepSequencer(std::uint64_t frames);
    void FinishAutoFunctions();
    void ResetLutCursor() { lutCursor_ = LutCursor{}; }

    BlemishTable* BlemishFor(const std::string& name, int& entries);

    MsClock clock_;
    EngineTiming timing_;
    ModelInfo model_;
    Settings cur_;
    std::array<Settings, 4> flash_;
    int area_ = 0;

    // Identification.
    std::string userId_;
    std::string deviceVersion_ = "1.0.0.0";
    std::string cameraId_ = "TX00012345";
    bool unlocked_ = false;
    std::int32_t bnum_ = 0;
    std::int32_t fbnum_ = 0;
    std::int32_t fbbnum_ = 0;
    BlemishTable userWhite_;
    BlemishTable factoryWhite_;
    BlemishTable factoryBlack_;

    // Running state.
    std::uint32_t bootMs_ = 0;  // when the camera last powered up or restarted
    std::uint32_t restartUntil_ = 0;
    bool restarting_ = false;
    std::uint32_t lastAdvanceMs_ = 0;
    std::uint64_t freeRunUs_ = 0;
    std::array<std::int64_t, 3> counters_{};
    int seqIndex_ = 1;
    int seqFramesInEntry_ = 0;
    bool awbRunning_ = false;
    std::uint32_t awbStartMs_ = 0;
    std::int32_t awbResult_ = 0;
    std::int32_t shadingResult_ = 0;
    LutCursor lutCursor_;
};

}  // namespace txsim
