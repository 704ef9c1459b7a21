// The camera operations on the fake camera: what goes over the wire, what the windows are asked
// for, and the messages of each operation.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "camera/CameraModel.h"
#include "camera/CameraOperations.h"
#include "camera/ReadPlan.h"
#include "camera/SilenceRule.h"
#include "model/ParamDatabase.h"
#include "model/UserAControls.h"
#include "model/UserBControls.h"
#include "protocol/Command.h"
#include "support/FakeCamera.h"
#include "support/ScriptedCore.h"

namespace {

using Lines = std::vector<std::string>;

// The windows as the operations see them: records what it is asked, answers the flash-area
// choice from `area`.
class RecordingHost : public tx::CameraOperationsHost {
  public:
    // The last value shown for each control id wins, since the map entry is overwritten. Returning
    // true makes every show count as accepted by the windows.
    bool ShowParam(int ctrlId, int value) override {
        shown[ctrlId] = value;
        return true;
    }
    void ShowText(int ctrlId, const std::string& text) override {
        calls.push_back("ShowText " + std::to_string(ctrlId) + " " + text);
    }
    void HoldWindows(bool held) override { calls.push_back(held ? "Hold" : "Release"); }
    void FollowModel() override { calls.push_back("FollowModel"); }
    // Only counts the calls. The tests compare the count with the number of queries in a full
    // read, so each answered row must arrive here exactly once.
    void TakeReadValue(int, int) override { ++taken; }
    void AfterFullRead() override { calls.push_back("AfterFullRead"); }
    void DerivePages() override { calls.push_back("DerivePages"); }
    void AfterReload() override { calls.push_back("AfterReload"); }
    // Logs which question was asked and answers with `area` as it stands. nullopt acts as a
    // cancelled choice, and values such as -1 or 4 act as areas outside the accepted range.
    std::optional<int> ChooseFlashArea(tx::FlashChoice choice) override {
        calls.push_back(choice == tx::FlashChoice::Load ? "ChooseLoad" : "ChooseStore");
        return area;
    }
    void EndAfterReset() override { calls.push_back("EndAfterReset"); }

    std::optional<int> area;
    Lines calls;
    std::map<int, int> shown;
    int taken = 0;
};

class CameraOperationsTest : public ::testing::Test {
  protected:
    // The fake camera answers the model query with this model string, so `Identify` can succeed.
    // It is attached to the scripted core before any operation runs.
    CameraOperationsTest() {
        camera_.values["MD"] = "TX-7340C-NRLX";
        camera_.Attach(core_);
    }

    // Cuts each written text at its first CR, so "PE?\r\n" compares as "PE?". A text without CR is
    // kept whole, because find gives npos and substr(0, npos) takes everything.
    Lines Sent() const {
        Lines lines;
        for (std::string text : core_.com.written) {
            lines.push_back(text.substr(0, text.find('\r')));
        }
        return lines;
    }
    // The queries of a full read of the identified model, in order.
    Lines FullRead() const {
        Lines lines;
        // Passing `mode_ == 1` as the flag makes mode 1 the mode that reads more rows, as the
        // first test checks. FormatQuery with true ends in CR LF, so the resize below leaves "PE?"
        // and the like.
        for (int row : tx::FullReadRows(params_, model_, mode_ == 1)) {
            lines.push_back(tx::Command::FormatQuery(params_.Row(row).cmdId, true));
            lines.back().resize(lines.back().find('\r'));
        }
        return lines;
    }
    std::vector<std::string> BoxTexts() const { return core_.platform.BoxTexts(); }

