#pragma once
// The rest of the tool as a page's rules reach it: the core's services, the camera operations
// that move values between the camera, the parameter database and the controls, the controls
// themselves, and the companion windows. An adapter of the window tool implements it over the
// main dialog's parts; tests implement it on scripted controls.

#include <cstdint>

namespace tx {

class CameraModel;
class Clock;
class Command;
class LinkManager;
class PageControls;
class ParamDatabase;
class Platform;

class PageContext {
  public:
    static constexpr std::uint32_t kExchangeTimeoutMs = 2500;

    virtual ~PageContext() = default;

    virtual ParamDatabase& Params() = 0;
    virtual Command& Exchange() = 0;
    // For the few rules that send a line of their own without emptying what was received.
    virtual LinkManager& Link() = 0;
    // Whether the camera has answered since the link was opened.
    virtual bool LinkGood() = 0;
    // Message boxes, the wait cursor, progress and pending window messages.
    virtual Platform& Ui() = 0;
    virtual Clock& Time() = 0;
    virtual CameraModel& Model() = 0;
    virtual PageControls& Controls() = 0;

    // The camera operations.
    virtual bool ShowParam(int ctrlId, int value) = 0;
    virtual void ShowAllParams() = 0;
    virtual void ShowChangedParams() = 0;
    // Queries the row's command and stores and shows the answer, without a commit.
    virtual bool ReadParam(int ctrlId) = 0;
    virtual void WriteChangedParams(std::uint32_t timeoutMs) = 0;
    virtual void ReadAlcStatus() = 0;
    virtual void CameraReset() = 0;
    virtual void StoreAll() = 0;

    // The companion windows.
    virtual void ShowLutEditors() = 0;
    virtual void HideLutEditors() = 0;
    // Closes the editors of the tables the identified model does not have.
    virtual void LutEditorsFollowModel() = 0;
    virtual void ShowTerminal() = 0;
};

}  // namespace tx
