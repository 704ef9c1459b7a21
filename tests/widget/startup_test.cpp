// Start-up of the window tool: what it asks the camera, in which order, how far the progress
// bar gets, and what the main dialog shows afterwards.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include "ToolHarness.h"
#include "app/qt/CCtrlToolDlg.h"
#include "app/qt/CommandWindow.h"
#include "app/qt/StartUpSequence.h"
#include "dialogs/CCommunicationDialog.h"
#include "dialogs/CTerminalDialog.h"
#include "link/OnlineStatus.h"
#include "lut/qt/CLUTDlg.h"
#include "model/FactoryAControls.h"
#include "model/UserAControls.h"
#include "model/UserBControls.h"
#include "model/UserCControls.h"
#include "model/UserDControls.h"
#include "ui/qt/CProgressBarDialog.h"
#include "ui/qt/StatusStrip.h"
#include "ui/qt/ToolServices.h"

namespace {

using tx::CCtrlToolDlg;
using txtest::HarnessOptions;
using txtest::ToolHarness;

// Builds n copies of the model query "MD?", one for each model query a start-up stage is expected
// to send; an n of zero gives an empty list.
std::vector<std::string> ModelQueries(int n) {
    return std::vector<std::string>(static_cast<std::size_t>(n), "MD?");
}

// Collects the main dialog's tab captions in tab order, so each case can compare the pages built
// for its mode with a plain list of names.
std::vector<std::string> TabTitles(const CCtrlToolDlg& dialog) {
    std::vector<std::string> titles;
    for (int i = 0; i < dialog.TabControl()->count(); ++i) {
        titles.push_back(dialog.TabControl()->tabText(i).toStdString());
    }
    return titles;
}

// What filling the pages asks: the exposure limits, the controls that the video processing
// bypass (off) restores from the camera, on a monochrome camera the vertical binning again for
// the binning gain, and last the first sequence entry.
std::vector<std::string> PageInitQueries(const std::string& model) {
    // Monochrome is judged from the model name alone: a name containing "M-", as "TX-3860M-NRLX",
    // counts as monochrome, while "TX-7340C-NRLX" does not.
    const bool monochrome = model.find("M-") != std::string::npos;
    std::vector<std::string> lines = {"PEMIN?", "PEMAX?"};
    if (monochrome) {
        // On a monochrome camera the horizontal and vertical binning reads come straight after the
        // two exposure limits and before the four queries every model sends.
        lines.insert(lines.end(), {"HB?", "VB?"});
    }
    lines.insert(lines.end(), {"AGC?", "AWB?", "SDM?", "LUTC?"});
    // The bypass rule hands both area grids back to their "Select all" rule, which re-reads
    // them in table order.
    for (const char* area : {"ALC", "AWB"}) {
        // Sixteen cells for each of the two areas makes 32 queries, each built as area, cell and
        // "?": "ALCLR?" comes first and "AWBHL?" last.
        for (const char* cell : {"LR", "LMR", "LML", "LL", "MLR", "MLMR", "MLML", "MLL", "MHR",
                                 "MHMR", "MHML", "MHL", "HR", "HMR", "HML", "HL"}) {
            lines.push_back(std::string(area) + cell + "?");
        }
    }
    if (monochrome) {
        lines.push_back("VB?");
    }
    // The entry's reads depend on the model, so they come from the same harness helper the
    // sequence tests use rather than from a list kept here.
    const std::vector<std::string> firstEntry = txtest::ExpectedSequenceEntryRead(model, 1);
    lines.insert(lines.end(), firstEntry.begin(), firstEntry.end());
    // For the colour model this is 2 + 4 + 32 lines plus the entry; for a monochrome model it is 2
    // + 2 + 4 + 32 + 1 plus the entry.
    return lines;
}

// One start-up case. rows must equal the length of the harness's expected full read for this model
// and mode, which the test asserts before it relies on it.
struct StartupCase {
    const char* name;
    const char* model;
    // In these cases 1 is the mode that adds the "Factory A" tab, reads 21 more parameters on the
    // colour model (168 against 147) and enables the Utility menu.
    int controlMode;
    std::size_t rows;       // parameters read
    // The shown cases pair 147 and 148 rows with 83, and 168 rows with 71.
    int lastPosition;       // the bar before the close sets 100
    int tabRebuildQueries;  // model queries of the tab rebuild
    std::vector<std::string> tabs;
};

// gtest finds this overload for the parameter, so a failing case is reported by its name rather
// than as a dump of the struct's bytes.
void PrintTo(const StartupCase& c, std::ostream* os) {
    *os << c.name;
}

class Startup : public ::testing::TestWithParam<StartupCase> {};

TEST_P(Startup, ReadsEveryParameterAndFillsThePages) {
    const StartupCase& c = GetParam();
    HarnessOptions options;
    options.model = c.model;
    options.controlMode = c.controlMode;
    ToolHarness harness(options);
    // Prepare hands back the dialog before start-up runs, so the spy and the slot below are
    // attached before Start and see every progress step of the read.
    CCtrlToolDlg& dialog = harness.Prepare();
    QSignalSpy progress(&harness.Services().platform.Progress(),
                        &tx::CProgressBarDialog::positionSet);
    // While the camera is read, the registered dialogs take no input.
    int enabledWhileReading = 0;
    // Each progress step adds one for every dialog of the two that is enabled at that moment, so a
    // total of zero means both were disabled at every step.
    QObject::connect(&harness.Services().platform.Progress(), &tx::CProgressBarDialog::positionSet,
                     [&dialog, &enabledWhileReading] {
                         enabledWhileReading += dialog.isEnabled() ? 1 : 0;
                         enabledWhileReading += dialog.CommunicationDialog()->isEnabled() ? 1 : 0;
                     });
    harness.Start();
    EXPECT_EQ(enabledWhileReading, 0);

    // The model query, the reload's model query, the full read, the tab rebuild's queries,
    // filling the pages.
    const std::vector<std::string> fullRead = txtest::ExpectedFullRead(c.model, c.controlMode == 1);
    // This guards the table. If the harness's expected read changes length, rows must change too;
    // otherwise the expected list and the progress count below would disagree with the case for an
    // unrelated reason.
    ASSERT_EQ(fullRead.size(), c.rows);
    std::vector<std::string> expected = ModelQueries(2);
    expected.insert(expected.end(), fullRead.begin(), fullRead.end());
    // The tab rebuild sends 5 model queries in user mode and 6 in factory mode, one more for the
    // added page.
    const std::vector<std::string> rebuild = ModelQueries(c.tabRebuildQueries);
    expected.insert(expected.end(), rebuild.begin(), rebuild.end());
    const std::vector<std::string> pageInit = PageInitQueries(c.model);
    expected.insert(expected.end(), pageInit.begin(), pageInit.end());
    // Received is the ordered list of lines the simulated camera got, so any extra, missing or
    // reordered query fails here.
    EXPECT_EQ(harness.Received(), expected);

    // One step per row read, then 100 from the close.
    ASSERT_EQ(static_cast<std::size_t>(progress.count()), c.rows + 1);
    // The second-to-last signal carries the position reached by the last row read, the value the
    // case lists as lastPosition.
    EXPECT_EQ(progress.at(progress.count() - 2).at(0).toInt(), c.lastPosition);
    EXPECT_EQ(progress.last().at(0).toInt(), 100);
    // After the read the progress dialog is closed and the main dialog takes input again.
    EXPECT_FALSE(harness.Services().platform.Progress().IsOpen());
    EXPECT_TRUE(dialog.isEnabled());

    EXPECT_EQ(TabTitles(dialog), c.tabs);
    // The Utility menu is usable only in the factory control mode.
    EXPECT_EQ(dialog.UtilityMenu()->isEnabled(), c.controlMode == 1);
    EXPECT_TRUE(dialog.StartUp().LinkGood());
    // gtest builds the streamed message only when the expectation fails, so front() is reached
    // only when at least one box was shown.
    EXPECT_TRUE(harness.prompter.boxes.empty()) << harness.prompter.Texts().front();
}

// The name lambda gives each instantiation its readable suffix, as in
// Modes/Startup.ReadsEveryParameterAndFillsThePages/ColourUserMode.
INSTANTIATE_TEST_SUITE_P(
    Modes, Startup,
    ::testing::Values(StartupCase{"ColourUserMode",
                                  "TX-7340C-NRLX",
                                  0,
                                  147,
                                  83,
                                  5,
                                  {"User A", "User B", "User C", "User D"}},
                      StartupCase{"ColourFactoryMode",
                                  "TX-7340C-NRLX",
                                  1,
                                  168,
                                  71,
                                  6,
                                  {"User A", "User B", "User C", "User D", "Factory A"}},
                      StartupCase{"MonochromeUserMode",
                                  "TX-3860M-NRLX",
                                  0,
                                  148,
                                  83,
                                  5,
                                  {"User A", "User B", "User C", "User D"}}),
    [](const ::testing::TestParamInfo<StartupCase>& info) { return info.param.name; });

TEST(StartupWindows, TitleCompanionWindowsAndPageContents) {
    ToolHarness harness;
    // The default harness talks to a camera that reports "TX-7340C-NRLX", as the first log lines
    // below show. Start returns the dialog once start-up has finished.
    CCtrlToolDlg& dialog = harness.Start();

    // The title is fixed text, with two spaces before "Ver", followed by the program version
    // constant.
    EXPECT_EQ(dialog.windowTitle().toStdString(),
              std::string("TX-7340 Control Tool  Ver ") + tx::kProgramVersion);
    // The window icon is the picture of the installed SVG: a dark lens centre on a blue tile.
    const QImage icon = dialog.windowIcon().pixmap(48, 48).toImage();
    ASSERT_EQ(icon.width(), 48);
    EXPECT_EQ(icon.pixelColor(24, 24).name().toStdString(), "#102040");
    EXPECT_EQ(icon.pixelColor(24, 2).name().toStdString(), "#204a87");
    EXPECT_EQ(icon.pixelColor(0, 0).alpha(), 0);
    // After start-up only the communication dialog is shown. The terminal and every LUT editor
    // exist but stay hidden.
    ASSERT_NE(dialog.CommunicationDialog(), nullptr);
    EXPECT_TRUE(dialog.CommunicationDialog()->isVisible());
    EXPECT_EQ(dialog.CommunicationDialog()->windowTitle().toStdString(), "Communication");
    ASSERT_NE(dialog.TerminalDialog(), nullptr);
    EXPECT_FALSE(dialog.TerminalDialog()->isVisible());
    // There is one LUT editor for each colour index from 0 up to kLutEditorCount.
    for (int colour = 0; colour < CCtrlToolDlg::kLutEditorCount; ++colour) {
        ASSERT_NE(dialog.LutEditor(colour), nullptr);
        EXPECT_FALSE(dialog.LutEditor(colour)->isVisible());
    }
    ASSERT_NE(dialog.GetCommandWindow(), nullptr);
    EXPECT_TRUE(dialog.GetCommandWindow()->IsRunning());

    // Every strip shows the camera answered.
    EXPECT_EQ(tx::StatusStripBitmap(dialog.StatusStrip()), tx::kBitmapOnline);
    EXPECT_EQ(tx::StatusStripBitmap(dialog.CommunicationDialog()->StatusStrip()),
              tx::kBitmapOnline);
    EXPECT_EQ(tx::StatusStripBitmap(dialog.TerminalDialog()->StatusStrip()), tx::kBitmapOnline);

    // The traffic went to the terminal's log and the message list.
    const auto& log = dialog.TerminalDialog()->Log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "Tx: MD?");
    EXPECT_EQ(log[1], "Rx: MD=TX-7340C-NRLX");
    const auto& messages = dialog.CommunicationDialog()->Messages();
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[0], "MD?");
    EXPECT_EQ(messages[1], "MD=TX-7340C-NRLX");

    // Fields and lists of several pages show the camera's values.
    struct Field {
        int ctrlId;
        const char* mnemonic;
    };
    // Each field must show the camera's value as a plain decimal integer; the five fields span
    // four of the user pages.
    for (const Field& f :
         {Field{tx::userA::kExposureTime, "PE"}, Field{tx::userA::kAnalogGain, "FGA"},
          Field{tx::userC::kPulseRepeat, "PGRPT0"}, Field{tx::userD::kSetStart, "SQSS"},
          Field{tx::userB::kAlcSpeed, "ALCS"}}) {
        auto* edit = harness.Control<QLineEdit>(f.ctrlId);
        ASSERT_NE(edit, nullptr) << f.ctrlId;
        const std::optional<std::int32_t> value = harness.CameraValue(f.mnemonic);
        // This stops before *value is dereferenced when the camera holds no such mnemonic.
        ASSERT_TRUE(value.has_value()) << f.mnemonic;
        EXPECT_EQ(edit->text().toStdString(), std::to_string(*value)) << f.mnemonic;
    }
    auto* activation = harness.Control<QComboBox>(tx::userA::kTriggerActivation);
    ASSERT_NE(activation, nullptr);
    // The trigger activation list's index must equal the camera's "TA" value. A missing value
    // becomes -1, the index of a list with nothing selected.
    EXPECT_EQ(activation->currentIndex(), harness.CameraValue("TA").value_or(-1));
}

