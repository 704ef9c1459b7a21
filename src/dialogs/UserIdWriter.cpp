/*
 * Checks the id's length, writes it to the camera under the user id command and reports the
 * outcome in a message box.
 */
#include "dialogs/UserIdWriter.h"

#include "dialogs/core/IdentificationText.h"
#include "ui/qt/ToolServices.h"

namespace tx {
namespace {
constexpr std::uint32_t kWriteTimeoutMs = 2500;
}  // namespace

void SaveUserId(ToolServices& services, const std::string& userId) {
    Platform& platform = services.platform;
    // size counts bytes, so a 16-character id is accepted and a 17-character one refused; a
    // character of several UTF-8 bytes counts several times.
    if (userId.size() > kMaxUserIdLength) {
        platform.MessageBox("User ID string is too long !!", {}, MsgIcon::Stop, MsgButtons::Ok);
        return;
    }
    // A failure to confirm within 2500 ms counts as failed.
    if (services.core.command.WriteString(cmd::UD, userId, kWriteTimeoutMs)) {
        platform.MessageBox("Writing the User ID \"" + userId + "\" has been completed.", {},
                            MsgIcon::Information, MsgButtons::Ok);
    } else {
        platform.MessageBox("Couldn't write the User ID.", {}, MsgIcon::Stop, MsgButtons::Ok);
    }
}

}  // namespace tx
