// The communication dialog against simulated cameras on pseudo-terminals mapped to COM names:
// the port search, the port list, storing and loading the flash areas, the message list, the
// COM port editor and what a port that cannot be opened says.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <cerrno>
#include <fstream>
#include <map>
#include <sstream>

#include "ToolHarness.h"
#include "app/qt/CCtrlToolDlg.h"
#include "app/qt/StartUpSequence.h"
#include "dialogs/CCommunicationDialog.h"
#include "dialogs/CPortMappingDialog.h"
#include "engine/PtyServer.h"
#include "link/qt/SerialDevices.h"
#include "resources/CommunicationControls.h"
#include "resources/qt/TemplateBuilder.h"
#include "settings/qt/QtSettingsStore.h"
#include "support/ChildProcess.h"
#include "support/Numbered.h"
#include "ui/qt/CProgressBarDialog.h"
#include "ui/qt/LineListModel.h"
#include "ui/qt/StatusStrip.h"
#include "ui/qt/ToolServices.h"

namespace {

using tx::CCommunicationDialog;
using tx::CCtrlToolDlg;
using txtest::HarnessOptions;
using txtest::ToolHarness;
using Lines = std::vector<std::string>;

// The failed-search box starts with this text, and ASearchRefusedEverywhereSaysWhy puts each
// port's reason after it, following a blank line.
constexpr const char* kNoAnswer =
    "No answer from Camera! (Timeout error)\nCheck power on Camera or serial cable connection.";

// Reads the whole file as it is on disk, with no line-ending changes, so the message dump compares
// byte for byte; it is also used to poll a simulator log while that log is still growing.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// A camera on its own pseudo-terminal that takes every line and never answers.
struct SilentCamera {
    // The fault is set right after the server is built, so the port takes each line into its log
    // but never replies; txtest::ReceivedLines later reads that log back.
    explicit SilentCamera(const std::string& logPath) : log(logPath), server(Options(logPath)) {
        txsim::Faults faults;
        faults.noAnswer = true;
        server.Port().SetFaults(faults);
    }
    // Static, so the member initialiser list can build the server's options from the path before
    // the server exists.
    static txsim::PortOptions Options(const std::string& logPath) {
        txsim::PortOptions options;
        options.logPath = logPath;
        return options;
    }
    std::string log;
    txsim::PtyServer server;
};

// Serial devices as the test says they are.
class FakeProbe final : public tx::SerialDeviceProbe {
  public:
    // Returns a copy of whatever the test put in devices, so the port editor sees exactly that
    // list.
    std::vector<tx::SerialDeviceInfo> List() override { return devices; }
    // A path missing from errors gives 0, which means no error; the tests store errno codes such
    // as EACCES for the paths that must fail.
    int AccessError(const std::string& path) override {
        auto it = errors.find(path);
        return it != errors.end() ? it->second : 0;
    }
    // The path is ignored, so every device reports the same group; the remedy text is checked for
    // this name.
    std::string GroupOf(const std::string&) override { return group; }

    std::vector<tx::SerialDeviceInfo> devices;
    std::map<std::string, int> errors;
    // APortWithoutPermissionNamesTheRemedy expects this default, and the start-up test replaces it
    // with "uucp".
    std::string group = "dialout";
};

class Communication : public ::testing::Test {
  protected:
    // Only valid once harness_ exists and Start or Prepare has built the main dialog and its
    // communication dialog.
    CCommunicationDialog& Dialog() { return *harness_->Dialog().CommunicationDialog(); }

    // The button is found by the object name derived from the control id and must exist and be
    // enabled; a failed ASSERT here ends only this helper, but the failure still counts against
    // the test.
    void Click(int id) {
        auto* button = Dialog().findChild<QPushButton*>(tx::ControlObjectName(id));
        ASSERT_NE(button, nullptr) << id;
        ASSERT_TRUE(button->isEnabled()) << id;
        button->click();
    }