// The main window is there at once: the start-up read runs under it, its progress dialog over
// it, and the window answers meanwhile.
TEST(StartupWindows, TheMainWindowIsShownWithTheReadsProgressOverIt) {
    ToolHarness harness;
    CCtrlToolDlg& dialog = harness.Prepare();
    tx::CProgressBarDialog& progress = harness.Services().platform.Progress();
    bool seenDuringRead = false;
    bool progressOverTheWindow = false;
    // The 5 ms timer can fire only while Start runs the event loop, so a flag that ends up set
    // shows the window stayed responsive during the read.
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // The timer samples only while the progress window exists, is open and is visible, which
        // is while the read is in progress.
        if (progress.IsOpen() && progress.Window() != nullptr && progress.Window()->isVisible()) {
            // Both flags latch: once seen true in any tick, they stay true.
            seenDuringRead = seenDuringRead || dialog.isVisible();
            progressOverTheWindow =
                progressOverTheWindow || progress.Window()->parentWidget() == &dialog;
        }
    });
    watch.start();
    harness.Start();
    watch.stop();
    EXPECT_TRUE(seenDuringRead);
    EXPECT_TRUE(progressOverTheWindow);
}

TEST(StartupWindows, MonochromeCameraLayout) {
    HarnessOptions options;
    // This monochrome model shares the colour model's number, so the layout differences come from
    // the colour letter alone.
    options.model = "TX-7340M-NRLX";
    ToolHarness harness(options);
    harness.Start();

    // Colour-only controls on four pages must exist but be hidden. The ASSERT comes first, so
    // isHidden is never called on a missing widget.
    for (int hidden : {tx::userA::kWhiteBalanceAuto, tx::userA::kDigitalRed,
                       tx::userA::kBlackLevelRed, tx::userB::kLutRIndex, tx::userB::kAwbAreaFirst,
                       tx::userB::kAwbSpeed, tx::userD::kGainRed, tx::factoryA::kGainDigitalRed}) {
        ASSERT_NE(harness.Widget(hidden), nullptr) << hidden;
        EXPECT_TRUE(harness.Widget(hidden)->isHidden()) << hidden;
    }
    // The binning controls and the G LUT index stay visible; the G LUT channel is relabelled "Y"
    // below.
    for (int shown : {tx::userA::kBinningH, tx::userA::kBinningV, tx::userA::kBinningGain,
                      tx::userD::kHBinning, tx::userD::kVBinning, tx::userB::kLutGIndex}) {
        ASSERT_NE(harness.Widget(shown), nullptr) << shown;
        EXPECT_FALSE(harness.Widget(shown)->isHidden()) << shown;
    }
    auto* label = harness.Control<QLabel>(tx::userB::kLutGLabel);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().toStdString(), "Y");
    auto* patterns = harness.Control<QComboBox>(tx::userA::kTestImage);
    ASSERT_NE(patterns, nullptr);
    // A monochrome camera offers 4 test patterns against 7 on colour, and its shading list lacks
    // "Color Shading".
    EXPECT_EQ(patterns->count(), 4);
    auto* shading = harness.Control<QComboBox>(tx::userB::kShadingMode);
    ASSERT_NE(shading, nullptr);
    EXPECT_EQ(shading->findText(QStringLiteral("Color Shading")), -1);
    auto* models = harness.Control<QComboBox>(tx::factoryA::kModelList);
    ASSERT_NE(models, nullptr);
    // The factory model list always has four entries, and the camera's model is the current one.
    ASSERT_EQ(models->count(), 4);
    EXPECT_EQ(models->currentText().toStdString(), "TX-7340M-NRLX");
}

