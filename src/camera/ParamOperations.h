#pragma once
// The operations that move values between the camera, the parameter database and the page
// controls, one row or all rows at a time. Showing a value in its control is the caller's:
// the window tool puts it into a widget, a test into a scripted control.

#include <cstdint>
#include <functional>

namespace tx {

class Command;
class ParamDatabase;

class ParamOperations {
  public:
    static constexpr std::uint32_t kReadBackTimeoutMs = 2500;

    using ShowFunction = std::function<bool(int ctrlId, int value)>;

    ParamOperations(ParamDatabase& params, Command& command, ShowFunction show)
        : params_(params), command_(command), show_(std::move(show)) {}

    void ShowAllParams();
    void ShowChangedParams();
    // Queries the row's command; on an answer stores and shows it, without a commit.
    bool ReadParam(int ctrlId);
    // Writes every changed row in table order and reads each back; stops at the first write
    // the camera refuses or does not answer.
    void WriteChangedParams(std::uint32_t timeoutMs);

  private:
    ParamDatabase& params_;
    Command& command_;
    ShowFunction show_;
};

}  // namespace tx
