// Page "User B" in the window tool against the simulated camera: the area grids, the LUT
// selector and editors, single table entries, recalibrations and status reads, with the
// camera's traffic log as the oracle.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ToolHarness.h"
#include "app/qt/CCtrlToolDlg.h"
#include "lut/qt/CLUTDlg.h"
#include "model/FactoryAControls.h"
#include "model/UserBControls.h"

namespace {

using txtest::HarnessOptions;
using txtest::ToolHarness;
using Lines = std::vector<std::string>;

// setText alone commits nothing. The synchronous FocusOut is what makes the page act on the field,
// as tabbing away would.
void Type(QLineEdit* field, const QString& text) {
    field->setText(text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(field, &out);
}

// Selects by visible text and emits activated by hand, since setCurrentIndex does not emit it and
// the page listens to activated.
void Choose(QComboBox* list, const QString& text) {
    const int index = list->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// A missing button is recorded as a fatal failure, and the helper returns without clicking.
void Press(ToolHarness& harness, int buttonId) {
    auto* button = harness.Control<QPushButton>(buttonId);
    ASSERT_NE(button, nullptr) << buttonId;
    button->click();
}

// Suffixes of the 16 cells in the order of their control ids: kCells[i] names control first + i.
// LR is the Low/Right cell at first and HL the High/Left cell at first + 15, and this is also the
// order the camera reads them back in.
const char* const kCells[] = {"LR",  "LMR",  "LML",  "LL",  "MLR", "MLMR", "MLML", "MLL",
                              "MHR", "MHMR", "MHML", "MHL", "HR",  "HMR",  "HML",  "HL"};

// One area grid: the id of its Select all box, the id of its first cell box, and the mnemonic
// prefix of its commands.
struct AreaCase {
    int selectAll;
    int first;
    const char* prefix;
};

TEST(UserBWindow, SelectAllWritesDisablesAndRereadsTheGridInTableOrder) {
    ToolHarness harness;
    harness.Start();
    const AreaCase areas[] = {{tx::userB::kAlcSelectAll, tx::userB::kAlcAreaFirst, "ALC"},
                              {tx::userB::kAwbSelectAll, tx::userB::kAwbAreaFirst, "AWB"}};
    for (const AreaCase& area : areas) {
        const std::string prefix = area.prefix;
        // The user's own area: the High/Left cell on, the Low/Right cell off.
        auto* highLeft = harness.Control<QCheckBox>(area.first + 15);
        auto* lowRight = harness.Control<QCheckBox>(area.first);
        ASSERT_NE(highLeft, nullptr);
        // Each box is clicked only when needed, since a click toggles it, so the starting state is
        // the same whatever the camera began with.
        if (!highLeft->isChecked()) {
            highLeft->click();
        }
        if (lowRight->isChecked()) {
            lowRight->click();
        }
        auto* selectAll = harness.Control<QCheckBox>(area.selectAll);
        ASSERT_FALSE(selectAll->isChecked()) << prefix;

        // Select all is turned on and then off. Each turn writes prefix + A, reads it back, then
        // rereads all 16 cells in kCells order.
        for (const bool all : {true, false}) {
            harness.Mark();
            selectAll->click();
            Lines expected = {prefix + "A=" + (all ? "1" : "0"), prefix + "A?"};
            for (const char* cell : kCells) {
                expected.push_back(prefix + cell + "?");
            }
            EXPECT_EQ(harness.ReceivedSinceMark(), expected);
            for (int i = 0; i < 16; ++i) {
                auto* box = harness.Control<QCheckBox>(area.first + i);
                // Every cell box is disabled while Select all is on and enabled once it is off.
                EXPECT_EQ(box->isEnabled(), !all) << prefix << kCells[i];
            }
            // Under "Select all" the camera measures every cell; afterwards its own choice.
            EXPECT_TRUE(highLeft->isChecked()) << prefix;
            EXPECT_EQ(lowRight->isChecked(), all) << prefix;
        }
        // After both turns the camera's own cells are as the user set them: LR 0, HL 1.
        EXPECT_EQ(harness.CameraValue(prefix + "LR"), 0);
        EXPECT_EQ(harness.CameraValue(prefix + "HL"), 1);
    }
    // The next change writes only itself: the cells read under "Select all" stay the camera's.
    harness.Mark();
    Type(harness.Control<QLineEdit>(tx::userB::kAlcSpeed), QStringLiteral("5"));
    EXPECT_EQ(harness.ReceivedSinceMark(), (Lines{"ALCS=5", "ALCS?"}));
    // The streamed message is evaluated only when the check fails, so front() runs only when a box
    // exists.
    EXPECT_TRUE(harness.prompter.boxes.empty()) << harness.prompter.Texts().front();
}

// One indexed table row: the ids of its index field, data field and read and write buttons, the
// command mnemonic, and the index and data texts to write.
struct RowCase {
    int indexField;
    int dataField;
    int readButton;
    int writeButton;
    const char* mnemonic;
    const char* index;
    const char* data;
};

// Writes an entry, then reads it back into an emptied data field; typing into the fields sends
// nothing on its own.
void WriteThenRead(ToolHarness& harness, const RowCase& row) {
    const std::string name = row.mnemonic;
    auto* index = harness.Control<QLineEdit>(row.indexField);
    auto* data = harness.Control<QLineEdit>(row.dataField);
    ASSERT_NE(index, nullptr) << name;
    ASSERT_NE(data, nullptr) << name;
    harness.Mark();
    Type(index, QString::fromLatin1(row.index));
    Type(data, QString::fromLatin1(row.data));
    EXPECT_TRUE(harness.ReceivedSinceMark().empty()) << name;
    Press(harness, row.writeButton);
    // A write sends the single line name=index,data with no read-back after it.
    EXPECT_EQ(harness.ReceivedSinceMark(), Lines{name + "=" + row.index + "," + row.data});

    // The data field is overwritten before the read. For rows whose data is not 0, the checked
    // text can then only come from the read.
    Type(data, QStringLiteral("0"));
    harness.Mark();
    Press(harness, row.readButton);
    // A read sends name?index, with the index written straight after the question mark.
    EXPECT_EQ(harness.ReceivedSinceMark(), Lines{name + "?" + row.index});
    EXPECT_EQ(data->text().toStdString(), row.data) << name;
    EXPECT_EQ(index->text().toStdString(), row.index) << name;
}

TEST(UserBWindow, TableEntriesAreWrittenAndReadByIndex) {
    ToolHarness harness;
    harness.Start();
    // The rows cover LUTR, LUTG, LUTB, BMPXW and BMPYW, including a data value of -1.
    const RowCase rows[] = {
        {tx::userB::kLutRIndex, tx::userB::kLutRData, tx::userB::kLutRRead, tx::userB::kLutRWrite,
         "LUTR", "12", "300"},
        {tx::userB::kLutGIndex, tx::userB::kLutGData, tx::userB::kLutGRead, tx::userB::kLutGWrite,
         "LUTG", "3", "4095"},
        {tx::userB::kLutBIndex, tx::userB::kLutBData, tx::userB::kLutBRead, tx::userB::kLutBWrite,
         "LUTB", "255", "0"},
        {tx::userB::kWhiteHIndex, tx::userB::kWhiteHPosition, tx::userB::kWhiteHRead,
         tx::userB::kWhiteHWrite, "BMPXW", "256", "2559"},
        {tx::userB::kWhiteVIndex, tx::userB::kWhiteVPosition, tx::userB::kWhiteVRead,
         tx::userB::kWhiteVWrite, "BMPYW", "7", "-1"},
    };
    for (const RowCase& row : rows) {
        WriteThenRead(harness, row);
    }
    EXPECT_TRUE(harness.prompter.boxes.empty()) << harness.prompter.Texts().front();
}

TEST(UserBWindow, FactoryBlemishAddressesUseTheSameRows) {
    HarnessOptions options;
    // With controlMode 1 the factoryA rows are driven by the same helper with their F-prefixed
    // mnemonics.
    options.controlMode = 1;
    ToolHarness harness(options);
    harness.Start();
    const RowCase rows[] = {
        {tx::factoryA::kWhiteHIndex, tx::factoryA::kWhiteHPosition, tx::factoryA::kWhiteHRead,
         tx::factoryA::kWhiteHWrite, "FBMPXW", "512", "2000"},
        {tx::factoryA::kWhiteVIndex, tx::factoryA::kWhiteVPosition, tx::factoryA::kWhiteVRead,
         tx::factoryA::kWhiteVWrite, "FBMPYW", "1", "2047"},
        {tx::factoryA::kBlackHIndex, tx::factoryA::kBlackHPosition, tx::factoryA::kBlackHRead,
         tx::factoryA::kBlackHWrite, "FBMPXB", "4", "17"},
        {tx::factoryA::kBlackVIndex, tx::factoryA::kBlackVPosition, tx::factoryA::kBlackVRead,
         tx::factoryA::kBlackVWrite, "FBMPYB", "0", "-1"},
    };
    for (const RowCase& row : rows) {
        WriteThenRead(harness, row);
    }
    EXPECT_TRUE(harness.prompter.boxes.empty()) << harness.prompter.Texts().front();
}

TEST(UserBWindow, MonochromeModelsKeepOnlyTheYRow) {
    HarnessOptions options;
    options.model = "TX-7340M-NRLX";
    ToolHarness harness(options);
    harness.Start();
    // On this model the R and B rows and the AWB Select all box are hidden.
    for (int id : {tx::userB::kLutRIndex, tx::userB::kLutRWrite, tx::userB::kLutBIndex,
                   tx::userB::kLutBWrite, tx::userB::kAwbSelectAll}) {
        EXPECT_TRUE(harness.Widget(id)->isHidden()) << id;
    }
    // The G row is relabelled Y and still sends LUTG commands.
    EXPECT_EQ(harness.Control<QLabel>(tx::userB::kLutGLabel)->text().toStdString(), "Y");
    WriteThenRead(harness, {tx::userB::kLutGIndex, tx::userB::kLutGData, tx::userB::kLutGRead,
                            tx::userB::kLutGWrite, "LUTG", "100", "2048"});
    EXPECT_TRUE(harness.prompter.boxes.empty()) << harness.prompter.Texts().front();
}

TEST(UserBWindow, LutSelectorChoosesBetweenGammaAndTheEditors) {
    ToolHarness harness;
    tx::CCtrlToolDlg& dialog = harness.Start();
    auto* selector = harness.Control<QComboBox>(tx::userB::kLutSelector);
    auto* gamma = harness.Control<QComboBox>(tx::userB::kGamma);
    auto* open = harness.Control<QPushButton>(tx::userB::kOpenLutTable);

    // Gamma enables the gamma list and disables the table button, and UserLUT does the opposite.
    Choose(selector, QStringLiteral("Gamma"));
    EXPECT_TRUE(gamma->isEnabled());
    EXPECT_FALSE(open->isEnabled());

    Choose(selector, QStringLiteral("UserLUT"));
    EXPECT_FALSE(gamma->isEnabled());
    ASSERT_TRUE(open->isEnabled());
    harness.Mark();
    // Opening the table editors sends nothing and shows all three, colours 0 to 2.
    open->click();
    EXPECT_TRUE(harness.ReceivedSinceMark().empty());
    for (int colour = 0; colour < 3; ++colour) {
        EXPECT_TRUE(dialog.LutEditor(colour)->isVisible()) << colour;
    }

    harness.Mark();
    Choose(selector, QStringLiteral("Off"));
    // Off writes LUTC=0, reads it back, disables both controls and hides every editor.
    EXPECT_EQ(harness.ReceivedSinceMark(), (Lines{"LUTC=0", "LUTC?"}));
    EXPECT_FALSE(gamma->isEnabled());
    EXPECT_FALSE(open->isEnabled());
    for (int colour = 0; colour < 3; ++colour) {
        EXPECT_FALSE(dialog.LutEditor(colour)->isVisible()) << colour;
    }
}

TEST(UserBWindow, RecalibrationsAndStatusReads) {
    ToolHarness harness;
    harness.Start();

    harness.Mark();
    Press(harness, tx::userB::kRecalibrateShading);  // "Recalibrate Shading"
    // Recalibrate Shading sends RS=0 and then SDRS?, and reports Complete in a box with its own
    // caption.
    EXPECT_EQ(harness.ReceivedSinceMark(), (Lines{"RS=0", "SDRS?"}));
    ASSERT_EQ(harness.prompter.boxes.size(), 1u);
    EXPECT_EQ(harness.prompter.boxes[0].text, "Complete");
    EXPECT_EQ(harness.prompter.boxes[0].caption, "Recalibrate FFC (User)");

    harness.Mark();
    Press(harness, tx::userB::kRecalibrateWhite);  // "ReCalibrate White"
    EXPECT_EQ(harness.ReceivedSinceMark(), Lines{"BMRCW=1"});
    // Boxes accumulate over the test, so back() is the one this button raised.
    ASSERT_FALSE(harness.prompter.boxes.empty());
    EXPECT_EQ(harness.prompter.boxes.back().text, "Completed");
    EXPECT_EQ(harness.prompter.boxes.back().icon, tx::MsgIcon::Information);

    harness.Mark();
    Press(harness, tx::userB::kReadCompensation);  // compensation number
    EXPECT_EQ(harness.ReceivedSinceMark(), Lines{"BNUM?"});
    const std::optional<std::int32_t> found = harness.CameraValue("BNUM");
    ASSERT_TRUE(found.has_value());
    // The compensation number must be positive and shown as its decimal text.
    EXPECT_GT(*found, 0);
    EXPECT_EQ(harness.Control<QLineEdit>(tx::userB::kCompensationNumber)->text().toStdString(),
              std::to_string(*found));

    harness.Mark();
    Press(harness, tx::userB::kReadAlcStatus);  // ALC status
    EXPECT_EQ(harness.ReceivedSinceMark(), Lines{"ALCST?"});
    const QString status = harness.Control<QLineEdit>(tx::userB::kAlcStatus)->text();
    // The status text must be one of these four texts.
    EXPECT_TRUE(QStringList({"OFF", "AIC", "ASC", "AGC"}).contains(status)) << status.toStdString();
}

}  // namespace
