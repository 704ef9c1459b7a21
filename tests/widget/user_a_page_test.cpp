// Page "User A" against the simulated camera, driven as a user drives it; the camera's traffic
// log says what went over the wire and in which order.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <thread>

#include "ToolHarness.h"
#include "app/qt/CCtrlToolDlg.h"
#include "engine/CameraEngine.h"
#include "engine/PtyServer.h"
#include "model/ParamDatabase.h"
#include "model/UserAControls.h"
#include "model/UserBControls.h"
#include "resources/qt/UpDownButton.h"
#include "ui/qt/ToolServices.h"

namespace {

using txtest::ToolHarness;
using Lines = std::vector<std::string>;
namespace userA = tx::userA;
namespace userB = tx::userB;

// Each test starts the tool against the simulated camera and marks the traffic, so startup's reads
// are left out of ReceivedSinceMark.
class UserAWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        harness_.Start();
        harness_.Mark();
    }

    QComboBox* List(int id) { return harness_.Control<QComboBox>(id); }
    QLineEdit* Field(int id) { return harness_.Control<QLineEdit>(id); }

    // setCurrentIndex alone does not emit activated, which Qt emits only for a user's choice. The
    // page reacts to activated, so the entry is selected by its visible text and the signal is
    // emitted by hand.
    void Choose(int listId, const char* entry) {
        QComboBox* list = List(listId);
        ASSERT_NE(list, nullptr) << listId;
        const int index = list->findText(QString::fromLatin1(entry));
        ASSERT_GE(index, 0) << entry;
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    // setText commits nothing. The FocusOut event, delivered synchronously by sendEvent, is what
    // makes the page send the value, as tabbing away would.
    void Type(int editId, const char* text) {
        QLineEdit* field = Field(editId);
        ASSERT_NE(field, nullptr) << editId;
        field->setText(QString::fromLatin1(text));
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(field, &out);
    }

    std::string Shown(int listId) { return List(listId)->currentText().toStdString(); }
    bool Enabled(int id) { return harness_.Widget(id)->isEnabled(); }
    // Texts of all message boxes asked so far, in order.
    Lines Boxes() const { return harness_.prompter.Texts(); }

    ToolHarness harness_;
};