    txtest::FakeCamera camera_;
    txtest::ScriptedCore core_;
    tx::ParamDatabase params_{core_.platform};
    tx::CameraModel model_{core_.command, core_.platform};
    // Read through the lambda handed to `operations_`, so a test can switch mode between calls
    // without rebuilding the operations.
    int mode_ = 0;
    RecordingHost host_;
    // Declared after `params_`, `model_` and `host_` and built from them. Members are constructed
    // in declaration order, so this order must stay.
    tx::CameraOperations operations_{{core_.command, core_.link, core_.status, params_, model_,
                                      core_.platform, [this] { return mode_; }},
                                     host_};
};

TEST_F(CameraOperationsTest, AFullReadStoresEveryAnswerOfTheModeWithTheProgressDialog) {
    camera_.values["PE"] = "1234";
    std::vector<std::size_t> rows;
    for (int mode : {0, 1}) {
        mode_ = mode;
        core_.com.written.clear();
        host_.taken = 0;
        // Each mode re-identifies the model first. The written lines are then cleared again so
        // that `Sent` holds only the queries of the full read.
        ASSERT_TRUE(model_.Identify());
        core_.com.written.clear();
        operations_.ReadAllParams();

        const Lines expected = FullRead();
        EXPECT_EQ(Sent(), expected) << mode;
        rows.push_back(expected.size());
        EXPECT_EQ(host_.taken, static_cast<int>(expected.size())) << mode;
        // The fake camera answers "PE" with 1234. The value lands under `kExposureTime` in both
        // modes.
        EXPECT_EQ(params_.GetDataValue(tx::userA::kExposureTime), 1234);
        EXPECT_FALSE(operations_.ReadFellSilent());
    }
    // User mode reads fewer rows than factory mode.
    EXPECT_LT(rows[0], rows[1]);
    // One progress dialog per read, both with the same text, and each one closed.
    EXPECT_EQ(core_.platform.progressMessages,
              (Lines{"Now, reading camera settings.", "Now, reading camera settings."}));
    EXPECT_EQ(core_.platform.progressClosed, 2);
    EXPECT_EQ(host_.calls, (Lines{"AfterFullRead", "AfterFullRead"}));
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(CameraOperationsTest, AFullReadStopsWhenTheCameraFallsSilentAndAReloadSkipsItsFollowUps) {
    ASSERT_TRUE(model_.Identify());
    core_.com.written.clear();
    core_.com.responder = [](const std::string&) { return std::string(); };
    // The responder set above answers every query with nothing. The read gives up after exactly
    // `kTimeoutsInARow` unanswered queries and shows one box.
    operations_.ReadAllParams();
    EXPECT_EQ(Sent().size(), static_cast<std::size_t>(tx::SilenceRule::kTimeoutsInARow));
    EXPECT_TRUE(operations_.ReadFellSilent());
    EXPECT_EQ(BoxTexts().size(), 1u);

    host_.calls.clear();
    // Reloading after a silent read still ends by releasing the windows. `ReadFellSilent` stays
    // true afterwards.
    operations_.Reload();
    EXPECT_EQ(host_.calls.back(), "Release");
    EXPECT_TRUE(operations_.ReadFellSilent());
}

TEST_F(CameraOperationsTest, AReloadIdentifiesReadsShowsAndDerivesWithTheWindowsHeld) {
    camera_.values["PE"] = "700";
    operations_.Reload();

    // A reload first sends the identify query "MD?" and then the same queries as a full read, in
    // order.
    Lines expected{"MD?"};
    const Lines fullRead = FullRead();
    expected.insert(expected.end(), fullRead.begin(), fullRead.end());
    // The camera's own values are shown and committed: nothing is written back.
    EXPECT_EQ(Sent(), expected);
    EXPECT_EQ(host_.calls, (Lines{"Hold", "FollowModel", "AfterFullRead", "DerivePages", "Release",
                                  "AfterReload"}));
    EXPECT_EQ(host_.shown.at(tx::userA::kExposureTime), 700);
    // The read value also becomes the previous value. Shown and previous values therefore agree,
    // and nothing is written back.
    EXPECT_EQ(params_.GetPrevDataValue(tx::userA::kExposureTime), 700);
}

// `firstSent` is only the opening of what goes out: a successful load identifies again and then
// does the reload's full read.
TEST_F(CameraOperationsTest, FlashAreaLoadsAndStores) {
    struct Case {
        const char* name;
        void (tx::CameraOperations::*operation)();
        std::optional<int> area;
        Lines firstSent;
        Lines boxes;
    };
    const Case cases[] = {
        {"store user 2",
         &tx::CameraOperations::StoreSettings,
         2,
         {"SA=2"},
         {"Completed saving current setting data !"}},
        {"store factory",
         &tx::CameraOperations::StoreSettings,
         0,
         {"SA00=0"},
         {"Completed saving current setting data !"}},
        {"store cancelled", &tx::CameraOperations::StoreSettings, std::nullopt, {}, {}},
        {"store unknown",
         &tx::CameraOperations::StoreSettings,
         -1,
         {},
         {"Selected invalid area !"}},
        {"load user 1", &tx::CameraOperations::LoadSettings, 1, {"LD=1", "MD?"}, {}},
        {"load cancelled", &tx::CameraOperations::LoadSettings, std::nullopt, {}, {}},
        {"load out of range",
         &tx::CameraOperations::LoadSettings,
         4,
         {},
         {"Selected invalid area !"}},
    };
    for (const Case& c : cases) {
        core_.com.written.clear();
        core_.platform.boxes.clear();
        host_.area = c.area;
        (operations_.*c.operation)();
        const Lines sent = Sent();
        // Compares just the first min(sent, expected) lines. A send shorter than expected then
        // fails on the size check below instead of reading past its end.
        EXPECT_EQ(Lines(sent.begin(), sent.begin() + std::min(sent.size(), c.firstSent.size())),
                  c.firstSent)
            << c.name;
        // With fewer than two expected lines nothing else may follow. With the load case ("LD=1",
        // "MD?") the reload's queries must come after.
        if (c.firstSent.size() < 2) {
            EXPECT_EQ(sent.size(), c.firstSent.size()) << c.name;
        } else {
            EXPECT_GT(sent.size(), c.firstSent.size()) << c.name;  // the reload's full read
        }
        EXPECT_EQ(BoxTexts(), c.boxes) << c.name;
    }
}

TEST_F(CameraOperationsTest, StoreAllAsksThenStoresEveryAreaAfterALivePause) {
    // The queued No is taken by the first call's question, so that call sends nothing. The second
    // call's question lets the store go through.
    core_.platform.answers = {tx::MsgAnswer::No};
    operations_.StoreAll();
    EXPECT_TRUE(Sent().empty());

    const std::uint32_t start = core_.clock.TickMs();
    operations_.StoreAll();
    // User areas go from 3 down to 1 as "SA=n", then the factory area as "SA00=0", the same form
    // the single factory store uses.
    EXPECT_EQ(Sent(), (Lines{"SA=3", "SA=2", "SA=1", "SA00=0"}));
    // One pause of `kStoreAllPauseMs` follows each of the four stores. At least four turns show
    // the windows were served during the pauses.
    EXPECT_EQ(core_.clock.TickMs() - start, 4 * tx::CameraOperations::kStoreAllPauseMs);
    EXPECT_GE(core_.platform.turns, 4);
    EXPECT_EQ(BoxTexts(), (Lines{"Are you sure you want to overwrite into all EEPROM areas?",
                                 "Are you sure you want to overwrite into all EEPROM areas?",
                                 "Completed to store current setting data!"}));
}

TEST_F(CameraOperationsTest, ErrorRepliesAreReported) {
    // With "SA" and "CRS00" refused, every area is still tried in turn, and the last box reports
    // the failure.
    camera_.refused = {"SA", "CRS00"};
    operations_.StoreAll();
    EXPECT_EQ(Sent(), (Lines{"SA=3", "SA=2", "SA=1", "SA00=0"}));
    EXPECT_EQ(BoxTexts().back(), "Couldn't store current setting data!");

    core_.platform.boxes.clear();
    host_.area = 1;
    // A refused store to area 1 must not end with the success box.
    operations_.StoreSettings();
    for (const std::string& text : BoxTexts()) {
        EXPECT_NE(text, "Completed saving current setting data !");
    }

    core_.platform.boxes.clear();
    operations_.CameraReset();
    EXPECT_EQ(BoxTexts().back(), "Failed sending \"Camera Reset Command\".");
    // A refused reset reports the failure and never asks the host to end.
    EXPECT_EQ(std::count(host_.calls.begin(), host_.calls.end(), "EndAfterReset"), 0);
}

TEST_F(CameraOperationsTest, CameraResetEndsTheToolWithoutAQuestion) {
    operations_.CameraReset();
    EXPECT_EQ(Sent(), (Lines{"CRS00=1"}));
    EXPECT_EQ(host_.calls, (Lines{"EndAfterReset"}));
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(CameraOperationsTest, AlcStatusNamesTheAutomaticControlAtWork) {
    // Answers 0 to 3 name a control. Any other number, including a negative one, shows an empty
    // text.
    const std::pair<const char*, const char*> cases[] = {{"0", "OFF"}, {"1", "AIC"}, {"2", "ASC"},
                                                         {"3", "AGC"}, {"4", ""},    {"-1", ""}};
    for (const auto& [answer, text] : cases) {
        camera_.values["ALCST"] = answer;
        host_.calls.clear();
        operations_.ReadAlcStatus();
        EXPECT_EQ(host_.calls,
                  (Lines{"ShowText " + std::to_string(tx::userB::kAlcStatus) + " " + text}))
            << answer;
    }
    // No answer: the text stays as it is.
    core_.com.responder = [](const std::string&) { return std::string(); };
    host_.calls.clear();
    // With no answer `ShowText` is not called at all, so the last text stays on screen.
    operations_.ReadAlcStatus();
    EXPECT_TRUE(host_.calls.empty());
}

}  // namespace
