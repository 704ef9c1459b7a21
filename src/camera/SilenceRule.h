#pragma once
// A transfer of many exchanges in a row (a full read, a settings file sent to the camera) stops
// once the camera has fallen silent: three exchanges in a row that each waited out their whole
// time-out. Without it every remaining row waits its own time-out, minutes for a full read. What
// was done before stays done. One home for the rule: the window tool's full read, tx-camctl's
// dump and the settings-file reader all ask it after each exchange.

#include <string>

namespace tx {

class Command;
class LinkManager;
class OnlineStatusNotifier;
class Platform;

class SilenceRule {
  public:
    static constexpr int kTimeoutsInARow = 3;

    // `inARow` lower than three for a transfer that may not go on past any silence (a file
    // that would otherwise hold the tool's defaults as the camera's).
    SilenceRule(Command& command, LinkManager& link, OnlineStatusNotifier& status,
                Platform& platform, int inARow = kTimeoutsInARow)
        : command_(command), link_(link), status_(status), platform_(platform), limit_(inARow) {}

    // Called after each exchange of the transfer: true once the last ones ran out of time, and
    // the transfer is to stop. The first time, one message names the port and the link shows
    // offline.
    bool Stopped();
    // The transfer was stopped by this rule.
    bool Tripped() const { return tripped_; }

    // The message, for a port as the link names it.
    static std::string Message(const std::string& portLabel, int inARow);

  private:
    Command& command_;
    LinkManager& link_;
    OnlineStatusNotifier& status_;
    Platform& platform_;
    int limit_;
    int inARow_ = 0;
    bool tripped_ = false;
};

}  // namespace tx
