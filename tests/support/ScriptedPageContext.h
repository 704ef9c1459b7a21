#pragma once
// A page context on scripted controls and the scripted core: page rules run against it as they
// run in the window tool, with every exchange answered at once by the test's responder and
// every time-out taken on the fake clock.

#include <string>
#include <vector>

#include "camera/CameraModel.h"
#include "camera/ParamOperations.h"
#include "model/ParamDatabase.h"
#include "pages/PageContext.h"
#include "support/ScriptedCore.h"
#include "support/ScriptedPageControls.h"

namespace txtest {

class ScriptedPageContext : public tx::PageContext {
  public:
    ScriptedPageContext() = default;

    tx::ParamDatabase& Params() override { return params; }
    tx::Command& Exchange() override { return core.command; }
    tx::LinkManager& Link() override { return core.link; }
    bool LinkGood() override { return linkGood; }
    tx::Platform& Ui() override { return core.platform; }
    tx::Clock& Time() override { return core.clock; }
    tx::CameraModel& Model() override { return model; }
    tx::PageControls& Controls() override { return controls; }

    bool ShowParam(int ctrlId, int value) override {
        return tx::ShowControlValue(controls, ctrlId, value);
    }
    void ShowAllParams() override { ops.ShowAllParams(); }
    void ShowChangedParams() override { ops.ShowChangedParams(); }
    bool ReadParam(int ctrlId) override { return ops.ReadParam(ctrlId); }
    void WriteChangedParams(std::uint32_t timeoutMs) override { ops.WriteChangedParams(timeoutMs); }
    void ReadAlcStatus() override { calls.push_back("ReadAlcStatus"); }
    void CameraReset() override { calls.push_back("CameraReset"); }
    void StoreAll() override { calls.push_back("StoreAll"); }
    void ShowLutEditors() override { calls.push_back("ShowLutEditors"); }
    void HideLutEditors() override { calls.push_back("HideLutEditors"); }
    void LutEditorsFollowModel() override {}
    void ShowTerminal() override { calls.push_back("ShowTerminal"); }

    // The lines sent to the camera, without their line ends.
    std::vector<std::string> Sent() const {
        std::vector<std::string> lines;
        for (std::string line : core.com.written) {
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
                line.pop_back();
            }
            lines.push_back(line);
        }
        return lines;
    }

    ScriptedCore core;
    tx::ParamDatabase params{core.platform};
    tx::CameraModel model{core.command, core.platform};
    ScriptedPageControls controls;
    tx::ParamOperations ops{params, core.command,
                            [this](int ctrlId, int value) { return ShowParam(ctrlId, value); }};
    bool linkGood = true;
    // The main dialog's operations and companion windows that were asked for, in order.
    std::vector<std::string> calls;
};

}  // namespace txtest
