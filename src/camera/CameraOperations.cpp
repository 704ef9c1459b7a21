/*
 * Runs the whole-camera operations over the core objects in CameraParts and leaves every window
 * matter to the host. ReloadAll holds the windows and then runs identification, the full read,
 * showing, write-back of changed rows and page derivation, in that order. Reload adds the host's
 * own reads only when the full read did not stop on silence. Flash-area loads and stores first ask
 * the host for an area and accept only 0 to 3. The row-level calls go to rows_, whose show
 * callback leads back to the host.
 */
#include "camera/CameraOperations.h"

#include <iterator>

#include "camera/CameraModel.h"
#include "camera/FlashArea.h"
#include "camera/ReadPlan.h"
#include "camera/SilenceRule.h"
#include "model/CommandTable.h"
#include "model/ParamDatabase.h"
#include "model/UserBControls.h"
#include "platform/Platform.h"
#include "protocol/Command.h"

namespace tx {
namespace {

// The ALC status as the camera numbers it.
constexpr const char* kAlcStatusTexts[] = {"OFF", "AIC", "ASC", "AGC"};
// The count bounds the lookup in ReadAlcStatus, so a status below 0 or of 4 and above shows as
// empty text and never indexes past the table.
constexpr int kAlcStatusCount = static_cast<int>(std::size(kAlcStatusTexts));

}  // namespace

// rows_ is built after parts_ has been moved in, so it holds the member's objects. Its show
// callback reaches host_ through this, so rows_ must not be used after this object is gone.
CameraOperations::CameraOperations(CameraParts parts, CameraOperationsHost& host)
    : parts_(std::move(parts)),
      host_(host),
      rows_(parts_.params, parts_.command,
            [this](int ctrlId, int value) { return host_.ShowParam(ctrlId, value); }) {}

void CameraOperations::ReadAllParams() {
    ParamDatabase& params = parts_.params;
    Command& command = parts_.command;
    Platform& platform = parts_.platform;
    // The mode is asked again at every read, so switching to factory mode between reads adds the
    // factory-only rows to the next read.
    const bool factoryMode = parts_.controlMode() == 1;
    const int count = factoryMode ? params.CountReadableParams() : params.CountReadableUserParams();
    platform.ShowProgress("Now, reading camera settings.");
    SilenceRule silence(command, parts_.link, parts_.status, platform);
    int done = 0;
    for (int rowIndex : FullReadRows(params, parts_.model, factoryMode)) {
        const ParamEntry& row = params.Row(rowIndex);
        int value = 0;
        // A row that does not answer keeps its database value, is not passed to the host, and the
        // loop goes on.
        if (command.QueryValue(row.cmdId, value, kExchangeTimeoutMs)) {
            params.SetDataValue(row.ctrlId, value);
            host_.TakeReadValue(row.ctrlId, value);
        }
        // Each row adds 100 and the bar shows done/count: with 40 rows, 10 rows give 1000/40 = 25
        // percent. Unanswered rows count too, and a count of zero shows 0 and never divides by
        // zero.
        done += 100;
        platform.SetProgress(count > 0 ? done / count : 0);
        // Lets the progress dialog's Cancel and other events through, so TransferStopped can
        // become true between rows.
        platform.PumpMessages();
        // "Cancel", a device that went away or a camera fallen silent: what was read stays read.
        if (command.TransferStopped() || silence.Stopped()) {
            break;
        }
    }
    // Only the silence rule's own stop sets this; a cancel or a lost device leaves it false.
    readFellSilent_ = silence.Tripped();
    platform.CloseProgress();
    host_.AfterFullRead();
}

void CameraOperations::ReloadAll() {
    host_.HoldWindows(true);
    parts_.model.Identify();
    host_.FollowModel();
    ReadAllParams();
    ShowAllParams();
    // This commit makes the values just read the baseline, so WriteChangedParams sends only rows
    // that have moved off it. The second commit takes in what the write-back read back.
    parts_.params.CommitDataValues();
    WriteChangedParams(kExchangeTimeoutMs);
    parts_.params.CommitDataValues();
    host_.DerivePages();
    host_.HoldWindows(false);
}

void CameraOperations::Reload() {
    ReloadAll();
    // After a silent stop, each of the pages' reads would only wait out its own time-out, so they
    // are skipped.
    if (!readFellSilent_) {
        host_.AfterReload();
    }
}

// -1 covers both a cancel, which shows no message, and a choice outside 0 to 3, such as the
// dialog's own -1, which is reported. Callers test area >= 0.
int CameraOperations::ChosenArea(FlashChoice choice) {
    const std::optional<int> area = host_.ChooseFlashArea(choice);
    if (!area) {
        return -1;
    }
    if (*area < kFactoryArea || *area > kLastUserArea) {
        parts_.platform.MessageBox("Selected invalid area !", {}, MsgIcon::Stop, MsgButtons::Ok);
        return -1;
    }
    return *area;
}

void CameraOperations::LoadSettings() {
    const int area = ChosenArea(FlashChoice::Load);
    // A load replaces the camera's current settings, so everything is read again. A failed load
    // changes nothing and shows no message here.
    if (area >= 0 && LoadFlashArea(parts_.command, area, kExchangeTimeoutMs)) {
        ReloadAll();
    }
}

void CameraOperations::StoreSettings() {
    const int area = ChosenArea(FlashChoice::Store);
    // A store gets the longer store time-out. Only success is reported; a failed store is silent
    // here.
    if (area >= 0 && StoreFlashArea(parts_.command, area, kStoreTimeoutMs)) {
        parts_.platform.MessageBox("Completed saving current setting data !", {},
                                   MsgIcon::Information, MsgButtons::Ok);
    }
}

void CameraOperations::StoreAll() {
    Platform& platform = parts_.platform;
    if (platform.MessageBox("Are you sure you want to overwrite into all EEPROM areas?", {},
                            MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes) {
        return;
    }
    int failures = 0;
    // Goes from area 3 down to 0, so the factory area is written last. A failed area is counted
    // and the others still go on, so a single message covers all four.
    for (int area = kLastUserArea; area >= kFactoryArea; --area) {
        // The windows live through the pause; a tool that is ending stores nothing more.
        if (!parts_.command.Pause(kStoreAllPauseMs)) {
            return;
        }
        if (!StoreFlashArea(parts_.command, area, kStoreAllTimeoutMs)) {
            ++failures;
        }
    }
    if (failures > 0) {
        platform.MessageBox("Couldn't store current setting data!", {}, MsgIcon::Exclamation,
                            MsgButtons::Ok);
    } else {
        platform.MessageBox("Completed to store current setting data!", {}, MsgIcon::Information,
                            MsgButtons::Ok);
    }
}

void CameraOperations::CameraReset() {
    // Writes 1 to the reset command. Only a write that is refused or unanswered is reported;
    // otherwise the host ends the tool while the camera restarts.
    if (!parts_.command.WriteValue(cmd::CRS00, 1, kResetTimeoutMs)) {
        parts_.platform.MessageBox("Failed sending \"Camera Reset Command\".", {}, MsgIcon::Stop,
                                   MsgButtons::Ok);
        return;
    }
    host_.EndAfterReset();
}

void CameraOperations::ReadAlcStatus() {
    int status = 0;
    // The ALCST query is formatted and sent as a line. If it fails, the control keeps its previous
    // text.
    if (!parts_.command.QueryLine(Command::FormatQuery(cmd::ALCST, true), status,
                                  kExchangeTimeoutMs, true)) {
        return;
    }
    host_.ShowText(userB::kAlcStatus,
                   status >= 0 && status < kAlcStatusCount ? kAlcStatusTexts[status] : "");
}

}  // namespace tx