    // Chooses `position` in the list as a user does.
    static void Choose(QComboBox* list, int position) {
        // setCurrentIndex alone does not emit activated, which Qt emits only for user interaction,
        // so it is emitted by hand to reach the dialog's handling of a user's choice.
        list->setCurrentIndex(position);
        emit list->activated(position);
    }

    // The dialog takes ownership of the probe, and the returned reference stays usable while the
    // dialog keeps it. Start-up uses whatever probe is installed at that time, so tests install
    // this one before or after Start depending on what they check.
    FakeProbe& InstallFakeProbe() {
        auto probe = std::make_unique<FakeProbe>();
        FakeProbe& fake = *probe;
        Dialog().SetDeviceProbe(std::move(probe));
        return fake;
    }

    // Each test creates its own harness. Tests that need a second one reset the first before
    // building the next, so two harnesses never exist together.
    std::unique_ptr<ToolHarness> harness_;
};

// COM1 and COM2 are silent simulators and COM3 is the harness camera. Each silent port must
// receive exactly one "MD?", so the search probes each port once and moves on.
TEST_F(Communication, AutoTriesCom1AndCom2AndSelectsTheCameraOnCom3) {
    harness_ = std::make_unique<ToolHarness>();
    const std::string dir = harness_->settingsDir.toStdString();
    SilentCamera com1(dir + "/com1.log");
    SilentCamera com2(dir + "/com2.log");
    tx::QtSettingsStore& store = harness_->Store();
    store.Write("SerialDevices/COM1", com1.server.SlavePath());
    store.Write("SerialDevices/COM2", com2.server.SlavePath());
    store.Write("SerialDevices/COM3", harness_->Camera().SlavePath());
    // The saved index is zero-based, so "2" selects COM3, the third entry in the list.
    store.Write("Com Port No", "2");
    CCtrlToolDlg& main = harness_->Start();
    EXPECT_EQ(Dialog().PortList()->currentIndex(), 2);
    // From here on, only what the harness camera receives during the search is counted, not the
    // start-up read. The two flags are cleared so the search has to set them again.
    harness_->Mark();
    main.StartUp().SetLinkGood(false);
    main.StartUp().SetPortSearchSucceeded(false);

    Click(tx::communication::kAuto);

    EXPECT_EQ(txtest::ReceivedLines(com1.log), Lines{"MD?"});
    EXPECT_EQ(txtest::ReceivedLines(com2.log), Lines{"MD?"});
    const Lines third = harness_->ReceivedSinceMark();
    ASSERT_FALSE(third.empty());
    EXPECT_EQ(third.front(), "MD?");
    // Then the whole read, as after any connection.
    const Lines fullRead = txtest::ExpectedFullRead("TX-7340C-NRLX", false);
    // std::search finds the full read as one unbroken run anywhere in the received lines, so other
    // lines may come before or after it.
    EXPECT_NE(std::search(third.begin(), third.end(), fullRead.begin(), fullRead.end()),
              third.end());
    EXPECT_EQ(Dialog().PortList()->currentIndex(), 2);
    EXPECT_EQ(harness_->Services().core.link.GetPortIndex(), 2);
    EXPECT_TRUE(main.StartUp().LinkGood());
    EXPECT_TRUE(main.StartUp().PortSearchSucceeded());
    EXPECT_EQ(Dialog().LineStatusText()->text(), QStringLiteral("Online"));
    EXPECT_EQ(Dialog().LineStatusIcon()->property("iconId").toInt(), 503);
    EXPECT_TRUE(harness_->prompter.boxes.empty());
    EXPECT_TRUE(main.isEnabled());
}

// 20 is past the 16 entries, and the tool falls back to entry 0, COM1. Each entry shows the COM
// name, an em dash and the device. COM16 has no mapping and shows /dev/ttyS15, the
// COMn-to-ttyS(n-1) default.
TEST_F(Communication, ASavedPortIndexOf20OpensAndSelectsCom1) {
    harness_ = std::make_unique<ToolHarness>();
    harness_->Store().Write("Com Port No", "20");
    CCtrlToolDlg& main = harness_->Start();

    QComboBox* ports = Dialog().PortList();
    ASSERT_EQ(ports->count(), 16);
    EXPECT_EQ(ports->currentIndex(), 0);
    EXPECT_EQ(ports->itemText(0).toStdString(), "COM1 \u2014 " + harness_->Camera().SlavePath());
    EXPECT_EQ(ports->itemText(15).toStdString(), "COM16 \u2014 /dev/ttyS15");
    EXPECT_EQ(harness_->Services().core.link.GetPortIndex(), 0);
    EXPECT_TRUE(main.StartUp().LinkGood());
    EXPECT_EQ(harness_->Received().front(), "MD?");
}

// In user mode the list opens on area 1, and area 0 disables Store. Area 2 sends "SA=2". In
// factory mode area 0 is allowed: it sends "SA00=0", shows one information box and leaves the
// progress dialog closed.
TEST_F(Communication, StoreIntoTheFactoryAreaOnlyInFactoryMode) {
    harness_ = std::make_unique<ToolHarness>();
    harness_->Start();
    QComboBox* areas = Dialog().FlashAreaList();
    EXPECT_EQ(areas->currentIndex(), 1);
    EXPECT_TRUE(Dialog().StoreButton()->isEnabled());
    areas->setCurrentIndex(0);
    EXPECT_FALSE(Dialog().StoreButton()->isEnabled());
    areas->setCurrentIndex(2);
    harness_->Mark();
    Click(tx::communication::kStore);
    EXPECT_EQ(harness_->ReceivedSinceMark(), Lines{"SA=2"});

    HarnessOptions factory;
    factory.controlMode = 1;
    // The old harness is destroyed first, so two tools and camera servers never run at once.
    harness_.reset();
    harness_ = std::make_unique<ToolHarness>(factory);
    harness_->Start();
    Dialog().FlashAreaList()->setCurrentIndex(0);
    harness_->Mark();
    Click(tx::communication::kStore);
    EXPECT_EQ(harness_->ReceivedSinceMark(), Lines{"SA00=0"});
    ASSERT_EQ(harness_->prompter.boxes.size(), 1u);
    EXPECT_EQ(harness_->prompter.boxes[0].text, "Completed to store current setting data!");
    EXPECT_EQ(harness_->prompter.boxes[0].icon, tx::MsgIcon::Information);
    EXPECT_FALSE(harness_->Services().platform.Progress().IsOpen());
}

// Loading area 3 sends "LD=3", then identifies the camera with "MD?", then repeats the whole read,
// so every page shows the loaded values.
TEST_F(Communication, LoadReadsEverythingAgain) {
    harness_ = std::make_unique<ToolHarness>();
    harness_->Start();
    Dialog().FlashAreaList()->setCurrentIndex(3);
    harness_->Mark();
    Click(tx::communication::kLoad);
    Lines expected = {"LD=3", "MD?"};
    const Lines fullRead = txtest::ExpectedFullRead("TX-7340C-NRLX", false);
    expected.insert(expected.end(), fullRead.begin(), fullRead.end());
    EXPECT_EQ(harness_->ReceivedSinceMark(), expected);
}

// The list is both hidden and disabled in user mode. After the control mode changes,
// RefreshFactoryControls is called and the test checks that both states follow.
TEST_F(Communication, BaudRateOnlyInFactoryMode) {
    harness_ = std::make_unique<ToolHarness>();
    harness_->Start();
    EXPECT_TRUE(Dialog().BaudRateList()->isHidden());
    EXPECT_FALSE(Dialog().BaudRateList()->isEnabled());
    EXPECT_EQ(Dialog().BaudRateList()->currentIndex(), 4);  // 115200

    harness_->Services().core.SetControlMode(1);
    Dialog().RefreshFactoryControls();
    EXPECT_FALSE(Dialog().BaudRateList()->isHidden());
    EXPECT_TRUE(Dialog().BaudRateList()->isEnabled());
}

// Of 5000 messages the newest 4096 stay, with the newest first: row 0 holds m4999 and row 4095
// holds m(5000-4096) = m904. The file is written oldest first, m904 through m4999, one per line.
TEST_F(Communication, TheMessageListKeepsTheNewest4096AndIsWrittenOldestFirst) {
    harness_ = std::make_unique<ToolHarness>();
    harness_->Start();
    // Cleared first, so start-up messages do not count toward the 4096.
    Click(tx::communication::kClearMessages);
    for (int i = 0; i < 5000; ++i) {
        Dialog().AddMessage(txtest::Numbered("m", i));
    }
    const tx::LineListModel& messages = Dialog().MessageModel();
    ASSERT_EQ(messages.Count(), 4096u);
    EXPECT_EQ(messages.Line(0), "m4999");
    EXPECT_EQ(messages.Line(4095), "m904");
    EXPECT_EQ(Dialog().MessageView()->model(), &messages);

    const std::string path = harness_->settingsDir.toStdString() + "/messages.txt";
    // The save prompt returns this path instead of asking anyone.
    harness_->prompter.files = {path};
    Click(tx::communication::kWriteMessages);
    std::string expected;
    for (int i = 904; i < 5000; ++i) {
        expected += txtest::Numbered("m", i) + "\n";
    }
    EXPECT_EQ(Slurp(path), expected);
    // After writing, the completion note becomes the newest message, at row 0.
    EXPECT_EQ(messages.Line(0), "Writing file has been done!");
    ASSERT_EQ(harness_->prompter.fileRequests.size(), 1u);
    EXPECT_EQ(harness_->prompter.fileRequests[0].filter, "txt file (*.txt)");
    EXPECT_EQ(harness_->prompter.fileRequests[0].defaultSuffix, "txt");
}

TEST_F(Communication, APortWithoutPermissionNamesTheRemedy) {
    HarnessOptions options;
    options.fakeClock = true;
    options.cameraAnswers = false;
    harness_ = std::make_unique<ToolHarness>(options);
    const std::string device = harness_->settingsDir.toStdString() + "/ttyUSB7";
    harness_->Store().Write("SerialDevices/COM2", device);
    harness_->Start();
    // The device path does not exist. The fake probe is installed after Start so start-up is
    // unaffected, and it then reports EACCES when COM2 is chosen.
    FakeProbe& probe = InstallFakeProbe();
    probe.errors[device] = EACCES;

    Choose(Dialog().PortList(), 1);

    ASSERT_FALSE(harness_->prompter.boxes.empty());
    const std::string& text = harness_->prompter.boxes[0].text;
    // rfind with position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind("Failed to Com Port!\n\n", 0), 0u) << text;
    EXPECT_NE(text.find("COM2 (" + device + "): permission denied"), std::string::npos) << text;
    EXPECT_NE(text.find("group \"dialout\""), std::string::npos) << text;
    EXPECT_EQ(harness_->prompter.boxes[0].icon, tx::MsgIcon::Exclamation);
}

// At start-up the same words follow the first line of the failure.
TEST_F(Communication, APortRefusedAtStartUpNamesTheRemedy) {
    HarnessOptions options;
    options.fakeClock = true;
    options.cameraAnswers = false;
    harness_ = std::make_unique<ToolHarness>(options);
    const std::string device = harness_->settingsDir.toStdString() + "/ttyUSB7";
    harness_->Store().Write("SerialDevices/COM1", device);
    // Prepare builds the tool without starting it, so the fake probe is already in place when
    // Start first opens COM1.
    harness_->Prepare();
    FakeProbe& probe = InstallFakeProbe();
    probe.errors[device] = EACCES;
    probe.group = "uucp";

    harness_->Start();

    ASSERT_FALSE(harness_->prompter.boxes.empty());
    const std::string& text = harness_->prompter.boxes[0].text;
    // At start-up the failure's first line is "Failed to initialize!", and the port's reason
    // follows directly after the blank line. The remedy names the group the probe reports, here
    // "uucp".
    EXPECT_EQ(text.rfind("Failed to initialize!\n\nCOM1 (" + device + "): permission denied", 0),
              0u)
        << text;
    EXPECT_NE(text.find("group \"uucp\""), std::string::npos) << text;
    EXPECT_NE(text.find("sudo usermod -aG uucp $USER"), std::string::npos) << text;
}

TEST_F(Communication, APortHeldByAnotherProgramSaysWhose) {
    HarnessOptions options;
    options.fakeClock = true;
    options.cameraAnswers = false;
    harness_ = std::make_unique<ToolHarness>(options);
    const std::string dir = harness_->settingsDir.toStdString();
    SilentCamera other(dir + "/other.log");
    const std::string device = other.server.SlavePath();
    harness_->Store().Write("SerialDevices/COM2", device);
    harness_->Start();
    // tx-camctl holds COM2 while it waits for an answer that does not come.
    txtest::ChildProcess holder("exec env XDG_CONFIG_HOME='" + dir +
                                "' " TX_BIN_DIR "/tx-camctl --device " + device +
                                " --timeout 30000 query PE >/dev/null 2>&1");
    // The holder has the port open once its "PE?" shows up in the silent camera's log. Earlier
    // boxes are cleared so only the box from the choice is checked.
    ASSERT_TRUE(ToolHarness::ProcessEventsUntil(
        [&] { return Slurp(other.log).find("RX PE?") != std::string::npos; }, 5000));
    harness_->prompter.boxes.clear();

    Choose(Dialog().PortList(), 1);

    ASSERT_FALSE(harness_->prompter.boxes.empty());
    EXPECT_EQ(harness_->prompter.boxes[0].text, "Failed to Com Port!\n\nCOM2 (" + device +
                                                    ") is in use by tx-camctl, process " +
                                                    std::to_string(holder.Pid()));
    holder.Stop();
}

// All 16 COM names map to missing paths that the probe refuses with EACCES. One "Communication
// Error" box follows kNoAnswer with the ports in order, comma separated, and a permission reason.
// The link is left on index 15, the last port tried, and the tool shows offline.
TEST_F(Communication, ASearchRefusedEverywhereSaysWhy) {
    HarnessOptions options;
    options.fakeClock = true;
    options.cameraAnswers = false;
    harness_ = std::make_unique<ToolHarness>(options);
    harness_->Start();
    FakeProbe& probe = InstallFakeProbe();
    const std::string dir = harness_->settingsDir.toStdString();
    for (int n = 1; n <= 16; ++n) {
        const std::string device = dir + "/ttyS" + std::to_string(n - 1);
        harness_->Store().Write("SerialDevices/COM" + std::to_string(n), device);
        probe.errors[device] = EACCES;
    }
    harness_->prompter.boxes.clear();

    Click(tx::communication::kAuto);

    ASSERT_EQ(harness_->prompter.boxes.size(), 1u);
    const std::string& text = harness_->prompter.boxes[0].text;
    EXPECT_EQ(text.rfind(std::string(kNoAnswer) + "\n\nCOM1 (" + dir + "/ttyS0), COM2", 0), 0u)
        << text;
    EXPECT_NE(text.find("COM16 (" + dir + "/ttyS15): permission denied"), std::string::npos);
    EXPECT_NE(text.find("these devices"), std::string::npos);
    EXPECT_EQ(harness_->prompter.boxes[0].caption, "Communication Error");
    EXPECT_EQ(harness_->Services().core.link.GetPortIndex(), 15);
    EXPECT_EQ(tx::StatusStripBitmap(Dialog().StatusStrip()), tx::kBitmapOffline);
    EXPECT_EQ(Dialog().LineStatusText()->text(), QStringLiteral("Offline"));
}

TEST_F(Communication, ThePortEditorListsTheDevicesAndSavesTheMapping) {
    harness_ = std::make_unique<ToolHarness>();
    harness_->Start();
    FakeProbe& probe = InstallFakeProbe();
    const std::string pty = harness_->Camera().SlavePath();
    // One device, found at the camera's pty and also known by a by-id link, with three more
    // descriptive fields for the table.
    probe.devices = {{pty, "/dev/serial/by-id/usb-Sim_Camera_SIM0001-if00-port0",
                      "Simulated camera", "Quorvel", "SIM0001"}};
    const std::string chosen = "/dev/serial/by-id/usb-Sim_Camera_SIM0001-if00-port0";

    QStringList offered;
    QStringList row;
    // Click blocks while the editor runs modally, so a zero-delay timer runs this inside the
    // editor's loop. A failed ASSERT here leaves only the lambda.
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<tx::CPortMappingDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        QComboBox* com2 = editor->DeviceField(1);
        for (int i = 0; i < com2->count(); ++i) {
            offered << com2->itemText(i);
        }
        QTreeWidgetItem* item = editor->DeviceTable()->topLevelItem(0);
        for (int c = 0; c < 5; ++c) {
            row << item->text(c);
        }
        EXPECT_EQ(editor->DeviceField(0)->currentText().toStdString(), pty);
        com2->setCurrentText(QString::fromStdString(chosen));
        editor->accept();
    });
    Click(tx::communication::kPorts);

    // COM2's field offers the by-id link before the raw pty. The table row holds all five fields
    // in order.
    EXPECT_EQ(offered, (QStringList{QString::fromStdString(chosen), QString::fromStdString(pty)}));
    EXPECT_EQ(row, (QStringList{QString::fromStdString(pty), QString::fromStdString(chosen),
                                "Simulated camera", "Quorvel", "SIM0001"}));
    // Accepting writes the choice to the store and the live settings and renames the list entry.
    // The current selection stays on COM1.
    EXPECT_EQ(harness_->Store().Read("SerialDevices/COM2"), chosen);
    EXPECT_EQ(harness_->Services().core.settings.SerialDevicePath("COM2"), chosen);
    EXPECT_EQ(Dialog().PortList()->itemText(1).toStdString(), "COM2 \u2014 " + chosen);
    EXPECT_EQ(Dialog().PortList()->currentIndex(), 0);
    EXPECT_TRUE(harness_->prompter.boxes.empty());
}