TEST(StartupWindows, ColourCameraLayout) {
    ToolHarness harness;
    harness.Start();
    for (int shown : {tx::userA::kWhiteBalanceAuto, tx::userA::kDigitalRed,
                      tx::userA::kBlackLevelRed, tx::userB::kLutRIndex, tx::userB::kAwbAreaFirst,
                      tx::userB::kAwbSpeed, tx::userD::kGainRed, tx::factoryA::kGainDigitalRed}) {
        EXPECT_FALSE(harness.Widget(shown)->isHidden()) << shown;
    }
    for (int hidden : {tx::userA::kBinningH, tx::userA::kBinningV, tx::userA::kBinningGain,
                       tx::userD::kHBinning, tx::userD::kVBinning}) {
        EXPECT_TRUE(harness.Widget(hidden)->isHidden()) << hidden;
    }
    auto* patterns = harness.Control<QComboBox>(tx::userA::kTestImage);
    // On the colour model the extra patterns include colour bars at indexes 4 and 6, and "Color
    // Shading" is the second shading entry.
    ASSERT_EQ(patterns->count(), 7);
    EXPECT_EQ(patterns->itemText(4).toStdString(), "Horizontal Colorbar");
    EXPECT_EQ(patterns->itemText(6).toStdString(), "Moving Colorbar");
    auto* shading = harness.Control<QComboBox>(tx::userB::kShadingMode);
    EXPECT_EQ(shading->itemText(1).toStdString(), "Color Shading");
    auto* models = harness.Control<QComboBox>(tx::factoryA::kModelList);
    EXPECT_EQ(models->currentText().toStdString(), "TX-7340C-NRLX");
}

