// Page "User D" against the simulated camera: an entry goes out field by field only with
// "Write" and is read back; the entry number, the geometry limits and the binning rescale
// change the page and send nothing; the sequencer switch and the multi-ROI grid write at once.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "ToolHarness.h"
#include "app/qt/CCtrlToolDlg.h"
#include "model/UserDControls.h"
#include "pages/PageControls.h"
#include "resources/qt/UpDownButton.h"

namespace {

namespace userD = tx::userD;
using txtest::HarnessOptions;
using txtest::ToolHarness;
using Lines = std::vector<std::string>;

constexpr const char* kMonochrome = "TX-7340M-NRLX";
constexpr const char* kColour = "TX-7340C-NRLX";

// Delivers a focus-out event synchronously with sendEvent, the same event that tabbing away would
// bring.
void Leave(QLineEdit* field) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(field, &out);
}

// setText alone is not a commit; only the focus-out that follows lets the page act on the new
// text.
void Type(QLineEdit* field, const std::string& text) {
    field->setText(QString::fromStdString(text));
    Leave(field);
}

void Choose(QComboBox* list, const char* text) {
    const int index = list->findText(QString::fromLatin1(text));
    ASSERT_GE(index, 0) << text;
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// Takes a by value, so the result is a copy of a with b's lines after it.
Lines Concat(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class UserDWindow : public ::testing::Test {
  protected:
    // Starts the harness and marks at once, so each test's first ReceivedSinceMark excludes the
    // startup traffic; the default model is the monochrome one.
    explicit UserDWindow(const char* model = kMonochrome) : harness_(Options(model)) {
        harness_.Start();
        harness_.Mark();
    }
    // Static because it is called in the member initializer list, before the fixture is fully
    // built.
    static HarnessOptions Options(const char* model) {
        HarnessOptions options;
        options.model = model;
        return options;
    }
    QLineEdit* Field(int id) { return harness_.Control<QLineEdit>(id); }
    QComboBox* List(int id) { return harness_.Control<QComboBox>(id); }
    std::string Text(int id) { return Field(id)->text().toStdString(); }

    ToolHarness harness_;
};

// "Write" of entry 5 on either kind of camera: every field of the model on a line of its own,
// in order, each with the entry number after the mnemonic, then the entry read back.
class UserDWindowWrite : public UserDWindow, public ::testing::WithParamInterface<const char*> {
  protected:
    // Passes the test parameter on as the model, so the same tests run once per camera kind.
    UserDWindowWrite() : UserDWindow(GetParam()) {}

    // The line each field is written with, from what the page shows.
    Lines ExpectedWrite(int entry) {
        const std::pair<const char*, int> fields[] = {
            {"SQF", userD::kFrameCount},  {"SQNI", userD::kNextIndex},
            {"SQHB", userD::kHBinning},   {"SQVB", userD::kVBinning},
            {"SQW", userD::kWidth},       {"SQH", userD::kHeight},
            {"SQOX", userD::kOffsetX},    {"SQOY", userD::kOffsetY},
            {"SQGA", userD::kGain},       {"SQPE", userD::kExposureTime},
            {"SQLUT", userD::kLutEnable}, {"SQBL", userD::kBlackLevel},
            {"SQPGR", userD::kGainRed},   {"SQPGB", userD::kGainBlue},
        };
        // Fields that this model's entry lacks are skipped; for both models 12 of the 14 remain,
        // as checked below.
        const Lines names = txtest::SequenceEntryFields(GetParam());
        Lines lines;
        for (const auto& [name, id] : fields) {
            if (std::find(names.begin(), names.end(), name) == names.end()) {
                continue;
            }
            int value = 0;
            // The two binning lists are sent as index plus one, so x2 at index 1 goes out as 2,
            // while the LUT list is sent as its bare index, so ON gives 1; all other fields send
            // the leading integer of their text.
            if (id == userD::kHBinning || id == userD::kVBinning) {
                value = List(id)->currentIndex() + 1;
            } else if (id == userD::kLutEnable) {
                value = List(id)->currentIndex();
            } else {
                value = tx::LeadingInt(Text(id));
            }
            // The entry number follows the mnemonic directly: SQF with entry 5 and value 3 gives
            // SQF5=3.
            lines.push_back(name + std::to_string(entry) + "=" + std::to_string(value));
        }
        return lines;
    }
};

TEST_P(UserDWindowWrite, SendsEachFieldOnItsOwnLineThenReadsTheEntryBack) {
    const std::string model = GetParam();
    const bool monochrome = model == kMonochrome;
    // Changing the entry number reads that entry from the camera and writes nothing.
    Type(Field(userD::kEntryNumber), "5");
    EXPECT_EQ(harness_.ReceivedSinceMark(), txtest::ExpectedSequenceEntryRead(model, 5));
    EXPECT_EQ(Text(userD::kEntryNumber), "5");

    // Edits stay on the page until "Write".
    harness_.Mark();
    Type(Field(userD::kFrameCount), "3");
    Type(Field(userD::kOffsetX), "0");
    Type(Field(userD::kWidth), "1000");
    Choose(List(userD::kLutEnable), "ON");
    // On the monochrome model x2 halves the typed width of 1000 to 500; the colour model gets a
    // negative red gain instead.
    if (monochrome) {
        Choose(List(userD::kHBinning), "x2");  // the width follows: 500
    } else {
        Type(Field(userD::kGainRed), "-4533");
    }
    EXPECT_TRUE(harness_.ReceivedSinceMark().empty());

    // Built after the edits, so it reflects what the page shows now, such as SQW5=500 on the
    // monochrome model.
    const Lines written = ExpectedWrite(5);
    ASSERT_EQ(written.size(), 12u);
    EXPECT_EQ(written[0], "SQF5=3");
    harness_.Mark();
    harness_.Control<QPushButton>(userD::kWrite)->click();
    EXPECT_EQ(harness_.ReceivedSinceMark(),
              Concat(written, txtest::ExpectedSequenceEntryRead(model, 5)));
    EXPECT_TRUE(harness_.prompter.boxes.empty()) << harness_.prompter.Texts().front();

    EXPECT_EQ(harness_.CameraValue("SQF5"), 3);
    EXPECT_EQ(harness_.CameraValue("SQLUT5"), 1);
    EXPECT_EQ(harness_.CameraValue("SQW5"), monochrome ? 500 : 1000);
    if (monochrome) {
        EXPECT_EQ(harness_.CameraValue("SQHB5"), 2);
        EXPECT_EQ(List(userD::kHBinning)->currentText().toStdString(), "x2");
    } else {
        EXPECT_EQ(harness_.CameraValue("SQPGR5"), -4533);
    }
    EXPECT_EQ(List(userD::kLutEnable)->currentText().toStdString(), "ON");
    // Entry 6 was not touched.
    EXPECT_EQ(harness_.CameraValue("SQF6"), 1);
}

TEST_P(UserDWindowWrite, ARefusedFieldIsReportedAndTheOthersStillGoOut) {
    const std::string model = GetParam();
    Type(Field(userD::kEntryNumber), "5");
    const auto widthBefore = harness_.CameraValue("SQW5");
    Type(Field(userD::kOffsetX), "0");
    // A width of 50 is refused by the camera; the remaining fields are still sent, and the
    // read-back restores the width the camera kept.
    Type(Field(userD::kWidth), "50");  // below what the camera takes
    Type(Field(userD::kFrameCount), "7");
    const Lines written = ExpectedWrite(5);
    harness_.Mark();
    harness_.Control<QPushButton>(userD::kWrite)->click();

    EXPECT_EQ(harness_.ReceivedSinceMark(),
              Concat(written, txtest::ExpectedSequenceEntryRead(model, 5)));
    ASSERT_EQ(harness_.prompter.boxes.size(), 1u);
    EXPECT_EQ(harness_.prompter.boxes[0].caption, "Communication Error");
    EXPECT_NE(harness_.prompter.boxes[0].text.find("SQW5"), std::string::npos);
    // The page shows what the camera kept.
    EXPECT_EQ(harness_.CameraValue("SQW5"), widthBefore);
    // The page shows the value read back from the camera, not the typed 50.
    EXPECT_EQ(Text(userD::kWidth), std::to_string(*widthBefore));
    EXPECT_EQ(harness_.CameraValue("SQF5"), 7);
}

// Gives each instance a short name, since the model strings contain hyphens, which googletest does
// not accept in test names.
INSTANTIATE_TEST_SUITE_P(Models, UserDWindowWrite, ::testing::Values(kMonochrome, kColour),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == kColour ? "Colour" : "Monochrome";
                         });

TEST_F(UserDWindow, TheEntryNumberIsPulledIntoRangeAndOnlyThatEntryIsRead) {
    // Typed numbers are clamped to 1..128: 0 and -4 become 1, 300 becomes 128, and 77 stays; each
    // reads only the resulting entry.
    const std::pair<const char*, int> cases[] = {{"0", 1}, {"300", 128}, {"-4", 1}, {"77", 77}};
    for (const auto& [typed, entry] : cases) {
        harness_.Mark();
        Type(Field(userD::kEntryNumber), typed);
        EXPECT_EQ(Text(userD::kEntryNumber), std::to_string(entry)) << typed;
        EXPECT_EQ(harness_.ReceivedSinceMark(),
                  txtest::ExpectedSequenceEntryRead(kMonochrome, entry))
            << typed;
    }
    // The camera's entry 77 is what the page shows.
    EXPECT_EQ(Text(userD::kNextIndex), std::to_string(*harness_.CameraValue("SQNI77")));

    // A click on the number's spin reads the next entry and nothing else.
    auto* spin = harness_.Control<tx::UpDownButton>(userD::kEntrySpin);
    ASSERT_NE(spin, nullptr);
    harness_.Mark();
    // The first tool button of the spin raises the number here, from 77 to 78, and only entry 78
    // is read.
    spin->findChildren<QToolButton*>()[0]->click();
    EXPECT_EQ(Text(userD::kEntryNumber), "78");
    EXPECT_EQ(harness_.ReceivedSinceMark(), txtest::ExpectedSequenceEntryRead(kMonochrome, 78));
    EXPECT_TRUE(harness_.prompter.boxes.empty());
}

TEST_F(UserDWindow, LeavingAGeometryFieldKeepsTheRegionInsideTheBinnedSensor) {
    struct Case {
        const char* binning;
        int sizeId, offsetId;
        const char* size;
        const char* offset;
        int left;
        const char* sizeAfter;
        const char* offsetAfter;
    };
    // The expected rows imply a width limit of 2464 without binning and 1232 at x2, and a height
    // limit of 2056 and 1028. Only the field that was left is adjusted: 2300+300 becomes 2164+300
    // when the width is left, or 2300+164 when the offset is left. 2000+464 fits exactly and
    // stays.
    const Case cases[] = {
        {"Off", userD::kWidth, userD::kOffsetX, "2300", "300", userD::kWidth, "2164", "300"},
        {"Off", userD::kWidth, userD::kOffsetX, "2300", "300", userD::kOffsetX, "2300", "164"},
        {"Off", userD::kWidth, userD::kOffsetX, "2000", "464", userD::kWidth, "2000", "464"},
        {"x2", userD::kWidth, userD::kOffsetX, "1200", "100", userD::kWidth, "1132", "100"},
        {"x2", userD::kWidth, userD::kOffsetX, "1000", "300", userD::kOffsetX, "1000", "232"},
        {"Off", userD::kHeight, userD::kOffsetY, "2000", "100", userD::kHeight, "1956", "100"},
        {"x2", userD::kHeight, userD::kOffsetY, "1000", "100", userD::kOffsetY, "1000", "28"},
    };
    for (const Case& c : cases) {
        const int binning = c.sizeId == userD::kWidth ? userD::kHBinning : userD::kVBinning;
        Choose(List(binning), c.binning);
        // Both texts are set without a commit, so only the single Leave below starts the check.
        Field(c.sizeId)->setText(QString::fromLatin1(c.size));
        Field(c.offsetId)->setText(QString::fromLatin1(c.offset));
        Leave(Field(c.left));
        EXPECT_EQ(Text(c.sizeId), c.sizeAfter) << c.binning << ' ' << c.size << '+' << c.offset;
        EXPECT_EQ(Text(c.offsetId), c.offsetAfter) << c.binning << ' ' << c.size << '+' << c.offset;
    }
    EXPECT_TRUE(harness_.ReceivedSinceMark().empty());
    EXPECT_TRUE(harness_.prompter.boxes.empty());
}

TEST_F(UserDWindow, ABinningChangeRescalesTheRegionAndSendsNothing) {
    Choose(List(userD::kHBinning), "Off");
    Choose(List(userD::kVBinning), "Off");
    Field(userD::kWidth)->setText(QStringLiteral("2000"));
    Field(userD::kOffsetX)->setText(QStringLiteral("301"));
    Field(userD::kHeight)->setText(QStringLiteral("1001"));
    Field(userD::kOffsetY)->setText(QStringLiteral("7"));

    // Going from Off to x2 divides by two with truncation: 2000 becomes 1000 and 301 becomes 150;
    // going back multiplies, so the offset comes back as 300, not 301.
    Choose(List(userD::kHBinning), "x2");
    EXPECT_EQ(Text(userD::kWidth), "1000");
    EXPECT_EQ(Text(userD::kOffsetX), "150");
    EXPECT_EQ(Text(userD::kHeight), "1001");  // the other direction stays
    Choose(List(userD::kHBinning), "x2");     // no change of factor: nothing moves
    EXPECT_EQ(Text(userD::kWidth), "1000");
    Choose(List(userD::kHBinning), "Off");
    EXPECT_EQ(Text(userD::kWidth), "2000");
    EXPECT_EQ(Text(userD::kOffsetX), "300");

    Choose(List(userD::kVBinning), "x2");
    // Vertical x2 turns 1001 into 500 and 7 into 3.
    EXPECT_EQ(Text(userD::kHeight), "500");
    EXPECT_EQ(Text(userD::kOffsetY), "3");
    EXPECT_TRUE(harness_.ReceivedSinceMark().empty());
}

TEST_F(UserDWindow, TheSequencerSwitchWritesAtOnceAndLocksTheEntryWrite) {
    auto* write = harness_.Control<QPushButton>(userD::kWrite);
    ASSERT_TRUE(write->isEnabled());
    // The switch writes SQMD and reads it back at once; while it is on, the entry Write button is
    // disabled.
    Choose(List(userD::kOnOff), "On");
    EXPECT_EQ(harness_.ReceivedSinceMark(), (Lines{"SQMD=1", "SQMD?"}));
    EXPECT_EQ(harness_.CameraValue("SQMD"), 1);
    EXPECT_FALSE(write->isEnabled());

    harness_.Mark();
    Choose(List(userD::kOnOff), "Off");
    EXPECT_EQ(harness_.ReceivedSinceMark(), (Lines{"SQMD=0", "SQMD?"}));
    EXPECT_TRUE(write->isEnabled());
}

TEST_F(UserDWindow, SequencerButtonsAndTheMultiRoiGrid) {
    harness_.Control<QPushButton>(userD::kReadIndex)->click();
    EXPECT_EQ(harness_.ReceivedSinceMark(), (Lines{"SQIDX?"}));
    EXPECT_EQ(Text(userD::kIndexDisplay), std::to_string(*harness_.CameraValue("SQIDX")));

    harness_.Mark();
    // Reset sends a single write with no query afterward.
    harness_.Control<QPushButton>(userD::kReset)->click();
    EXPECT_EQ(harness_.ReceivedSinceMark(), (Lines{"SQRST=0"}));

    // Every multi-ROI field is written as soon as it is left.
    struct Cell {
        int id;
        const char* name;
        const char* value;
    };
    // Roi takes a zero-based index, while the mnemonic numbers from one: RoiWidth at 0 is SMRW1
    // and RoiHeight at 3 is SMRH4.
    const Cell grid[] = {{tx::userD::Roi(tx::userD::RoiWidth, 0), "SMRW1", "800"},
                         {tx::userD::Roi(tx::userD::RoiHeight, 3), "SMRH4", "600"},
                         {tx::userD::Roi(tx::userD::RoiOffsetX, 1), "SMROX2", "16"},
                         {tx::userD::Roi(tx::userD::RoiOffsetY, 2), "SMROY3", "8"},
                         {tx::userD::Roi(tx::userD::RoiVEnable, 3), "SMROV4", "1"}};
    for (const Cell& c : grid) {
        harness_.Mark();
        Type(Field(c.id), c.value);
        const std::string name = c.name;
        EXPECT_EQ(harness_.ReceivedSinceMark(), (Lines{name + "=" + c.value, name + "?"}));
        EXPECT_EQ(harness_.CameraValue(name), std::stoi(c.value));
        EXPECT_EQ(Text(c.id), c.value);
    }
    EXPECT_TRUE(harness_.prompter.boxes.empty()) << harness_.prompter.Texts().front();
}

}  // namespace