TEST_F(Communication, AfterAnUncleanEndTheNextAttemptGoesToTheComPort) {
    // A saved mode of 3 is kept only after a clean shutdown ("1"); after an unclean one the link
    // falls back to the COM port. Prepare is enough, since the mode is settled before Start.
    for (const bool clean : {false, true}) {
        harness_.reset();
        harness_ = std::make_unique<ToolHarness>();
        harness_->Store().Write("Communication Mode", "3");
        harness_->Store().Write("Previous Application Shutdown Status", clean ? "1" : "0");
        harness_->Prepare();
        EXPECT_EQ(harness_->Services().core.link.GetMode(),
                  clean ? tx::ModeCameraLinkV11 : tx::ModeComPort)
            << clean;
    }
}

// Both buttons must be enabled for Click to pass, and clicking them sends nothing to the camera.
TEST_F(Communication, TheFileButtonsAreTheMainDialogsSettingsFileFlows) {
    harness_ = std::make_unique<ToolHarness>();
    harness_->Start();
    harness_->Mark();
    // Until the settings-file flows exist they do nothing; the buttons reach them all the same.
    Click(tx::communication::kWriteSettings);
    Click(tx::communication::kReadSettings);
    EXPECT_TRUE(harness_->ReceivedSinceMark().empty());
}

}  // namespace