TEST(StartupWithoutCamera, OneModelQueryTimesOutAndThePagesStayEmpty) {
    HarnessOptions options;
    // The simulated camera stays silent, so the first query gets no answer.
    options.cameraAnswers = false;
    options.fakeClock = true;
    ToolHarness harness(options);
    CCtrlToolDlg& dialog = harness.Prepare();
    QSignalSpy progress(&harness.Services().platform.Progress(),
                        &tx::CProgressBarDialog::positionSet);
    harness.Start();

    // This waits until the camera side has got one line before checking that exactly one, the
    // model query, was sent and nothing after it.
    harness.WaitForReceived(1);
    EXPECT_EQ(harness.Received(), std::vector<std::string>{"MD?"});
    // The tool's own record of what it sent agrees.
    EXPECT_EQ(dialog.TerminalDialog()->Log(), std::vector<std::string>{"Tx: MD?"});
    // No progress step is emitted, so the full read never started.
    EXPECT_EQ(progress.count(), 0);
    EXPECT_FALSE(dialog.StartUp().LinkGood());
    EXPECT_TRUE(harness.prompter.boxes.empty());

    // Empty fields and lists left at index -1 show that no page was filled with values.
    EXPECT_TRUE(harness.Control<QLineEdit>(tx::userA::kExposureTime)->text().isEmpty());
    EXPECT_TRUE(harness.Control<QLineEdit>(tx::userC::kPulseRepeat)->text().isEmpty());
    EXPECT_EQ(harness.Control<QComboBox>(tx::userA::kTriggerSource)->currentIndex(), -1);
    EXPECT_EQ(harness.Control<QComboBox>(tx::userC::kTtlSource)->currentIndex(), -1);
    // The communication dialog is still shown, with the link reported offline, and the four user
    // pages are kept.
    EXPECT_TRUE(dialog.CommunicationDialog()->isVisible());
    EXPECT_EQ(tx::StatusStripBitmap(dialog.StatusStrip()), tx::kBitmapOffline);
    EXPECT_EQ(dialog.TabControl()->count(), 4);
}

