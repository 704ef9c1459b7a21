// The rules of page "User A" on scripted controls built from the page templates: the checks of
// the image format, the rounding of typed geometry, the rebuilt lists, the bypass, the
// exposure mode and the white balance run, against a scripted camera on a fake clock.

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "model/CommandTable.h"
#include "model/UserAControls.h"
#include "model/UserBControls.h"
#include "model/UserDControls.h"
#include "pages/PageBinding.h"
#include "protocol/Command.h"
#include "resources/DialogTables.h"
#include "support/FakeCamera.h"
#include "support/ScriptedPageContext.h"
#include "support/TemplateControls.h"

namespace {

using txtest::ScriptedPageContext;
using Lines = std::vector<std::string>;
namespace userA = tx::userA;
namespace userB = tx::userB;

// Model indexes written to context_.model.modelIndex. The fixture starts on the colour one, and
// the bypass and binning tests switch to the monochrome one.
constexpr int kColourModel = 3;      // TX-7340C-NRLX
constexpr int kMonochromeModel = 2;  // TX-7340M-NRLX

// Loads the User A, B and D templates into scripted controls, then seeds the fake camera from the
// parameter database so that every read agrees with it until a test changes a value. Tests set
// values with Read and fill the pages with Fill. They act through Choose, Type or a button press,
// then check context_.Sent(), the message boxes and what the controls show.
class UserAPage : public ::testing::Test {
  protected:
    void SetUp() override {
        txtest::AddTemplate(context_.controls, tx::tables::UserATemplate());
        txtest::AddTemplate(context_.controls, tx::tables::UserBTemplate());
        txtest::AddTemplate(context_.controls, tx::tables::UserDTemplate());
        context_.model.modelIndex = kColourModel;
        // The camera starts where the database does.
        for (int i = 0; i < context_.params.RowCount(); ++i) {
            const tx::ParamEntry& row = context_.params.Row(i);
            camera_.values[tx::Command::GetCommandName(row.cmdId)] = std::to_string(row.value);
        }
        // The exposure limits the camera reports. AFailedLimitQueryLeavesTheExposureRangeAlone
        // expects this range to remain after a failed query.
        camera_.values["PEMIN"] = "10";
        camera_.values["PEMAX"] = "8000000";
        camera_.Attach(context_.core);
    }

    // The camera holds `value` and a full read has brought it into the database.
    void Read(int ctrlId, int value) {
        // Puts the value in all three places it lives: the camera's answers, the database and the
        // format page's stored copy.
        camera_.values[Mnemonic(ctrlId)] = std::to_string(value);
        context_.params.SetDataValue(ctrlId, value);
        binding_.pages.userAFormat.StoreFormatValue(ctrlId, value);
    }

    // The pages shown as after a full read and filled as after a connection; what that sent
    // is forgotten.
    void Fill() {
        // Order matters: the pages are derived from the database that ShowAllParams shows before
        // their contents are filled. Forget then leaves only what the action under test sends.
        context_.ShowAllParams();
        binding_.DerivePages();
        binding_.InitPageContents();
        Forget();
    }

    void Forget() {
        context_.core.com.written.clear();
        context_.core.platform.boxes.clear();
    }

    void Choose(int listId, const std::string& entry) {
        // Matches the entry text exactly. The ASSERT fails the test if the list does not offer the
        // entry, for example one a rebuild left out, but it returns only from this helper.
        const int index = tx::FindEntryExact(context_.controls, listId, entry);
        ASSERT_GE(index, 0) << entry;
        context_.controls.Select(listId, index);
        // The selection is set first, then the change handler runs, as when the dialog reports a
        // choice.
        binding_.OnListChange(listId);
    }

    void Type(int editId, const std::string& text) {
        context_.controls.SetText(editId, text);
        // The handler reads the text the control now holds.
        binding_.OnEditCommit(editId);
    }

    std::string Shown(int ctrlId) const { return context_.controls.Text(ctrlId); }
    bool Enabled(int ctrlId) const { return context_.controls.IsEnabled(ctrlId); }
    std::string Mnemonic(int ctrlId) {
        // The command name without "?", which is the key of the fake camera's values, for example
        // "PE".
        return tx::Command::GetCommandName(context_.params.ToCmdId(ctrlId));
    }

