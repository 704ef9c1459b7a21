#pragma once
// The operations that take the camera as a whole: the full read and the reload that shows it on
// every page, the flash-area load and stores, the camera reset and the ALC status, and the
// row-by-row reads and writes the pages use. None of them needs a window: what belongs to the
// windows (the flash area the user chose, the pages that follow a read, closing the tool) is
// asked of a small host, which the window tool implements on its dialogs and tests script.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "camera/ParamOperations.h"

namespace tx {

class CameraModel;
class Command;
class LinkManager;
class OnlineStatusNotifier;
class ParamDatabase;
class Platform;

// What a flash area is chosen for.
enum class FlashChoice { Store, Load };

class CameraOperationsHost {
  public:
    virtual ~CameraOperationsHost() = default;

    // Shows a row's value in its control; false when no control took it.
    virtual bool ShowParam(int ctrlId, int value) = 0;
    // Shows a text in a control that only displays.
    virtual void ShowText(int ctrlId, const std::string& text) = 0;
    // From the start of a reload to its end the windows take no user input.
    virtual void HoldWindows(bool held) = 0;
    // The camera was identified again: the pages' model list and layout follow the model.
    virtual void FollowModel() = 0;
    // A value the full read got from the camera, for the page rules that keep state of it.
    virtual void TakeReadValue(int ctrlId, int value) = 0;
    // The full read is over: the window it ran over comes to the front again.
    virtual void AfterFullRead() = 0;
    // Every page shows what the database, the model and the control mode say.
    virtual void DerivePages() = 0;
    // The reads of the pages that follow a reload the user asked for or a reconnection.
    virtual void AfterReload() = 0;
    // The area the user chose, as the choosing dialog codes it (-1 for a choice it does not
    // know); nothing after a cancel.
    virtual std::optional<int> ChooseFlashArea(FlashChoice choice) = 0;
    // The camera restarts: the tool ends without its quit question.
    virtual void EndAfterReset() = 0;
};

// The core's objects the operations work on.
struct CameraParts {
    Command& command;
    LinkManager& link;
    OnlineStatusNotifier& status;
    ParamDatabase& params;
    CameraModel& model;
    Platform& platform;
    // 0 user mode, 1 factory mode, asked at each full read.
    std::function<int()> controlMode;
};

class CameraOperations {
  public:
    static constexpr std::uint32_t kExchangeTimeoutMs = 2500;
    static constexpr std::uint32_t kStoreTimeoutMs = 8000;
    static constexpr std::uint32_t kStoreAllTimeoutMs = 10000;
    // The camera's flash wants a breath before each area of a store of all.
    static constexpr std::uint32_t kStoreAllPauseMs = 20;
    static constexpr std::uint32_t kResetTimeoutMs = 5000;

    CameraOperations(CameraParts parts, CameraOperationsHost& host);

    // Queries every full-read row of the mode into the database, with the progress dialog;
    // stops at "Cancel", a device that went away or a camera fallen silent.
    void ReadAllParams();
    // Identifies the camera, reads it whole, shows and writes back what the pages hold, and
    // derives the pages: the start-up read, a reconnection, a load.
    void ReloadAll();
    // ReloadAll followed by the pages' own reads, unless the camera fell silent.
    void Reload();
    // The last full read stopped because the camera fell silent: what would follow it would
    // only wait out one time-out after another.
    bool ReadFellSilent() const { return readFellSilent_; }

    void LoadSettings();
    void StoreSettings();
    // Asks, then stores into every flash area, the user areas first; reports once.
    void StoreAll();
    // Restarts the camera and ends the tool; a camera that does not take it is reported.
    void CameraReset();
    // Shows which automatic control is at work.
    void ReadAlcStatus();

    void ShowAllParams() { rows_.ShowAllParams(); }
    void ShowChangedParams() { rows_.ShowChangedParams(); }
    bool ReadParam(int ctrlId) { return rows_.ReadParam(ctrlId); }
    void WriteChangedParams(std::uint32_t timeoutMs) { rows_.WriteChangedParams(timeoutMs); }

  private:
    // The chosen area, 0 to 3, or -1 after a cancel or a choice outside them (reported).
    int ChosenArea(FlashChoice choice);

    CameraParts parts_;
    CameraOperationsHost& host_;
    ParamOperations rows_;
    bool readFellSilent_ = false;
};

}  // namespace tx