TEST(StartupWithoutCamera, ALinkThatCannotBeOpenedSaysSoAndReadsNothing) {
    HarnessOptions options;
    // A device path that does not exist makes opening the link fail before anything is sent.
    options.device = "/nonexistent/tty-of-no-camera";
    options.fakeClock = true;
    ToolHarness harness(options);
    CCtrlToolDlg& dialog = harness.Start();

    const std::vector<std::string> texts = harness.prompter.Texts();
    ASSERT_FALSE(texts.empty());
    // The first line as ever, then what a user can do about it.
    EXPECT_EQ(texts.back(),
              "Failed to initialize!\n\nCOM1 (/nonexistent/tty-of-no-camera): "
              "there is no such device.\nChoose the device of COM1 with "
              "\"Ports\u2026\".");
    EXPECT_EQ(harness.prompter.boxes.back().caption, "TX-7340 Control Tool");
    EXPECT_EQ(harness.prompter.boxes.back().icon, tx::MsgIcon::Exclamation);
    // Nothing reached the camera side and the link stays bad, yet the four user tabs are still
    // built.
    EXPECT_TRUE(harness.Received().empty());
    EXPECT_FALSE(dialog.StartUp().LinkGood());
    EXPECT_EQ(dialog.TabControl()->count(), 4);
}

}  // namespace