TEST_F(UserAWindow, TapGeometryIsWrittenThenTheFormatIsReadBack) {
    // The default clock is a precondition: under another clock the geometry below can be refused,
    // as the next test shows.
    ASSERT_EQ(Shown(userA::kClock), "74.25MHz");
    Choose(userA::kTapGeometry, "1X2-1Y");
    // The camera starts at 1X4-1Y, so 1X2-1Y is chosen first and the traffic is marked after it.
    // That makes the choice of 1X4-1Y a change.
    harness_.Mark();
    Choose(userA::kTapGeometry, "1X4-1Y");
    // The write of TAGM=3 is read back, then SDT?, PEMIN?, PEMAX? and PE? are read, in that order.
    EXPECT_EQ(harness_.ReceivedSinceMark(),
              (Lines{"TAGM=3", "TAGM?", "SDT?", "PEMIN?", "PEMAX?", "PE?"}));
    EXPECT_EQ(harness_.CameraValue("TAGM"), 3);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(UserAWindow, ARefusedTapGeometrySendsNothingAndTheListGoesBack) {
    Choose(userA::kTapGeometry, "1X2-1Y");
    Choose(userA::kClock, "84.85MHz");
    // With 84.85MHz chosen the camera holds CLCF at 0, the state under which 1X4-1Y is refused.
    ASSERT_EQ(harness_.CameraValue("CLCF"), 0);
    harness_.Mark();

    Choose(userA::kTapGeometry, "1X4-1Y");
    EXPECT_TRUE(harness_.ReceivedSinceMark().empty());
    // The refusal is decided before anything is sent. The box text ends with the refused value 3
    // and a trailing space.
    ASSERT_EQ(Boxes(), Lines{"Device Tap Geometry settings error val:3 "});
    EXPECT_EQ(harness_.prompter.boxes[0].icon, tx::MsgIcon::Exclamation);
    // The list goes back to the last accepted entry, and the camera keeps TAGM at 1.
    EXPECT_EQ(Shown(userA::kTapGeometry), "1X2-1Y");
    EXPECT_EQ(harness_.CameraValue("TAGM"), 1);
}

TEST_F(UserAWindow, ExposureModeWaitsForExposureAutoToBeOff) {
    Choose(userA::kExposureAuto, "Continuous");
    harness_.Mark();
    Choose(userA::kExposureMode, "OFF");
    EXPECT_TRUE(harness_.ReceivedSinceMark().empty());
    EXPECT_EQ(Boxes(), Lines{"Please Set Exposure Auto to Off"});
    // The refused list returns to Timed, the mode it showed before.
    EXPECT_EQ(Shown(userA::kExposureMode), "Timed");
}

// Prepare builds the simulated camera before Start, so the values set on its engine, EM 0 and ASC
// 1, are what the tool reads when it starts.
TEST(UserAWindowFromTheCamera, ExposureOffWithAutoContinuousIsNoDeadEnd) {
    // The camera was left with no exposure and its exposure auto running.
    ToolHarness harness;
    harness.Prepare();
    harness.Camera().Port().WithEngine([](txsim::CameraEngine& engine) {
        engine.SetValue("EM", 0);
        engine.SetValue("ASC", 1);
    });
    harness.Start();
    auto* mode = harness.Control<QComboBox>(userA::kExposureMode);
    auto* autoList = harness.Control<QComboBox>(userA::kExposureAuto);
    ASSERT_NE(mode, nullptr);
    ASSERT_NE(autoList, nullptr);
    // The same steps as the fixture's Choose, which this standalone test cannot use.
    auto choose = [](QComboBox* list, const char* entry) {
        const int index = list->findText(QString::fromLatin1(entry));
        ASSERT_GE(index, 0) << entry;
        list->setCurrentIndex(index);
        emit list->activated(index);
    };
    ASSERT_EQ(mode->currentText().toStdString(), "OFF");
    ASSERT_EQ(autoList->currentText().toStdString(), "Continuous");

    // "Timed" is refused and names the list to change first, which the user can reach.
    choose(mode, "Timed");
    EXPECT_EQ(harness.prompter.Texts(), Lines{"Please Set Exposure Auto to Off"});
    EXPECT_EQ(mode->currentText().toStdString(), "OFF");
    // The auto list must stay enabled, or the refusal would leave no way out.
    ASSERT_TRUE(autoList->isEnabled());

    choose(autoList, "Off");
    EXPECT_EQ(harness.CameraValue("ASC"), 0);
    ASSERT_TRUE(mode->isEnabled());
    choose(mode, "Timed");
    EXPECT_EQ(harness.CameraValue("EM"), 1);
    EXPECT_EQ(mode->currentText().toStdString(), "Timed");
    EXPECT_TRUE(autoList->isEnabled());
    EXPECT_TRUE(harness.Control<QLineEdit>(userA::kExposureTime)->isEnabled());
    // Only the first refusal raised a box; the later choices pass.
    EXPECT_EQ(harness.prompter.Texts().size(), 1u);
}

TEST_F(UserAWindow, TriggerWidthEndsTheTriggerSequence) {
    Choose(userA::kVideoSendMode, "Trigger Sequence");
    // Trigger Sequence disables the trigger mode list, which Trigger width below enables again.
    EXPECT_FALSE(Enabled(userA::kTriggerMode));
    harness_.Mark();

    Choose(userA::kExposureMode, "Trigger width");
    // Choosing Trigger width writes EM=2 and then forces VSM back to 0, each with its read-back.
    EXPECT_EQ(harness_.ReceivedSinceMark(), (Lines{"EM=2", "EM?", "VSM=0", "VSM?"}));
    EXPECT_EQ(Shown(userA::kVideoSendMode), "Normal");
    // The video send mode list is left with one entry, Normal.
    EXPECT_EQ(List(userA::kVideoSendMode)->count(), 1);
    EXPECT_FALSE(Enabled(userA::kExposureTime));
    EXPECT_FALSE(Enabled(userA::kExposureAuto));
    EXPECT_TRUE(Enabled(userA::kTriggerMode));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(UserAWindow, WhiteBalanceOncePollsThenShowsTheResultAndTheGains) {
    harness_.Camera().Port().WithEngine([](txsim::CameraEngine& engine) {
        txsim::EngineTiming timing = engine.Timing();
        // Slowing the engine's auto run makes the tool poll before the result arrives.
        timing.autoMs = 150;
        engine.SetTiming(timing);
    });
    Choose(userA::kWhiteBalanceAuto, "Once");

    const Lines sent = harness_.ReceivedSinceMark();
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(sent.front(), "AWB=1");
    // The first line after AWB=1 that is not AWRS? marks the end of the polls.
    const auto polls = std::find_if(sent.begin() + 1, sent.end(),
                                    [](const std::string& line) { return line != "AWRS?"; });
    // An index of at least 2 means at least one AWRS? poll sits between AWB=1 and the gain reads.
    EXPECT_GE(polls - sent.begin(), 2);
    // Then the gains the camera arrived at, read and written back because they changed.
    const Lines rest(polls, sent.end());
    // The gains read, 1840 and 1760, are written back and each is read again, PGR then PGB.
    EXPECT_EQ(rest, (Lines{"PGR?", "PGB?", "PGR=1840", "PGR?", "PGB=1760", "PGB?"}));
    ASSERT_EQ(Boxes(), Lines{"Complete"});
    EXPECT_EQ(harness_.prompter.boxes[0].caption, "Balance White Auto Result");
    // After the run the list returns to Off, and the red gain field, showing the PGR value, is
    // enabled.
    EXPECT_EQ(Shown(userA::kWhiteBalanceAuto), "Off");
    EXPECT_EQ(Field(userA::kDigitalRed)->text().toStdString(), "1840");
    EXPECT_TRUE(Enabled(userA::kDigitalRed));
}

TEST_F(UserAWindow, WhiteBalanceOnceEndsWhenTheCameraFallsSilent) {
    harness_.Camera().Port().WithEngine([](txsim::CameraEngine& engine) {
        txsim::EngineTiming timing = engine.Timing();
        timing.autoMs = 600000;  // busy for as long as the test runs
        engine.SetTiming(timing);
    });
    // The camera goes quiet once it has answered a poll.
    std::thread silencer([this] {
        // The thread waits until three more lines than it first saw have reached the camera, then
        // stops the camera answering.
        const std::size_t before = harness_.Received().size();
        harness_.WaitForReceived(before + 3);
        txsim::Faults faults;
        faults.noAnswer = true;
        harness_.Camera().Port().SetFaults(faults);
    });
    Choose(userA::kWhiteBalanceAuto, "Once");
    // join keeps the thread from outliving the harness it uses.
    silencer.join();

    const Lines sent = harness_.ReceivedSinceMark();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent.front(), "AWB=1");
    EXPECT_TRUE(std::all_of(sent.begin() + 1, sent.end(),
                            [](const std::string& line) { return line == "AWRS?"; }));
    // Silence ends the run with a Busy box, the list back at Off and the red gain field enabled.
    EXPECT_EQ(Boxes(), Lines{"Busy"});
    EXPECT_EQ(Shown(userA::kWhiteBalanceAuto), "Off");
    EXPECT_TRUE(Enabled(userA::kDigitalRed));
}

TEST_F(UserAWindow, TypedOffsetsAreRoundedAndTheGeometryReadBack) {
    // The camera starts at 1X4-1Y: offsets X on a grid of four.
    Type(userA::kOffsetX, "13");
    // 13 is rounded down to 12 on the grid of four, written and read back, and then HTL, WTC, OFL
    // and OFC are read again.
    EXPECT_EQ(harness_.ReceivedSinceMark(),
              (Lines{"OFC=12", "OFC?", "HTL?", "WTC?", "OFL?", "OFC?"}));
    Type(userA::kHeight, "1000");
    harness_.Mark();
    // 1001 is sent as 1000, and the field shows 1000 after the read-back.
    Type(userA::kOffsetY, "1001");
    EXPECT_EQ(harness_.ReceivedSinceMark(),
              (Lines{"OFL=1000", "OFL?", "HTL?", "WTC?", "OFL?", "OFC?"}));
    EXPECT_EQ(Field(userA::kOffsetY)->text().toStdString(), "1000");

    // A spin click sends the next value as it is, and the camera keeps to its grid.
    harness_.Mark();
    auto* spin =
        harness_.Control<tx::UpDownButton>(harness_.Dialog().Controls().SpinOf(userA::kOffsetX));
    ASSERT_NE(spin, nullptr);
    const QList<QToolButton*> arrows = spin->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    arrows[0]->click();
    // 12 + 1 = 13 is sent unrounded. The camera's value afterwards, 12, shows it kept its grid.
    EXPECT_EQ(harness_.ReceivedSinceMark(), (Lines{"OFC=13", "OFC?"}));
    EXPECT_EQ(harness_.CameraValue("OFC"), 12);
}

TEST_F(UserAWindow, NegativeOffsetsAreRoundedDownAndRefused) {
    for (const int offsetId : {userA::kOffsetY, userA::kOffsetX}) {
        const std::string before = Field(offsetId)->text().toStdString();
        harness_.Mark();
        Type(offsetId, "-1");  // rounded down, below zero: out of range
        const Lines sent = harness_.ReceivedSinceMark();
        // No line holding '=' means no write was sent, though reads may have been.
        EXPECT_EQ(std::count_if(
                      sent.begin(), sent.end(),
                      [](const std::string& line) { return line.find('=') != std::string::npos; }),
                  0)
            << offsetId;
        // The field goes back to the text it showed before the typed -1.
        EXPECT_EQ(Field(offsetId)->text().toStdString(), before) << offsetId;
    }
}

TEST_F(UserAWindow, BypassOnShowsOffAndDisablesOffAsksTheCameraAgain) {
    // Nonzero choices are made first, so the test can tell that bypass hides them and that Off
    // brings them back.
    Choose(userA::kGainAuto, "Continuous");
    Choose(userB::kLutSelector, "Gamma");
    harness_.Mark();

    Choose(userA::kBypass, "On");
    EXPECT_EQ(harness_.ReceivedSinceMark(), (Lines{"VPB=1", "VPB?", "VPB?"}));
    for (int id : {userA::kGainAuto, userA::kWhiteBalanceAuto, userB::kShadingCorrection,
                   userB::kLutSelector}) {
        EXPECT_EQ(List(id)->currentIndex(), 0) << id;
        EXPECT_FALSE(Enabled(id)) << id;
    }
    for (int id :
         {userB::kShadingMode, userB::kRecalibrateShading, userB::kGamma, userB::kLutGWrite,
          userB::kAlcSelectAll, userB::kAlcAreaFirst, userB::kAwbAreaLast}) {
        EXPECT_FALSE(Enabled(id)) << id;
    }
    tx::ParamDatabase& params = harness_.Services().core.params;
    // While bypass is on the lists show index 0, but the parameter database keeps the earlier
    // choices, 1 for each, which Off restores.
    EXPECT_EQ(params.GetDataValue(userA::kGainAuto), 1);
    EXPECT_EQ(params.GetDataValue(userB::kLutSelector), 1);

    harness_.Mark();
    Choose(userA::kBypass, "Off");
    const Lines sent = harness_.ReceivedSinceMark();
    const Lines expected = {"VPB=0", "VPB?", "VPB?", "AGC?", "AWB?", "SDM?", "LUTC?"};
    // More reads may follow the expected ones, so only the leading lines are compared.
    ASSERT_GE(sent.size(), expected.size());
    EXPECT_EQ(Lines(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(expected.size())),
              expected);
    EXPECT_EQ(Shown(userA::kGainAuto), "Continuous");
    EXPECT_EQ(Shown(userB::kLutSelector), "Gamma");
    for (int id : {userA::kGainAuto, userB::kLutSelector, userB::kGamma, userB::kShadingMode,
                   userB::kLutGWrite, userB::kAlcSelectAll}) {
        EXPECT_TRUE(Enabled(id)) << id;
    }
    EXPECT_TRUE(Boxes().empty());
}

// On this monochrome model bypass also sets the kBinningH list to Off and disables it, while the
// database keeps 2. Turning bypass Off reads HB? and VB? before the others.
TEST(UserAWindowMonochrome, BypassOffAsksForTheBinningToo) {
    txtest::HarnessOptions options;
    options.model = "TX-3860M-NRLX";
    ToolHarness harness(options);
    harness.Start();
    auto* binning = harness.Control<QComboBox>(userA::kBinningH);
    // Index 1 of each list is chosen and activated is emitted by hand, as the fixture's Choose
    // does.
    binning->setCurrentIndex(1);
    emit binning->activated(1);
    auto* bypass = harness.Control<QComboBox>(userA::kBypass);
    bypass->setCurrentIndex(1);
    emit bypass->activated(1);
    EXPECT_EQ(binning->currentText().toStdString(), "Off");
    EXPECT_FALSE(binning->isEnabled());
    EXPECT_EQ(harness.Services().core.params.GetDataValue(userA::kBinningH), 2);

    harness.Mark();
    bypass->setCurrentIndex(0);
    emit bypass->activated(0);
    const Lines sent = harness.ReceivedSinceMark();
    const Lines expected = {"VPB=0", "VPB?", "VPB?", "HB?", "VB?", "AGC?", "AWB?", "SDM?", "LUTC?"};
    ASSERT_GE(sent.size(), expected.size());
    EXPECT_EQ(Lines(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(expected.size())),
              expected);
    EXPECT_EQ(binning->currentText().toStdString(), "x2");
    EXPECT_TRUE(binning->isEnabled());
}

TEST_F(UserAWindow, ButtonsOfThePage) {
    harness_.Control<QAbstractButton>(userA::kGetTemperature)->click();
    // The camera starts at 35 degrees and warms up by a hundredth a second.
    EXPECT_EQ(Field(userA::kTemperature)->text().left(4).toStdString(), "35.0");
    harness_.Control<QAbstractButton>(userA::kSoftTrigger)->click();
    harness_.Control<QAbstractButton>(userA::kReadExposureMinLimit)->click();
    EXPECT_EQ(harness_.ReceivedSinceMark(), (Lines{"TMP0?", "STRG=0", "PEMIN?"}));
    // The min-limit field shows the camera's PEMIN as decimal text.
    EXPECT_EQ(Field(userA::kExposureMinLimit)->text().toStdString(),
              std::to_string(harness_.CameraValue("PEMIN").value_or(-1)));
    EXPECT_TRUE(Boxes().empty());
}

}  // namespace
