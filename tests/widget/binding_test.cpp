// The page binding: a changed control is written to the camera at once, read back and shown;
// text that is not a valid value never reaches the camera.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QToolButton>

#include "ToolHarness.h"
#include "app/qt/CCtrlToolDlg.h"
#include "model/FactoryAControls.h"
#include "model/UnshownControls.h"
#include "model/UserAControls.h"
#include "model/UserBControls.h"
#include "model/UserCControls.h"
#include "pages/PageBinding.h"
#include "resources/qt/UpDownButton.h"
#include "ui/qt/ToolServices.h"

namespace {

using tx::CCtrlToolDlg;
using tx::UpDownButton;
using txtest::ToolHarness;
using Lines = std::vector<std::string>;

// A focus-out event is sent straight to the field, and this is what the tests use to commit an
// edit.
void Leave(QLineEdit* field) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(field, &out);
}

void Type(QLineEdit* field, const QString& text) {
    field->setText(text);
    Leave(field);
}

// setCurrentIndex alone does not emit activated, so the signal is raised here as a user's choice
// would raise it. The ASSERT ends only this helper when the text is missing.
void Choose(QComboBox* list, const QString& text) {
    const int index = list->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// The spin is found by asking the dialog's controls for the one paired with the edit.
UpDownButton* SpinOf(ToolHarness& harness, int editId) {
    return harness.Control<UpDownButton>(harness.Dialog().Controls().SpinOf(editId));
}

// The first of the two arrow buttons is clicked for a positive step and the second for a negative
// one.
void Step(UpDownButton* spin, int delta) {
    const QList<QToolButton*> arrows = spin->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    arrows[delta > 0 ? 0 : 1]->click();
}

class Binding : public ::testing::Test {
  protected:
    // Marking after Start leaves the dialog's start-up traffic out of every test's
    // ReceivedSinceMark.
    void SetUp() override {
        harness_.Start();
        harness_.Mark();
    }
    ToolHarness harness_;
};

TEST_F(Binding, EditCommitWritesReadsBackAndShows) {
    auto* exposure = harness_.Control<QLineEdit>(tx::userA::kExposureTime);
    ASSERT_NE(exposure, nullptr);
    Type(exposure, QStringLiteral("5000"));

    // The write goes out, then the query of the same mnemonic that reads the value back.
    EXPECT_EQ(harness_.ReceivedSinceMark(), (Lines{"PE=5000", "PE?"}));
    EXPECT_EQ(harness_.CameraValue("PE"), 5000);
    EXPECT_EQ(exposure->text().toStdString(), "5000");
    auto& params = harness_.Services().core.params;
    EXPECT_EQ(params.GetDataValue(tx::userA::kExposureTime), 5000);
    // The current and previous values match, so the read-back value was committed, not just shown.
    EXPECT_EQ(params.GetPrevDataValue(tx::userA::kExposureTime), 5000);

    // Leaving it again without a change sends nothing.
    harness_.Mark();
    // Nothing is sent because the text equals the committed value.
    Leave(exposure);
    EXPECT_TRUE(harness_.ReceivedSinceMark().empty());
}

TEST_F(Binding, InvalidOrOutOfRangeTextRestoresTheLastValueAndSendsNothing) {
    auto* exposure = harness_.Control<QLineEdit>(tx::userA::kExposureTime);
    const QString shown = exposure->text();
    ASSERT_FALSE(shown.isEmpty());
    // The exposure time takes 10 to 8000000.
    for (const char* text :
         {"abc", "12x", " 500", "99999999", "8000001", "", "5", "-20", "99999999999999999999"}) {
        Type(exposure, QString::fromLatin1(text));
        EXPECT_EQ(exposure->text(), shown) << '"' << text << '"';
    }
    EXPECT_TRUE(harness_.ReceivedSinceMark().empty());
    EXPECT_TRUE(harness_.prompter.boxes.empty());
}

TEST_F(Binding, AnEmptyTextIsZeroWhereZeroIsInRange) {
    auto* repeat = harness_.Control<QLineEdit>(tx::userC::kPulseRepeat);  // 0 to 255
    // The field is set to 7 first so that the empty text that follows is a change.
    Type(repeat, QStringLiteral("7"));
    harness_.Mark();
    Type(repeat, QString());
    EXPECT_EQ(harness_.ReceivedSinceMark(), (Lines{"PGRPT0=0", "PGRPT0?"}));
    EXPECT_EQ(repeat->text().toStdString(), "0");
}

TEST_F(Binding, EnterInAnEditFieldCommitsAndKeepsTheDialogOpen) {
    CCtrlToolDlg& dialog = harness_.Dialog();
    dialog.show();
    auto* gain = harness_.Control<QLineEdit>(tx::userA::kAnalogGain);
    gain->setFocus();
    gain->setText(QStringLiteral("800"));
    harness_.Mark();
    // The Return key press is sent to the focused field itself.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(gain, &enter);
    EXPECT_EQ(harness_.ReceivedSinceMark(), (Lines{"FGA=800", "FGA?"}));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(harness_.prompter.boxes.empty());
}

TEST_F(Binding, SpinClickAtEitherEndSendsNothing) {
    auto* repeat = harness_.Control<QLineEdit>(tx::userC::kPulseRepeat);  // 0 to 255
    UpDownButton* spin = SpinOf(harness_, tx::userC::kPulseRepeat);
    ASSERT_NE(spin, nullptr);
    ASSERT_EQ(spin->Minimum(), 0);
    ASSERT_EQ(spin->Maximum(), 255);

    // At 255, the top of the range, an up click writes nothing and the text stays put. The same
    // holds at 0 for a down click.
    Type(repeat, QStringLiteral("255"));
    harness_.Mark();
    Step(spin, +1);
    EXPECT_TRUE(harness_.ReceivedSinceMark().empty());
    EXPECT_EQ(repeat->text().toStdString(), "255");

    Type(repeat, QStringLiteral("0"));
    harness_.Mark();
    Step(spin, -1);
    EXPECT_TRUE(harness_.ReceivedSinceMark().empty());
    EXPECT_EQ(repeat->text().toStdString(), "0");

    // Inside the range a click writes the next value.
    Step(spin, +1);
    EXPECT_EQ(harness_.ReceivedSinceMark(), (Lines{"PGRPT0=1", "PGRPT0?"}));
    EXPECT_EQ(repeat->text().toStdString(), "1");
    EXPECT_EQ(spin->Position(), 1);
}

// A list control, the entry to choose in it, and the write line that choice must produce first.
struct ListCase {
    int ctrlId;
    const char* entry;
    const char* sent;
};

// Lists with item values send the value, such as "TTL In" as 12. The other lists send the
// position.
TEST_F(Binding, ListsSendTheirItemValuesOrPositions) {
    const ListCase cases[] = {
        {tx::userA::kTriggerSource, "PulseGenerator0", "TI=8"},
        {tx::userA::kTriggerSource, "TTL In", "TI=12"},
        {tx::userA::kTriggerSource, "Low", "TI=0"},
        {tx::userC::kTtlSource, "Lval", "LS0=7"},
        {tx::userC::kTtlSource, "PulseGenerator", "LS0=8"},
        {tx::userC::kPulseInput, "FrameTriggerWait", "PGIN0=4"},
        {tx::userC::kNand0Source1, "FrameTriggerWait", "ND0IN1=3"},
        {tx::userC::kNand0Source1, "Nand1_Out", "ND0IN1=15"},
        {tx::userC::kNand1Source2, "Nand0_Out", "ND1IN2=14"},
        {tx::userA::kTriggerActivation, "Level High", "TA=2"},
    };
    for (const ListCase& c : cases) {
        auto* list = harness_.Control<QComboBox>(c.ctrlId);
        ASSERT_NE(list, nullptr) << c.ctrlId;
        // Start from another entry so that the choice is a change.
        const int other = list->findText(QString::fromLatin1(c.entry)) == 0 ? 1 : 0;
        Choose(list, list->itemText(other));
        harness_.Mark();
        Choose(list, QString::fromLatin1(c.entry));
        const Lines sent = harness_.ReceivedSinceMark();
        // Exactly two lines must go out for each choice: the write and its read-back.
        ASSERT_EQ(sent.size(), 2u) << c.entry;
        EXPECT_EQ(sent[0], c.sent);
        EXPECT_EQ(list->currentText().toStdString(), c.entry);
    }
    // The streamed message is built only when the check fails, which is when `boxes` has at least
    // one entry.
    EXPECT_TRUE(harness_.prompter.boxes.empty()) << harness_.prompter.Texts().front();
}

TEST_F(Binding, AValueWithNoMatchingItemSelectsByPosition) {
    CCtrlToolDlg& dialog = harness_.Dialog();
    auto* source = harness_.Control<QComboBox>(tx::userA::kTriggerSource);
    dialog.Context().ShowParam(tx::userA::kTriggerSource, 8);  // "PulseGenerator0" carries 8
    EXPECT_EQ(source->currentText().toStdString(), "PulseGenerator0");
    // Value 3 is used as position 3, which here is also "PulseGenerator0".
    dialog.Context().ShowParam(tx::userA::kTriggerSource,
                               3);  // no entry carries 3: the fourth entry
    EXPECT_EQ(source->currentIndex(), 3);
    EXPECT_EQ(source->currentText().toStdString(), "PulseGenerator0");
    dialog.Context().ShowParam(tx::userA::kTriggerSource, 99);  // beyond the list: nothing selected
    EXPECT_EQ(source->currentIndex(), -1);
    // With nothing selected, the control's value is -1.
    EXPECT_EQ(dialog.Binding().GetControlValue(tx::userA::kTriggerSource), -1);

    auto* taps = harness_.Control<QComboBox>(tx::userA::kSensorTaps);  // 8, 10, 12
    dialog.Context().ShowParam(tx::userA::kSensorTaps, 10);
    EXPECT_EQ(taps->currentIndex(), 1);
    // Value 1 matches none of 8, 10 or 12, so position 1 is selected, and reading the control back
    // gives that item's value 10 rather than 1.
    dialog.Context().ShowParam(tx::userA::kSensorTaps, 1);
    EXPECT_EQ(taps->currentIndex(), 1);
    EXPECT_EQ(dialog.Binding().GetControlValue(tx::userA::kSensorTaps), 10);

    // A row bound to no control shows nothing.
    EXPECT_FALSE(dialog.Context().ShowParam(tx::unshown::kBOF, 1));
}

TEST_F(Binding, TtlInIsAddedOnceToEachSignalList) {
    CCtrlToolDlg& dialog = harness_.Dialog();
    // Setting the list values up again must not add a second "TTL In" to any list.
    dialog.Binding().SetupListValues();
    dialog.Binding().SetupListValues();
    for (int id : {tx::userA::kTriggerSource, tx::userC::kTtlSource, tx::userC::kNand0Source1,
                   tx::userC::kNand0Source2, tx::userC::kNand1Source1, tx::userC::kNand1Source2,
                   tx::userC::kPulseInput}) {
        auto* list = harness_.Control<QComboBox>(id);
        ASSERT_NE(list, nullptr) << id;
        int count = 0;
        for (int i = 0; i < list->count(); ++i) {
            count += list->itemText(i) == QStringLiteral("TTL In") ? 1 : 0;
        }
        EXPECT_EQ(count, 1) << id;
        // "TTL In" carries item value 12 in every one of these lists.
        EXPECT_EQ(list->itemData(list->findText(QStringLiteral("TTL In"))).toInt(), 12) << id;
    }
}

TEST_F(Binding, FieldsThatOnlyHoldOrShowValuesSendNothing) {
    // An index field (deferred) and a read-only display.
    auto* index = harness_.Control<QLineEdit>(tx::userB::kLutRIndex);
    // The index field keeps what was typed without sending it.
    Type(index, QStringLiteral("12"));
    EXPECT_EQ(index->text().toStdString(), "12");
    Leave(harness_.Control<QLineEdit>(tx::userA::kTemperature));
    // The factory page's model list is written only with its own button.
    auto* models = harness_.Control<QComboBox>(tx::factoryA::kModelList);
    Choose(models, models->itemText(0));
    // None of the three actions wrote to the camera or raised a box.
    EXPECT_TRUE(harness_.ReceivedSinceMark().empty());
    EXPECT_TRUE(harness_.prompter.boxes.empty());
}

TEST_F(Binding, CheckBoxTogglesWriteTheirCommand) {
    auto* box = harness_.Control<QCheckBox>(tx::userB::kAlcAreaFirst);
    ASSERT_NE(box, nullptr);
    const bool was = box->isChecked();
    // The command is written with the box's new state, 1 when it becomes checked and 0 when it
    // becomes unchecked, and the camera must then hold that state.
    box->click();
    const std::string value = was ? "0" : "1";
    EXPECT_EQ(harness_.ReceivedSinceMark(), (Lines{"ALCLR=" + value, "ALCLR?"}));
    EXPECT_EQ(harness_.CameraValue("ALCLR"), was ? 0 : 1);
}

}  // namespace
