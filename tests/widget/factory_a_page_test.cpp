// Page "Factory A" in factory mode against the simulated camera: the model id "Set" writes the
// name the list shows and identifies the camera again, the XML version is split into its three
// digits, the blemish recalibrations report completion, and the factory values are bound.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>

#include "ToolHarness.h"
#include "app/qt/CCtrlToolDlg.h"
#include "camera/CameraModel.h"
#include "dialogs/CTerminalDialog.h"
#include "engine/CameraEngine.h"
#include "engine/PtyServer.h"
#include "model/FactoryAControls.h"
#include "pages/qt/CTabSheetDialog.h"
#include "ui/qt/ToolServices.h"

namespace {

namespace factoryA = tx::factoryA;
using tx::MsgAnswer;
using tx::MsgIcon;
using txtest::HarnessOptions;
using txtest::ToolHarness;
using Lines = std::vector<std::string>;

// Index handed to the dialog's Page() to reach this page's controls; FactoryButton depends on it
// so that ids also used by the "User D" page resolve here.
constexpr int kFactoryATab = 5;

// Builds harness options for a start in factory mode (control mode 1) against the given camera
// model; the default model is the one the fixture below starts with.
HarnessOptions FactoryMode(const std::string& model = "TX-7340C-NRLX") {
    HarnessOptions options;
    options.model = model;
    options.controlMode = 1;
    return options;
}

// Setting the text and then sending the FocusOut that tabbing away would produce is what commits
// the field; the tests expect the write and its read-back only after this event.
void Type(QLineEdit* field, const QString& text) {
    field->setText(text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(field, &out);
}

// Collects every item text in list order, so a whole list compares with one EXPECT_EQ.
Lines Entries(const QComboBox* list) {
    Lines entries;
    for (int i = 0; i < list->count(); ++i) {
        entries.push_back(list->itemText(i).toStdString());
    }
    return entries;
}

// The factory page's own button (ids shared with "User D" resolve to that page elsewhere).
QPushButton* FactoryButton(tx::CCtrlToolDlg& dialog, int id) {
    return qobject_cast<QPushButton*>(dialog.Page(kFactoryATab)->Control(id));
}

// One parameter row: camera is the model the simulated camera reports at start, and written is the
// list entry that is picked and sent after "MD00=".
struct ModelCase {
    const char* camera;
    Lines list;          // what the model list offers for the camera
    const char* chosen;  // what the list shows after the start
    const char* written;
};

// gtest prints a parameter through this, so a failing case names only its camera rather than
// dumping the struct's bytes.
void PrintTo(const ModelCase& c, std::ostream* os) {
    *os << c.camera;
}

class FactoryAWindowModelId : public ::testing::TestWithParam<ModelCase> {};

// Picks the written entry as a user would, then clicks Set; afterwards both the simulated engine
// and the dialog's own context must hold the written name.
TEST_P(FactoryAWindowModelId, SetWritesTheShownNameThenIdentifiesTheCameraAgain) {
    const ModelCase& c = GetParam();
    ToolHarness harness(FactoryMode(c.camera));
    tx::CCtrlToolDlg& dialog = harness.Start();
    auto* models = harness.Control<QComboBox>(factoryA::kModelList);
    EXPECT_EQ(Entries(models), c.list);
    EXPECT_EQ(models->currentText().toStdString(), c.chosen);

    // findText gives -1 when the name is not offered; the ASSERT stops the case there instead of
    // activating index -1.
    const int index = models->findText(QString::fromLatin1(c.written));
    ASSERT_GE(index, 0);
    models->setCurrentIndex(index);
    // setCurrentIndex emits no activated signal, because Qt emits it only for user picks, so it is
    // emitted here to make the page react as it would to a real choice.
    emit models->activated(index);
    // From here on ReceivedSinceMark counts only new lines, which leaves the start's queries out.
    harness.Mark();
    // A camera the tool does not tell apart refuses some of the start's queries.
    harness.prompter.boxes.clear();
    FactoryButton(dialog, factoryA::kSetModel)->click();

    // Exactly two lines go out: the write of the chosen name, then a model query that identifies
    // the camera again.
    EXPECT_EQ(harness.ReceivedSinceMark(), (Lines{std::string("MD00=") + c.written, "MD?"}));
    ASSERT_EQ(harness.prompter.boxes.size(), 1u) << harness.prompter.Texts().front();
    EXPECT_EQ(harness.prompter.boxes[0].text, "Succeeded in writting camera model id.");
    EXPECT_EQ(harness.prompter.boxes[0].icon, MsgIcon::Information);
    std::string cameraModel;
    harness.Camera().Port().WithEngine(
        [&](txsim::CameraEngine& engine) { cameraModel = engine.Model(); });
    EXPECT_EQ(cameraModel, c.written);
    EXPECT_EQ(dialog.Context().Model().modelName, c.written);
}

// In the second case below the camera reports a name the list does not hold, yet it is offered
// these base names and shows an entry other than the one it reported.
const Lines kBaseNames = {"TX-3860M-NRLX", "TX-3860C-NRLX", "TX-7340M-NRLX", "TX-7340C-NRLX"};
const Lines kSuffixNames = {"TX-7340M-NRLX-1", "TX-7340C-NRLX-1"};
const Lines kAuxNames = {"TX-3860M-NRLX-AUX1", "TX-3860C-NRLX-AUX1"};

INSTANTIATE_TEST_SUITE_P(
    Lines, FactoryAWindowModelId,
    ::testing::Values(
        ModelCase{"TX-7340C-NRLX", kBaseNames, "TX-7340C-NRLX", "TX-3860M-NRLX"},
        ModelCase{"TX7340CL", kBaseNames, "TX-7340M-NRLX", "TX-7340C-NRLX"},
        ModelCase{"TX-7340M-NRLX-1", kSuffixNames, "TX-7340M-NRLX-1", "TX-7340C-NRLX-1"},
        ModelCase{"TX-3860C-NRLX-AUX1", kAuxNames, "TX-3860C-NRLX-AUX1", "TX-3860M-NRLX-AUX1"}),
    [](const ::testing::TestParamInfo<ModelCase>& info) {
        // Test names may hold only letters, digits and underscores, so the hyphens are dropped:
        // "A-B-C" becomes "ABC", and the four cameras still give four distinct names.
        std::string name = info.param.camera;
        name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
        return name;
    });

// Fixture that starts in factory mode with the default model and marks after the start, so each
// test sees only its own traffic.
class FactoryAWindow : public ::testing::Test {
  protected:
    // harness_ is declared before dialog_, so it is constructed first and Start() can run on it in
    // dialog_'s initializer.
    FactoryAWindow() : harness_(FactoryMode()), dialog_(harness_.Start()) { harness_.Mark(); }

    QPushButton* Button(int id) { return FactoryButton(dialog_, id); }
    std::string Text(int id) { return harness_.Control<QLineEdit>(id)->text().toStdString(); }

    ToolHarness harness_;
    tx::CCtrlToolDlg& dialog_;
};

TEST_F(FactoryAWindow, SetWithNoModelChosenSaysSoAndSendsNothing) {
    // Index -1 leaves no model chosen; Set must then refuse with a Stop box and send nothing.
    harness_.Control<QComboBox>(factoryA::kModelList)->setCurrentIndex(-1);
    Button(factoryA::kSetModel)->click();
    EXPECT_TRUE(harness_.ReceivedSinceMark().empty());
    ASSERT_EQ(harness_.prompter.boxes.size(), 1u);
    EXPECT_EQ(harness_.prompter.boxes[0].text, "Failed writting camera model id.");
    EXPECT_EQ(harness_.prompter.boxes[0].icon, MsgIcon::Stop);
}

TEST_F(FactoryAWindow, TheXmlVersionIsShownDigitByDigitAndCannotBeWritten) {
    EXPECT_FALSE(Button(factoryA::kWriteXmlVersion)->isEnabled());
    // Each pair is the version the camera holds and the three digits shown; 123 gives 1, 2, 3 and
    // 7 gives 0, 0, 7, so leading zeros are filled in.
    const std::pair<int, Lines> cases[] = {{123, {"1", "2", "3"}}, {7, {"0", "0", "7"}}};
    for (const auto& [version, digits] : cases) {
        harness_.Camera().Port().WithEngine(
            [v = version](txsim::CameraEngine& engine) { engine.SetValue("XMLVR", v); });
        // The mark is taken again for each case, so each read is checked to send only "XMLVR?".
        harness_.Mark();
        Button(factoryA::kReadXmlVersion)->click();
        EXPECT_EQ(harness_.ReceivedSinceMark(), (Lines{"XMLVR?"}));
        EXPECT_EQ((Lines{Text(factoryA::kXmlVersionMajor), Text(factoryA::kXmlVersionMinor),
                         Text(factoryA::kXmlVersionPatch)}),
                  digits)
            << version;
    }
    // Reading a version does not enable the write button.
    EXPECT_FALSE(Button(factoryA::kWriteXmlVersion)->isEnabled());
    EXPECT_TRUE(harness_.prompter.boxes.empty());
}

TEST_F(FactoryAWindow, BlemishRecalibrationsReportCompletion) {
    // Each recalibration button sends its single write and then reports with one "Completed" box.
    const std::pair<int, const char*> cases[] = {{factoryA::kRecalibrateBlack, "FBMRCB=1"},
                                                 {factoryA::kRecalibrateWhite, "FBMRCW=1"}};
    for (const auto& [button, line] : cases) {
        harness_.Mark();
        // Boxes are cleared for each case so that the size check counts only this click's box.
        harness_.prompter.boxes.clear();
        Button(button)->click();
        EXPECT_EQ(harness_.ReceivedSinceMark(), (Lines{line}));
        ASSERT_EQ(harness_.prompter.boxes.size(), 1u) << line;
        EXPECT_EQ(harness_.prompter.boxes[0].text, "Completed");
        EXPECT_EQ(harness_.prompter.boxes[0].icon, MsgIcon::Information);
    }
}

TEST_F(FactoryAWindow, FactoryGainsBlackLevelsAndListsAreWrittenAtOnce) {
    struct Case {
        int id;
        const char* value;
        const char* name;
    };
    // Each row holds a field id, the text typed and the mnemonic expected on the wire; negative
    // values are among them.
    const Case cases[] = {
        {tx::factoryA::kGainAnalogAll, "-100", "FGAA"},
        {tx::factoryA::kGainDigitalAll, "37876", "FGAD"},
        {tx::factoryA::kGainDigitalBlue, "-4533", "PGBF"},
        {tx::factoryA::kBlackOffsetAll, "256", "BOF"},
        {tx::factoryA::kBlackLevelAll, "-2048", "BLF"},
        {tx::factoryA::kBlackLevelGb, "8191", "BLFGB"},
        {tx::factoryA::kBlackThreshold, "55", "FBMTHB"},
        {tx::factoryA::kWhiteThreshold, "45", "FBMTHW"},
    };
    for (const Case& c : cases) {
        harness_.Mark();
        Type(harness_.Control<QLineEdit>(c.id), QString::fromLatin1(c.value));
        const std::string name = c.name;
        // Each commit sends the write and then a query of the same mnemonic, and the camera must
        // end up holding the typed number: "-100" gives -100 through stoi.
        EXPECT_EQ(harness_.ReceivedSinceMark(), (Lines{name + "=" + c.value, name + "?"}));
        EXPECT_EQ(harness_.CameraValue(name), std::stoi(c.value));
    }
    auto* boot = harness_.Control<QComboBox>(tx::factoryA::kBootArea);
    harness_.Mark();
    // Choosing index 1 of the boot list sends "BAS00=1": the index itself is the value written.
    boot->setCurrentIndex(1);
    emit boot->activated(1);
    EXPECT_EQ(harness_.ReceivedSinceMark(), (Lines{"BAS00=1", "BAS00?"}));
    // gtest evaluates the streamed message only when the check fails, so front() is reached only
    // when boxes is not empty.
    EXPECT_TRUE(harness_.prompter.boxes.empty()) << harness_.prompter.Texts().front();
}

TEST_F(FactoryAWindow, TerminalStoreAllAndCameraResetOfThePage) {
    // The dialog is shown first, because the terminal's visibility and the hide after the reset
    // can only be seen on a shown window.
    dialog_.show();
    Button(factoryA::kTerminal)->click();
    EXPECT_TRUE(dialog_.TerminalDialog()->isVisible());

    // The queued No answers the store-all question, so that step sends nothing.
    harness_.prompter.answers = {MsgAnswer::No};
    Button(factoryA::kStoreAll)->click();
    ASSERT_EQ(harness_.prompter.boxes.size(), 1u);
    EXPECT_EQ(harness_.prompter.boxes[0].icon, MsgIcon::Question);
    EXPECT_TRUE(harness_.ReceivedSinceMark().empty());

    // Camera reset sends one line and then closes the whole dialog.
    Button(factoryA::kCameraReset)->click();
    EXPECT_EQ(harness_.ReceivedSinceMark(), (Lines{"CRS00=1"}));
    EXPECT_FALSE(dialog_.isVisible());
}

}  // namespace
