/*
 * Counts consecutive timed-out exchanges and trips when the count reaches the limit. Once tripped,
 * it stays tripped for the rest of the transfer.
 */
#include "camera/SilenceRule.h"

#include "link/LinkManager.h"
#include "link/OnlineStatus.h"
#include "platform/Platform.h"
#include "protocol/Command.h"

namespace tx {

std::string SilenceRule::Message(const std::string& portLabel, int inARow) {
    const std::string times =
        inARow > 1 ? " to " + std::to_string(inARow) + " exchanges in a row" : std::string();
    return "No answer from the camera on " + portLabel + times +
           ": the rest was left out.\nCheck power on Camera or serial cable connection.";
}

bool SilenceRule::Stopped() {
    if (tripped_) {
        return true;
    }
    // Any exchange that did not time out resets the run. With a limit of 3, two time-outs and then
    // an answer need three more time-outs in a row.
    inARow_ = command_.TimedOut() ? inARow_ + 1 : 0;
    if (inARow_ < limit_) {
        return false;
    }
    // Set before the message box, so later calls return true at once with no second message.
    tripped_ = true;
    status_.SetOffline();
    platform_.MessageBox(Message(link_.PortLabel(), limit_), {}, MsgIcon::Exclamation,
                         MsgButtons::Ok);
    return true;
}

}  // namespace tx