    txtest::FakeCamera camera_;
    ScriptedPageContext context_;
    // Declared after context_, so the binding is built from a context that already exists.
    tx::PageBinding binding_{context_};
};

// ---- Image format ----

struct FormatChoice {
    const char* name;
    // Camera values read before Fill. Tap 1, 7, 3 and 5 are 1X2, 1X3, 1X4 and 1X8; clock 0, 1 and
    // 2 are 84.85, 74.25 and 37.12 MHz; bits 0, 1 and 2 are 8bit, 10bit and 12bit.
    int tap, bits, clock;  // the format the camera reported
    int listId;
    const char* entry;
    // The commands the choice sends, in order; empty for a refusal, which sends nothing.
    Lines sent;
    const char* box;    // the refusal, or nullptr
    const char* shown;  // what the list shows afterwards
};

// Lets gtest name a failing row by its name instead of dumping the struct's bytes.
void PrintTo(const FormatChoice& c, std::ostream* os) {
    *os << c.name;
}

class UserAFormatChoices : public UserAPage, public ::testing::WithParamInterface<FormatChoice> {};

// A refused choice sends nothing, shows one exclamation box without a caption, and the list falls
// back to the entry of the held state; for example, 1X4-1Y at clock 0 leaves "1X2-1Y" shown. The
// refusal names the refused value: val:3 for 1X4-1Y and val:7 for 1X3-1Y, the same numbers TAGM is
// written with when the choice is accepted.
TEST_P(UserAFormatChoices, AreCheckedAgainstTheOtherTwoBeforeAnythingIsSent) {
    const FormatChoice& c = GetParam();
    Read(userA::kTapGeometry, c.tap);
    Read(userA::kBitAllocation, c.bits);
    Read(userA::kClock, c.clock);
    Fill();

    Choose(c.listId, c.entry);
    EXPECT_EQ(context_.Sent(), c.sent);
    if (c.box != nullptr) {
        ASSERT_EQ(context_.core.platform.BoxTexts(), Lines{c.box});
        EXPECT_EQ(context_.core.platform.boxes[0].icon, tx::MsgIcon::Exclamation);
        EXPECT_EQ(context_.core.platform.boxes[0].caption, "");
    } else {
        EXPECT_TRUE(context_.core.platform.boxes.empty());
    }
    EXPECT_EQ(Shown(c.listId), c.shown);
}

// The reads that follow every accepted format write and its read-back: SDT, the exposure limits,
// then the exposure time.
const Lines kAfterFormat = {"SDT?", "PEMIN?", "PEMAX?", "PE?"};

// Takes first by value, so the shared constants are never changed. Then({"BA=2", "BA?"},
// kAfterFormat) gives the six commands of an accepted bit allocation.
Lines Then(Lines first, const Lines& rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

// clang-format off
const FormatChoice kFormatChoices[] = {
    // name, tap, bits, clock, list, entry, sent, refusal, shown afterwards
    {"Tap1X4At74MHz", 1, 0, 1, userA::kTapGeometry, "1X4-1Y", Then({"TAGM=3", "TAGM?"}, kAfterFormat), nullptr, "1X4-1Y"},
    {"Tap1X4At84MHz", 1, 0, 0, userA::kTapGeometry, "1X4-1Y", {}, "Device Tap Geometry settings error val:3 ", "1X2-1Y"},
    {"Tap1X3With12Bit", 1, 2, 1, userA::kTapGeometry, "1X3-1Y", {}, "Device Tap Geometry settings error val:7 ", "1X2-1Y"},
    {"Tap1X3At84MHz", 1, 0, 0, userA::kTapGeometry, "1X3-1Y", {}, "Device Tap Geometry settings error val:7 ", "1X2-1Y"},
    {"Tap1X3With8BitAt37MHz", 1, 0, 2, userA::kTapGeometry, "1X3-1Y", Then({"TAGM=7", "TAGM?"}, kAfterFormat), nullptr, "1X3-1Y"},
    {"TenBitOn1X3", 7, 0, 1, userA::kBitAllocation, "10bit", {}, "IDC_CBO_BIT_ALLOCATION FALSE val:1 ", "8bit"},
    {"AnyBitsOn1X4At84MHz", 3, 0, 0, userA::kBitAllocation, "10bit", {}, "IDC_CBO_BIT_ALLOCATION FALSE val:1 ", "8bit"},
    {"TwelveBitOn1X4", 3, 0, 1, userA::kBitAllocation, "12bit", Then({"BA=2", "BA?"}, kAfterFormat), nullptr, "12bit"},
    {"EightBitBackOn1X3", 7, 1, 1, userA::kBitAllocation, "8bit", Then({"BA=0", "BA?"}, kAfterFormat), nullptr, "8bit"},
    {"Clock84MHzFor1X3", 7, 0, 1, userA::kClock, "84.85MHz", {}, "IDC_CBO_SENS_CLK_FREQ FALSE val:0 ", "74.25MHz"},
    {"Clock84MHzFor1X4", 3, 0, 1, userA::kClock, "84.85MHz", {}, "IDC_CBO_SENS_CLK_FREQ FALSE val:0 ", "74.25MHz"},
    {"Clock84MHzFor1X8At12Bit", 5, 2, 1, userA::kClock, "84.85MHz", {}, "IDC_CBO_SENS_CLK_FREQ FALSE val:0 ", "74.25MHz"},
    {"Clock84MHzFor1X2", 1, 2, 1, userA::kClock, "84.85MHz", Then({"CLCF=0", "CLCF?"}, kAfterFormat), nullptr, "84.85MHz"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(UserA, UserAFormatChoices, ::testing::ValuesIn(kFormatChoices),
                         [](const ::testing::TestParamInfo<FormatChoice>& info) {
                             // Row names become the test names, so each must be a unique
                             // identifier.
                             return info.param.name;
                         });

// With 1X4 at 74.25 MHz, accepting 12bit stores 2 in the format state and shows 10 bit sensor
// taps, which also reach the database. The follow-up reads carry the camera's new limits to the
// page's spin and to the sequence page's exposure range, and PE becomes both the shown value and
// the previous value.
TEST_F(UserAPage, AnAcceptedFormatBecomesTheStateAndTheListsFollowIt) {
    Read(userA::kTapGeometry, 3);
    Read(userA::kClock, 1);
    Fill();
    // These change before the choice, so only the reads that follow the accepted write can have
    // brought them in.
    camera_.values["PEMIN"] = "16";
    camera_.values["PEMAX"] = "4000000";
    camera_.values["PE"] = "5000";
    camera_.values["SDT"] = "10";
    Choose(userA::kBitAllocation, "12bit");

    EXPECT_EQ(binding_.pages.userAFormat.m_BitAllocation, 2);
    EXPECT_EQ(Shown(userA::kSensorTaps), "10 bit");
    EXPECT_EQ(context_.params.GetDataValue(tx::userA::kSensorTaps), 10);
    // The exposure limits are the camera's, for the page's field and the sequence's.
    int min = 0;
    int max = 0;
    const int spin = context_.controls.SpinOf(userA::kExposureTime);
    ASSERT_TRUE(context_.controls.SpinRange(spin, min, max));
    EXPECT_EQ(min, 16);
    EXPECT_EQ(max, 4000000);
    ASSERT_TRUE(context_.params.GetDataRange(tx::userD::kExposureTime, min, max));
    EXPECT_EQ(min, 16);
    EXPECT_EQ(Shown(userA::kExposureTime), "5000");
    EXPECT_EQ(context_.params.GetPrevDataValue(userA::kExposureTime), 5000);
}

TEST_F(UserAPage, AFailedLimitQueryLeavesTheExposureRangeAlone) {
    Fill();
    // Queued answers are handed out one per query; this empty one stands for a failed PEMAX query,
    // and the range must keep the 10 to 8000000 set in SetUp.
    camera_.queued["PEMAX"] = {""};
    binding_.pages.userA.ReadExposureRange();
    EXPECT_EQ(context_.Sent(), (Lines{"PEMIN?", "PEMAX?"}));
    int min = 0;
    int max = 0;
    ASSERT_TRUE(context_.params.GetDataRange(userA::kExposureTime, min, max));
    EXPECT_EQ(min, 10);
    EXPECT_EQ(max, 8000000);
}

// The state written straight into the format page, and what its lists must show after a rebuild.
struct Rebuild {
    int tap, bits, clock;
    const char* tapShown;
    Lines bitEntries;
    const char* bitsShown;
    const char* clockShown;
    bool sensorTapsEnabled;
};

// Only RebuildImageFormatLists runs, so the lists follow the page's members without any read or
// write. 1X8-1Y (tap 5) shows no tap entry and no 12bit, and it enables the sensor taps list. Tap
// 0 leaves the tap and bit lists empty.
TEST_F(UserAPage, ImageFormatListsAreRebuiltFromTheState) {
    const Rebuild cases[] = {
        {1, 0, 1, "1X2-1Y", {"8bit", "10bit", "12bit"}, "8bit", "74.25MHz", false},
        {7, 0, 2, "1X3-1Y", {"8bit", "10bit", "12bit"}, "8bit", "37.12MHz", false},
        {3, 2, 1, "1X4-1Y", {"8bit", "10bit", "12bit"}, "12bit", "74.25MHz", false},
        // 1X8-1Y comes only from the camera: offered neither itself nor with 12bit.
        {5, 1, 0, "", {"8bit", "10bit"}, "10bit", "84.85MHz", true},
        {5, 2, 1, "", {"8bit", "10bit"}, "8bit", "74.25MHz", true},
        {0, 0, 0, "", {}, "", "84.85MHz", false},
    };
    tx::UserAFormatPage& format = binding_.pages.userAFormat;
    for (const Rebuild& c : cases) {
        format.m_SensorDigitizationTap = c.tap;
        format.m_BitAllocation = c.bits;
        format.m_SensClkFreq = c.clock;
        format.RebuildImageFormatLists();
        EXPECT_EQ(Shown(userA::kTapGeometry), c.tapShown) << c.tap;
        Lines bits;
        for (int i = 0; i < context_.controls.Count(userA::kBitAllocation); ++i) {
            bits.push_back(context_.controls.Entry(userA::kBitAllocation, i));
        }
        EXPECT_EQ(bits, c.bitEntries) << c.tap;
        EXPECT_EQ(Shown(userA::kBitAllocation), c.bitsShown) << c.tap;
        EXPECT_EQ(Shown(userA::kClock), c.clockShown) << c.tap;
        EXPECT_EQ(Enabled(userA::kSensorTaps), c.sensorTapsEnabled) << c.tap;
        // A rebuild that cannot show the held bits, as with tap 5 and bits 2, still leaves
        // m_BitAllocation as it was.
        EXPECT_EQ(format.m_BitAllocation, c.bits);
    }
    // Entry 1 of the tap list carries the camera's tap value 7 as its item data.
    EXPECT_EQ(context_.controls.ItemValue(userA::kTapGeometry, 1), 7);
    EXPECT_TRUE(context_.Sent().empty());
}

struct Rounding {
    int tap;
    int field;
    const char* typed;
    const char* written;
};

// Typed offsets are rounded down to the step of the held tap geometry before the write. 13 becomes
// 12 with taps 7, 3 and 1, but 8 with tap 5; 17 with tap 7 still gives 12; OFL 1001 with tap 3
// gives 1000. Every commit then reads back the field and the whole geometry: HTL, WTC, OFL and
// OFC.
TEST_F(UserAPage, TypedGeometryIsRoundedByTheTapGeometryAndReadBackWhole) {
    const Rounding cases[] = {
        {7, userA::kOffsetX, "13", "OFC=12"},     {3, userA::kOffsetX, "13", "OFC=12"},
        {5, userA::kOffsetX, "13", "OFC=8"},      {1, userA::kOffsetX, "13", "OFC=12"},
        {3, userA::kOffsetY, "1001", "OFL=1000"}, {7, userA::kOffsetX, "17", "OFC=12"},
    };
    for (const Rounding& c : cases) {
        // The fixture lives across the loop, so both offsets and the tap are set again before each
        // Fill.
        Read(userA::kOffsetX, 0);
        Read(userA::kOffsetY, 0);
        Read(userA::kTapGeometry, c.tap);
        Fill();
        Type(c.field, c.typed);
        const std::string name = c.field == userA::kOffsetX ? "OFC" : "OFL";
        EXPECT_EQ(context_.Sent(), (Lines{c.written, name + "?", "HTL?", "WTC?", "OFL?", "OFC?"}))
            << c.tap << " " << c.typed;
    }
}

TEST_F(UserAPage, SpinStepsAndNonNumbersAreNotRounded) {
    Read(userA::kTapGeometry, 3);
    Fill();
    const int spin = context_.controls.SpinOf(userA::kOffsetX);
    // A spin step from 12 by +1 writes 13 as it is, although a typed 13 with this tap geometry
    // becomes 12. A step reads back only OFC, not the whole geometry.
    binding_.OnSpinStep(spin, 12, +1);
    EXPECT_EQ(context_.Sent(), (Lines{"OFC=13", "OFC?"}));
    EXPECT_EQ(Shown(userA::kOffsetX), "13");

    Forget();
    // Not a number: nothing to round, the last value stays; the geometry is read back as after
    // every commit of it.
    Type(userA::kOffsetX, "13x");
    EXPECT_EQ(context_.Sent(), (Lines{"HTL?", "WTC?", "OFL?", "OFC?"}));
    EXPECT_EQ(Shown(userA::kOffsetX), "13");
}

// ---- Video send mode and exposure mode ----

TEST_F(UserAPage, ExposureModeIsRefusedWhileExposureAutoRuns) {
    // Exposure mode 1 shows as Timed, and exposure auto 1 counts as running. Choosing OFF sends
    // nothing, shows a stop box and puts Timed back.
    Read(userA::kExposureMode, 1);
    Read(userA::kExposureAuto, 1);
    Fill();
    Choose(userA::kExposureMode, "OFF");
    EXPECT_TRUE(context_.Sent().empty());
    ASSERT_EQ(context_.core.platform.BoxTexts(), Lines{"Please Set Exposure Auto to Off"});
    EXPECT_EQ(context_.core.platform.boxes[0].icon, tx::MsgIcon::Stop);
    EXPECT_EQ(Shown(userA::kExposureMode), "Timed");
}

TEST_F(UserAPage, LeavingTimedExposureFallsBackToTheNormalSendMode) {
    // Timed, with send mode 1 (Trigger Sequence), where the trigger mode list starts disabled.
    Read(userA::kExposureMode, 1);
    Read(userA::kVideoSendMode, 1);
    Fill();
    ASSERT_EQ(Shown(userA::kVideoSendMode), "Trigger Sequence");
    ASSERT_FALSE(Enabled(userA::kTriggerMode));

    Choose(userA::kExposureMode, "Trigger width");
    // Leaving Timed writes EM=2 and then forces the send mode to 0, as Normal is the only entry
    // offered outside Timed.
    EXPECT_EQ(context_.Sent(), (Lines{"EM=2", "EM?", "VSM=0", "VSM?"}));
    EXPECT_FALSE(Enabled(userA::kExposureTime));
    EXPECT_FALSE(Enabled(context_.controls.SpinOf(userA::kExposureTime)));
    EXPECT_FALSE(Enabled(userA::kExposureAuto));
    // Disabled by the exposure mode rule, enabled again by the send mode rebuild that runs last.
    EXPECT_TRUE(Enabled(userA::kTriggerMode));
    EXPECT_EQ(context_.controls.Count(userA::kVideoSendMode), 1);
    EXPECT_EQ(Shown(userA::kVideoSendMode), "Normal");

    Forget();
    Choose(userA::kExposureMode, "Timed");
    // Going back to Timed writes only EM. The send mode stays Normal, but all three entries are
    // offered again.
    EXPECT_EQ(context_.Sent(), (Lines{"EM=1", "EM?"}));
    EXPECT_TRUE(Enabled(userA::kExposureTime));
    EXPECT_EQ(context_.controls.Count(userA::kVideoSendMode), 3);
}

TEST_F(UserAPage, SequenceSendModesReadTheTriggerModeBack) {
    Read(userA::kExposureMode, 1);
    Fill();
    // Both sequence send modes read TM back after the write. Command Sequence leaves the trigger
    // mode list enabled; Trigger Sequence shows the camera's answer but disables the list.
    Choose(userA::kVideoSendMode, "Command Sequence");
    EXPECT_EQ(context_.Sent(), (Lines{"VSM=2", "VSM?", "TM?"}));
    EXPECT_TRUE(Enabled(userA::kTriggerMode));

    Forget();
    camera_.values["TM"] = "1";
    Choose(userA::kVideoSendMode, "Trigger Sequence");
    EXPECT_EQ(context_.Sent(), (Lines{"VSM=1", "VSM?", "TM?"}));
    EXPECT_FALSE(Enabled(userA::kTriggerMode));
    EXPECT_EQ(Shown(userA::kTriggerMode), "On");
    // Shown only: the database keeps what it had.
    EXPECT_EQ(context_.params.GetDataValue(userA::kTriggerMode), 0);
}

// ---- Enabling rules ----

TEST_F(UserAPage, AutoListsEnableTheirLimits) {
    // Continuous on gain auto enables both gain limits and their spins, and Off disables them
    // again; exposure auto works the same way on its own limits. Each write is followed by its own
    // read-back and nothing else.
    Fill();
    Choose(userA::kGainAuto, "Continuous");
    for (int id : {userA::kMaximumGain, userA::kMinimumGain, userA::kMaximumGainSpin,
                   userA::kMinimumGainSpin}) {
        EXPECT_TRUE(Enabled(id)) << id;
    }
    Choose(userA::kGainAuto, "Off");
    EXPECT_FALSE(Enabled(userA::kMaximumGain));
    EXPECT_FALSE(Enabled(userA::kMinimumGainSpin));
    Choose(userA::kExposureAuto, "Continuous");
    EXPECT_TRUE(Enabled(userA::kExposureAutoMax));
    EXPECT_TRUE(Enabled(userA::kExposureAutoMinSpin));
    Choose(userA::kExposureAuto, "Off");
    EXPECT_FALSE(Enabled(userA::kExposureAutoMin));
    EXPECT_EQ(context_.Sent(),
              (Lines{"AGC=1", "AGC?", "AGC=0", "AGC?", "ASC=1", "ASC?", "ASC=0", "ASC?"}));
}

// ---- White balance ----

TEST_F(UserAPage, WhiteBalanceOncePollsUntilNotBusyAndWritesChangedGainsBack) {
    Fill();
    // AWRS answers are taken from the queue in order. 4 means busy, as AutoResultTexts shows, so
    // the polling goes on until the 0.
    camera_.queued["AWRS"] = {"4", "4", "0"};
    camera_.values["PGR"] = "1840";  // the gains the camera arrived at
    camera_.values["PGB"] = "0";
    const std::uint32_t start = context_.core.clock.TickMs();
    Choose(userA::kWhiteBalanceAuto, "Once");

    EXPECT_EQ(context_.Sent(),
              (Lines{"AWB=1", "AWRS?", "AWRS?", "AWRS?", "PGR?", "PGB?", "PGR=1840", "PGR?"}));
    ASSERT_EQ(context_.core.platform.BoxTexts(), Lines{"Complete"});
    EXPECT_EQ(context_.core.platform.boxes[0].caption, "Balance White Auto Result");
    EXPECT_EQ(context_.core.platform.boxes[0].icon, tx::MsgIcon::None);
    // A finished Once run puts the list back to Off and enables the digital gains.
    EXPECT_EQ(Shown(userA::kWhiteBalanceAuto), "Off");
    EXPECT_EQ(Shown(userA::kDigitalRed), "1840");
    EXPECT_TRUE(Enabled(userA::kDigitalRed));
    EXPECT_TRUE(Enabled(userA::kDigitalBlueSpin));
    EXPECT_GE(context_.core.clock.TickMs() - start, 3000u);  // a second before each poll
}

TEST_F(UserAPage, WhiteBalanceOnceEndsWhenTheCameraStopsAnswering) {
    struct Case {
        std::deque<std::string> answers;
        Lines sent;
        const char* result;
    };
    // An empty answer ends the poll, and the last code decides the box: 4 followed by nothing
    // gives Busy, and no answer at all also gives Busy. A non-busy 5 ends the poll by itself and
    // reads both gains, and the empty answer queued after it is never asked for.
    const Case cases[] = {
        {{"4", ""}, {"AWB=1", "AWRS?", "AWRS?"}, "Busy"},
        {{"4", "5", ""}, {"AWB=1", "AWRS?", "AWRS?", "PGR?", "PGB?"}, "Limit"},
        {{""}, {"AWB=1", "AWRS?"}, "Busy"},
    };
    for (const Case& c : cases) {
        // The fixture is shared by the rows, so white balance is set back to 0 before each one.
        Read(userA::kWhiteBalanceAuto, 0);
        Fill();
        camera_.queued["AWRS"] = c.answers;
        Choose(userA::kWhiteBalanceAuto, "Once");
        EXPECT_EQ(context_.Sent(), c.sent);
        EXPECT_EQ(context_.core.platform.BoxTexts(), Lines{c.result});
        EXPECT_EQ(Shown(userA::kWhiteBalanceAuto), "Off");
        EXPECT_TRUE(Enabled(userA::kDigitalBlue));
    }
}

TEST_F(UserAPage, WhiteBalanceChoicesEnableTheDigitalGains) {
    Fill();
    // A fixed colour temperature (AWB=4) disables the digital gains. Off reads both gains first,
    // then writes AWB=0 and enables them.
    Choose(userA::kWhiteBalanceAuto, "5600K");
    EXPECT_FALSE(Enabled(userA::kDigitalRed));
    EXPECT_FALSE(Enabled(userA::kDigitalBlueSpin));
    EXPECT_EQ(context_.Sent(), (Lines{"AWB=4", "AWB?"}));
    Forget();
    Choose(userA::kWhiteBalanceAuto, "Off");
    EXPECT_TRUE(Enabled(userA::kDigitalRed));
    EXPECT_EQ(context_.Sent(), (Lines{"PGR?", "PGB?", "AWB=0", "AWB?"}));
}

TEST_F(UserAPage, AutoResultTexts) {
    // Codes 0 to 6 have their own text, while 7, 9 and -1 show Unknown Result. The caller passes
    // in the caption, and every box has just an Ok button.
    const std::map<int, std::string> texts = {
        {0, "Complete"},
        {1, "Too Bright"},
        {2, "Too Dark"},
        {3, "Timeout Error"},
        {4, "Busy"},
        {5, "Limit"},
        {6, "Trig is not set as Normal"},
        {7, "Unknown Result"},
        {9, "Unknown Result"},
        {-1, "Unknown Result"},
    };
    for (const auto& [code, text] : texts) {
        context_.core.platform.boxes.clear();
        binding_.pages.userA.ShowAutoResult(code, "Recalibrate FFC (User)");
        ASSERT_EQ(context_.core.platform.boxes.size(), 1u);
        EXPECT_EQ(context_.core.platform.boxes[0].text, text) << code;
        EXPECT_EQ(context_.core.platform.boxes[0].caption, "Recalibrate FFC (User)");
        EXPECT_EQ(context_.core.platform.boxes[0].buttons, tx::MsgButtons::Ok);
    }
}

// ---- Buttons ----

TEST_F(UserAPage, SoftTriggerWritesOnceWithAShortTimeout) {
    Fill();
    // The camera never answers, so the wait is the command's own timeout. The trigger is sent
    // once, with no retry, and the fake clock shows at least 500 and under 1000 ms passed.
    context_.core.com.responder = [](const std::string&) { return std::string(); };
    const std::uint32_t start = context_.core.clock.TickMs();
    binding_.OnButtonPress(userA::kSoftTrigger);
    EXPECT_EQ(context_.Sent(), Lines{"STRG=0"});
    const std::uint32_t waited = context_.core.clock.TickMs() - start;
    EXPECT_GE(waited, 500u);
    EXPECT_LT(waited, 1000u);
}

TEST_F(UserAPage, LimitReadsStayUncommittedUntilTheNextWriteRound) {
    Fill();
    camera_.values["PEMIN"] = "32";
    camera_.values["ARMIN"] = "20417";
    // The limit buttons only query and show the limits; nothing is written.
    binding_.OnButtonPress(userA::kReadExposureMinLimit);
    binding_.OnButtonPress(userA::kReadFrameRateMinLimit);
    EXPECT_EQ(Shown(userA::kExposureMinLimit), "32");
    EXPECT_EQ(Shown(userA::kFrameRateMinLimit), "20417");
    EXPECT_EQ(context_.Sent(), (Lines{"PEMIN?", "ARMIN?"}));

    Forget();
    camera_.values["PEMIN"] = "40";
    // Any write round, here an analog gain, queries both limits again, ARMIN first, and shows the
    // camera's new PEMIN.
    Type(userA::kAnalogGain, "700");
    // Never written, both asked again and shown.
    EXPECT_EQ(context_.Sent(), (Lines{"FGA=700", "FGA?", "ARMIN?", "PEMIN?"}));
    EXPECT_EQ(Shown(userA::kExposureMinLimit), "40");
}

TEST_F(UserAPage, TemperatureIsShownInDegrees) {
    Fill();
    // The raw TMP0 answer is shown in degrees with two decimal places.
    camera_.values["TMP0"] = "5120";
    binding_.OnButtonPress(userA::kGetTemperature);
    EXPECT_EQ(Shown(userA::kTemperature), "40.00");
    camera_.values["TMP0"] = "4481";
    binding_.OnButtonPress(userA::kGetTemperature);
    EXPECT_EQ(Shown(userA::kTemperature), "35.01");
    // An empty answer leaves the last temperature shown; each press sends one query.
    camera_.queued["TMP0"] = {""};
    binding_.OnButtonPress(userA::kGetTemperature);
    EXPECT_EQ(Shown(userA::kTemperature), "35.01");
    EXPECT_EQ(context_.Sent(), (Lines{"TMP0?", "TMP0?", "TMP0?"}));
}

// ---- Video processing bypass ----

constexpr int kShownOff[] = {userA::kGainAuto, userA::kWhiteBalanceAuto, userB::kShadingCorrection,
                             userB::kLutSelector};
// Controls the bypass disables without changing their selection, unlike kShownOff, whose lists are
// also set to entry 0.
constexpr int kDisabledToo[] = {
    userB::kShadingMode,  userB::kRecalibrateShading, userB::kGamma,       userB::kLutRWrite,
    userB::kLutGWrite,    userB::kLutBWrite,          tx::userD::kWrite,   userB::kAlcSelectAll,
    userB::kAwbSelectAll, userB::kAlcAreaFirst,       userB::kAlcAreaLast, userB::kAwbAreaFirst,
    userB::kAwbAreaLast};

struct BypassCase {
    const char* name;
    int model;
    // The queries expected right after the bypass-off write and its read-back; the monochrome
    // camera also asks for HB and VB.
    Lines offQueries;
};

void PrintTo(const BypassCase& c, std::ostream* os) {
    *os << c.name;
}

class UserABypass : public UserAPage, public ::testing::WithParamInterface<BypassCase> {};

// With the bypass on, the automatic lists are shown at entry 0 and disabled along with the other
// processing controls, while the database keeps the camera's values. The binning lists stay at x2
// on colour but show Off, disabled, on monochrome. Turning the bypass off asks the camera again
// and restores what it answers.
TEST_P(UserABypass, OnShowsOffAndDisablesOffAsksTheCameraAgain) {
    const BypassCase& c = GetParam();
    context_.model.modelIndex = c.model;
    const bool monochrome = c.model == kMonochromeModel;
    Read(userA::kGainAuto, 1);
    Read(userA::kWhiteBalanceAuto, 2);
    Read(userB::kShadingCorrection, 1);
    Read(userB::kLutSelector, 1);
    Read(userA::kBinningH, 2);
    Read(userA::kBinningV, 2);
    Fill();
    ASSERT_EQ(Shown(userA::kGainAuto), "Continuous");

    Choose(userA::kBypass, "On");
    // The write's own read-back, then the bypass rule's.
    EXPECT_EQ(context_.Sent(), (Lines{"VPB=1", "VPB?", "VPB?"}));
    for (int id : kShownOff) {
        EXPECT_EQ(context_.controls.Selection(id), 0) << id;
        EXPECT_FALSE(Enabled(id)) << id;
    }
    for (int id : kDisabledToo) {
        EXPECT_FALSE(Enabled(id)) << id;
    }
    for (int id : {userA::kBinningH, userA::kBinningV}) {
        EXPECT_EQ(Enabled(id), !monochrome) << id;
        EXPECT_EQ(Shown(id), monochrome ? "Off" : "x2") << id;
    }
    // Display only: the database keeps the camera's values.
    EXPECT_EQ(context_.params.GetDataValue(userA::kGainAuto), 1);
    EXPECT_EQ(context_.params.GetDataValue(userA::kWhiteBalanceAuto), 2);
    EXPECT_EQ(context_.params.GetDataValue(userB::kLutSelector), 1);
    EXPECT_EQ(context_.params.GetDataValue(userA::kBinningV), 2);
    // The binning gain's re-read leaves the binning alone while the bypass is on.
    Forget();
    Choose(userA::kBinningGain, "On");
    EXPECT_EQ(context_.Sent(), (Lines{"BGOE=1", "BGOE?"}));

    Forget();
    Choose(userA::kBypass, "Off");
    // The area grids' own rule follows with reads of its own.
    const Lines expected = Then({"VPB=0", "VPB?", "VPB?"}, c.offQueries);
    const Lines sent = context_.Sent();
    // Checked first so that the slice below stays within sent. Only the start is compared, because
    // the area rule's reads follow.
    ASSERT_GE(sent.size(), expected.size());
    EXPECT_EQ(Lines(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(expected.size())),
              expected);
    EXPECT_TRUE(context_.core.platform.boxes.empty());
    EXPECT_EQ(Shown(userA::kGainAuto), "Continuous");
    EXPECT_EQ(Shown(userA::kWhiteBalanceAuto), "Continuous");
    EXPECT_EQ(context_.controls.Selection(userB::kShadingCorrection), 1);
    EXPECT_EQ(context_.controls.Selection(userB::kLutSelector), 1);
    for (int id : kShownOff) {
        EXPECT_TRUE(Enabled(id)) << id;
    }
    for (int id : kDisabledToo) {
        if (id < userB::kAlcAreaFirst || id > userB::kAwbAreaLast) {  // the areas' own rule
            EXPECT_TRUE(Enabled(id)) << id;
        }
    }
    EXPECT_EQ(Shown(userA::kBinningV), "x2");
    EXPECT_TRUE(Enabled(userA::kBinningV));
}

INSTANTIATE_TEST_SUITE_P(
    UserA, UserABypass,
    ::testing::Values(BypassCase{"Colour", kColourModel, {"AGC?", "AWB?", "SDM?", "LUTC?"}},
                      BypassCase{"Monochrome",
                                 kMonochromeModel,
                                 {"HB?", "VB?", "AGC?", "AWB?", "SDM?", "LUTC?"}}),
    [](const ::testing::TestParamInfo<BypassCase>& info) { return info.param.name; });

TEST_F(UserAPage, BypassOffAt12BitWarnsAndIsSent) {
    // At 12bit, switching the bypass off shows an exclamation box naming 12bit, yet still writes
    // VPB=0, and the format page's copy of the bypass becomes 0.
    Read(userA::kBitAllocation, 2);
    Read(userA::kBypass, 1);
    Fill();
    Choose(userA::kBypass, "Off");
    ASSERT_EQ(context_.core.platform.boxes.size(), 1u);
    EXPECT_EQ(context_.core.platform.boxes[0].icon, tx::MsgIcon::Exclamation);
    EXPECT_NE(context_.core.platform.boxes[0].text.find("12bit"), std::string::npos);
    const Lines sent = context_.Sent();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0], "VPB=0");
    EXPECT_EQ(binding_.pages.userAFormat.m_VideoBypass, 0);

    // Switching it on, or off at another bit allocation, asks nothing.
    Forget();
    // Switching on, and then off at bit allocation 1, must raise no box.
    Choose(userA::kBypass, "On");
    Read(userA::kBitAllocation, 1);
    Choose(userA::kBypass, "Off");
    EXPECT_TRUE(context_.core.platform.boxes.empty());
}

TEST_F(UserAPage, BinningGainRereadsTheVerticalBinningOnMonochromeCameras) {
    // On a monochrome camera, the binning gain choice first re-reads VB, which puts x2 back over
    // the local change to entry 0, and then writes BGOE. On a colour camera, only BGOE is written
    // and read back.
    context_.model.modelIndex = kMonochromeModel;
    Read(userA::kBinningV, 2);
    Fill();
    context_.controls.Select(userA::kBinningV, 0);
    Choose(userA::kBinningGain, "On");
    EXPECT_EQ(context_.Sent(), (Lines{"VB?", "BGOE=1", "BGOE?"}));
    EXPECT_EQ(Shown(userA::kBinningV), "x2");

    context_.model.modelIndex = kColourModel;
    Forget();
    Choose(userA::kBinningGain, "Off");
    EXPECT_EQ(context_.Sent(), (Lines{"BGOE=0", "BGOE?"}));
}

}  // namespace
