// tx-camctl as a production line's scripts use it, against simulated cameras: verify against a
// golden file, the JSON documents (read back with a JSON parser), the parameter list, several
// names in one call, the flash areas, the ports, and the conventions of its errors.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

#include "engine/CameraEngine.h"
#include "engine/PtyServer.h"
#include "model/ParamDatabase.h"
#include "protocol/Command.h"
#include "support/CamCtlRun.h"
#include "support/ChildProcess.h"
#include "support/ScriptedPlatform.h"
#include "support/TempDir.h"
#include "support/WaitUntil.h"

namespace {

namespace fs = std::filesystem;
using txtest::Lines;
using txtest::RunCamCtl;
using Strings = std::vector<std::string>;

// A document tx-camctl wrote, as a JSON parser reads it; fails the test when it is not one
// document.
QJsonObject Parsed(const std::string& out) {
    // Zero-initialised so that a successful parse leaves error.error at NoError; fromJson fills it
    // in only when parsing fails.
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(out), &error);
    // These checks use EXPECT rather than ASSERT, so a bad document still returns (as an empty
    // object when it is not one). Lookups on it then fail on missing keys instead of aborting
    // inside the helper.
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n"
                                                     << out;
    EXPECT_TRUE(document.isObject()) << out;
    // Exactly one newline: the whole document must sit on a single line. This rejects both a
    // pretty-printed document and two documents written one after the other.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << "one line";
    return document.object();
}

// QJsonValue::toString gives an empty string for any value that is not a string, so a number or a
// missing key makes the comparison fail instead of throwing.
std::string S(const QJsonValue& value) {
    return value.toString().toStdString();
}

// Each test gets its own temporary directory, and each camera writes its own traffic log in it.
// Several cameras in one test therefore keep separate logs, and LastLog and ReceivedSince read
// only the newest.
class CamCtlLine : public ::testing::Test {
  protected:
    std::unique_ptr<txsim::PtyServer> Camera(const std::string& model) {
        txsim::PortOptions options;
        options.model = model;
        // Pre-increment numbers the first camera 1. LastLog reads the same counter without
        // changing it, so it names the log of the camera created most recently.
        options.logPath = dir.File("camera" + std::to_string(++cameras_) + ".log");
        return std::make_unique<txsim::PtyServer>(options);
    }
    std::string LastLog() const { return dir.File("camera" + std::to_string(cameras_) + ".log"); }
    // What the last camera received since the last call.
    Strings ReceivedSince() {
        const Strings all = txtest::Received(LastLog());
        // seen_ is not reset when a new camera starts a fresh log, so it is clamped to keep the
        // start iterator in range. Example: seen_ 5 and a new log of 2 lines give an empty result,
        // and seen_ becomes 2.
        Strings since(all.begin() + static_cast<long>(std::min(seen_, all.size())), all.end());
        seen_ = all.size();
        return since;
    }
    // The trailing space lets a caller append the command directly after the device.
    static std::string On(const txsim::PtyServer& camera) {
        return "--device " + camera.SlavePath() + " ";
    }

    txtest::TempDir dir;

  private:
    // cameras_ counts the cameras created so far; seen_ counts the log lines ReceivedSince has
    // already returned.
    int cameras_ = 0;
    std::size_t seen_ = 0;
};

// ---- verify ----

TEST_F(CamCtlLine, VerifyComparesAsTheFileWouldBeApplied) {
    auto camera = Camera("TX-7340C-NRLX");
    camera->Port().WithEngine([](txsim::CameraEngine& e) {
        e.SetValue("BL", 21);
        e.SetValue("PGRF", 1234);
    });
    // The factory save holds factory rows as well; the user save does not. Both files describe the
    // same camera state, BL 21 and PGRF 1234.
    ASSERT_EQ(RunCamCtl(On(*camera) + "save-all --factory '" + dir.File("golden.cam") + "'").status,
              0);
    ASSERT_EQ(RunCamCtl(On(*camera) + "save-all '" + dir.File("user.cam") + "'").status, 0);
    // Discards the traffic of the two saves, so the next check sees only what verify sends.
    ReceivedSince();

    // Equal: nothing on standard output; the camera is only asked.
    auto equal = RunCamCtl(On(*camera) + "verify '" + dir.File("user.cam") + "'");
    EXPECT_EQ(equal.status, 0) << equal.err;
    EXPECT_EQ(equal.out, "");
    // Every line ends in '?', so verify sent queries only and changed nothing on the camera.
    for (const std::string& line : ReceivedSince()) {
        EXPECT_EQ(line.back(), '?') << line;
    }

    // One difference, with what the window tool calls it and its page.
    camera->Port().WithEngine([](txsim::CameraEngine& e) { e.SetValue("BL", 5); });
    auto one = RunCamCtl(On(*camera) + "verify '" + dir.File("user.cam") + "'");
    // Status 1 means at least one difference. Each difference is one stdout line giving the file
    // value, the camera value, then the label and page in parentheses.
    EXPECT_EQ(one.status, 1);
    EXPECT_EQ(one.out, "BL: file 21, camera 5  (All, User A)\n");
    // The port's path is named on standard error as well.
    EXPECT_NE(one.err.find(camera->SlavePath() + ": "), std::string::npos) << one.err;

    // A factory file in user mode: its factory rows are skipped as applying it skips them (its
    // model line names this camera's model), so only BL differs; in factory mode they count.
    auto factoryFile = RunCamCtl(On(*camera) + "verify '" + dir.File("golden.cam") + "'");
    EXPECT_EQ(factoryFile.status, 1);
    EXPECT_EQ(factoryFile.out, one.out);
    // BL goes back to 21 and only the factory row PGRF now differs. The user-mode check below must
    // then report equal, and the factory-mode check must report PGRF alone.
    camera->Port().WithEngine([](txsim::CameraEngine& e) {
        e.SetValue("BL", 21);
        e.SetValue("PGRF", 99);
    });
    EXPECT_EQ(RunCamCtl(On(*camera) + "verify '" + dir.File("golden.cam") + "'").status, 0);
    auto factory = RunCamCtl(On(*camera) + "verify --factory '" + dir.File("golden.cam") + "'");
    EXPECT_EQ(factory.status, 1);
    EXPECT_EQ(factory.out, "PGRF: file 1234, camera 99  (Factory Gain Digital Red, Factory A)\n");

    // A file from another model: its model line differs, and the lines the camera's model has
    // no use for are not compared.
    auto mono = Camera("TX-3860M-NRLX");
    auto other = RunCamCtl(On(*mono) + "verify --verbose '" + dir.File("golden.cam") + "'");
    EXPECT_EQ(other.status, 1);
    // The model line is reported first, as an ordinary difference between file and camera.
    EXPECT_EQ(Lines(other.out).front(), "MD00: file TX-7340C-NRLX, camera TX-3860M-NRLX");
    // --verbose is what makes the skipped lines appear on standard error.
    EXPECT_NE(other.err.find("\"ABALL=0\": not compared: ABALL is not a parameter of this camera "
                             "model"),
              std::string::npos)
        << other.err;

    // Standard input, a later line of a parameter standing for an earlier one, and a line the
    // file got wrong.
    auto piped = RunCamCtl(On(*camera) + "verify - < '" + dir.File("user.cam") + "'");
    EXPECT_EQ(piped.status, 0) << piped.err;
    // BL=21 comes after BL=3 and stands for it, so no difference is printed. The status is still
    // 1, because the query line cannot be compared and is reported on standard error.
    std::ofstream(dir.File("twice.cam")) << "BL=3\nBL=21\nTI?\n";
    auto twice = RunCamCtl(On(*camera) + "verify '" + dir.File("twice.cam") + "'");
    EXPECT_EQ(twice.status, 1);
    EXPECT_EQ(twice.out, "");
    EXPECT_NE(twice.err.find("line 3 \"TI?\": not compared: a query, not a setting"),
              std::string::npos)
        << twice.err;
}

// ---- --json ----

TEST_F(CamCtlLine, JsonDocumentsOfEachCommand) {
    auto camera = Camera("TX-7340M-NRLX");
    // A monochrome model with a non-default PE, so that PE's value is distinguishable in every
    // document below.
    camera->Port().WithEngine([](txsim::CameraEngine& e) { e.SetValue("PE", 5000); });
    const std::string port = camera->SlavePath();

    const QJsonObject identify = Parsed(RunCamCtl(On(*camera) + "--json identify").out);
    EXPECT_EQ(S(identify["model"]), "TX-7340M-NRLX");
    EXPECT_EQ(identify["index"].toInt(), 2);
    EXPECT_EQ(S(identify["kind"]), "monochrome");
    EXPECT_EQ(S(identify["port"]), port);

    // --json may follow the names as well as precede the command.
    const QJsonArray values =
        Parsed(RunCamCtl(On(*camera) + "query PE MD --json").out)["values"].toArray();
    ASSERT_EQ(values.size(), 2);
    EXPECT_EQ(S(values[0]["name"]), "PE");
    // Values are typed: PE is a JSON number, while MD's model text is a string.
    EXPECT_TRUE(values[0]["value"].isDouble());  // a number, not a string
    EXPECT_EQ(values[0]["value"].toInt(), 5000);
    EXPECT_EQ(S(values[1]["value"]), "TX-7340M-NRLX");

    // Text and JSON dumps are read separately and must agree row for row. Each JSON row is rebuilt
    // as name=value, which only matches when every dumped value is a number, since toInt gives 0
    // for anything else.
    const auto dumpText = Lines(RunCamCtl(On(*camera) + "dump").out);
    const QJsonArray dump = Parsed(RunCamCtl(On(*camera) + "dump --json").out)["values"].toArray();
    ASSERT_EQ(static_cast<std::size_t>(dump.size()), dumpText.size());
    for (qsizetype i = 0; i < dump.size(); ++i) {
        EXPECT_EQ(S(dump[i]["name"]) + "=" + std::to_string(dump[i]["value"].toInt()),
                  dumpText[static_cast<std::size_t>(i)]);
    }

    // With a device given, list rows carry the camera's current value; the list test below checks
    // that rows without a camera have none.
    const QJsonObject list = Parsed(RunCamCtl(On(*camera) + "list --json").out);
    EXPECT_EQ(S(list["model"]), "TX-7340M-NRLX");
    const QJsonArray rows = list["parameters"].toArray();
    const auto pe = std::find_if(rows.begin(), rows.end(),
                                 [](const QJsonValue& row) { return S(row["name"]) == "PE"; });
    ASSERT_NE(pe, rows.end());
    EXPECT_EQ(pe->toObject()["value"].toInt(), 5000);

    // Two lines: PE=100 differs from the camera's 5000, and MD00 matches the model. So compared
    // counts 2 while differences holds 1, and "line" is the 1-based line in the file.
    std::ofstream(dir.File("one.cam")) << "PE=100\nMD00=TX-7340M-NRLX\n";
    const auto verifyRun =
        RunCamCtl(On(*camera) + "verify --json --factory " + dir.File("one.cam"));
    EXPECT_EQ(verifyRun.status, 1);
    const QJsonObject verify = Parsed(verifyRun.out);
    EXPECT_FALSE(verify["equal"].toBool());
    EXPECT_EQ(verify["compared"].toInt(), 2);
    const QJsonArray differences = verify["differences"].toArray();
    ASSERT_EQ(differences.size(), 1);
    EXPECT_EQ(S(differences[0]["name"]), "PE");
    EXPECT_EQ(differences[0]["file"].toInt(), 100);
    EXPECT_EQ(differences[0]["camera"].toInt(), 5000);
    EXPECT_EQ(S(differences[0]["label"]), "Exposure Time");
    EXPECT_EQ(S(differences[0]["page"]), "User A");
    EXPECT_EQ(differences[0]["line"].toInt(), 1);

    const QJsonObject ports =
        Parsed(RunCamCtl("ports --json", "CLSERIALPATH=" TX_LIB_DIR " LD_LIBRARY_PATH=").out);
    const QJsonArray com = ports["comPorts"].toArray();
    // Sixteen COM names; the third, COM3, maps to /dev/ttyS2.
    ASSERT_EQ(com.size(), 16);
    EXPECT_EQ(S(com[2]["name"]), "COM3");
    EXPECT_EQ(S(com[2]["device"]), "/dev/ttyS2");
    EXPECT_EQ(S(ports["cameraLinkDirectory"]), TX_LIB_DIR);
    const QJsonArray cameraLink = ports["cameraLink"].toArray();
    // Three Camera Link categories. The first lists clsersim.so and the third holds exactly one
    // port.
    ASSERT_EQ(cameraLink.size(), 3);
    EXPECT_EQ(S(cameraLink[0]["category"]), "Camera Link spec. 2000");
    EXPECT_EQ(S(cameraLink[0]["ports"][0]), "clsersim.so");
    EXPECT_EQ(cameraLink[2]["ports"].toArray().size(), 1);
    EXPECT_TRUE(ports["serialDevices"].isArray());

    // Errors stay text on standard error.
    const auto failed = RunCamCtl("--device /dev/null --json identify");
    // /dev/null cannot serve as a camera: status 3. Even under --json nothing reaches stdout, and
    // rfind at 0 checks that stderr starts with the tool's prefix.
    EXPECT_EQ(failed.status, 3);
    EXPECT_EQ(failed.out, "");
    EXPECT_EQ(failed.err.rfind("tx-camctl: ", 0), 0u);
}

// ---- list ----

TEST_F(CamCtlLine, ListHoldsEveryRowWithItsLabelAndRange) {
    // The same parameter table is built inside the test process, so the tool's list can be
    // compared against it row by row in table order.
    txtest::ScriptedPlatform platform;
    const tx::ParamDatabase params(platform);
    // No device: list reports the table alone, and --factory includes the factory rows.
    const auto run = RunCamCtl("list --factory --json");
    ASSERT_EQ(run.status, 0) << run.err;
    const QJsonArray rows = Parsed(run.out)["parameters"].toArray();
    ASSERT_EQ(rows.size(), params.RowCount());
    for (int i = 0; i < params.RowCount(); ++i) {
        const tx::ParamEntry& entry = params.Row(i);
        const QJsonValue row = rows[i];
        EXPECT_EQ(S(row["name"]), tx::Command::GetCommandName(entry.cmdId)) << i;
        EXPECT_EQ(row["control"].toInt(), entry.ctrlId) << i;
        EXPECT_EQ(row["min"].toInt(), entry.min) << i;
        EXPECT_EQ(row["max"].toInt(), entry.max) << i;
        // Any access other than factory or user is reported as "none".
        EXPECT_EQ(S(row["access"]), entry.access == tx::AccessFactory ? "factory"
                                    : entry.access == tx::AccessUser  ? "user"
                                                                      : "none")
            << i;
        // Every row a page shows has the label it is shown with, and the page's title.
        EXPECT_EQ(row["page"].isString(), params.PageOf(i) != 0) << i;
        EXPECT_EQ(row["label"].isString(), params.PageOf(i) != 0) << i;
        // Without a link no camera is asked, so no row may carry a value key.
        EXPECT_FALSE(row.toObject().contains("value")) << "no camera asked";
    }

    // Text: one row per line; user mode leaves the factory rows out.
    const Strings user = Lines(RunCamCtl("list").out);
    // Plain list in user mode prints one line per row whose access is not factory, so its line
    // count equals the JSON rows left after dropping the factory ones.
    EXPECT_EQ(static_cast<int>(user.size()),
              std::count_if(rows.begin(), rows.end(),
                            [](const QJsonValue& row) { return S(row["access"]) != "factory"; }));
    const auto pe = std::find_if(user.begin(), user.end(),
                                 [](const std::string& line) { return line.rfind("PE ", 0) == 0; });
    ASSERT_NE(pe, user.end());
    // Columns: name, label, min..max, access, and the page in parentheses, separated by runs of
    // spaces.
    EXPECT_TRUE(std::regex_match(*pe, std::regex("PE +Exposure Time +10\\.\\.8000000 +user +"
                                                 "\\(User A\\)")))
        << *pe;

    // With a link: only what the model has, with its values.
    auto camera = Camera("TX-7340C-NRLX");
    const Strings linked = Lines(RunCamCtl(On(*camera) + "list").out);
    // HB must not appear at all for this model once a camera is linked.
    EXPECT_EQ(std::count_if(linked.begin(), linked.end(),
                            [](const std::string& line) { return line.rfind("HB ", 0) == 0; }),
              0);
    const auto fga = std::find_if(linked.begin(), linked.end(), [](const std::string& line) {
        return line.rfind("FGA ", 0) == 0;
    });
    ASSERT_NE(fga, linked.end());
    // A linked line ends with the camera's current value, here FGA's 100 after the page.
    EXPECT_TRUE(std::regex_match(*fga, std::regex("FGA +Analog All +100\\.\\.1600 +user +\\(User "
                                                  "A\\) +100")))
        << *fga;
}

// ---- several names in one call ----

TEST_F(CamCtlLine, SeveralNamesGoInOrderAndAWriteStopsAtTheFirstRefusal) {
    auto camera = Camera("TX-7340C-NRLX");
    // Discards whatever the camera's log held before the test's first command.
    ReceivedSince();
    // Lower-case names are accepted and are sent and printed in upper case, in the order given.
    const auto query = RunCamCtl(On(*camera) + "query PE ti FGA");
    EXPECT_EQ(query.status, 0);
    EXPECT_EQ(Lines(query.out), (Strings{"PE=10", "TI=0", "FGA=100"}));
    EXPECT_EQ(ReceivedSince(), (Strings{"PE?", "TI?", "FGA?"}));

    EXPECT_EQ(RunCamCtl(On(*camera) + "write PE=100 TI=1").status, 0);
    EXPECT_EQ(ReceivedSince(), (Strings{"PE=100", "TI=1"}));

    // FGA=300 is accepted and TI=99 refused, so PE=200 is never sent. The message counts one write
    // before the refusal and one after it not sent, and the status is 1.
    const auto refused = RunCamCtl(On(*camera) + "write FGA=300 TI=99 PE=200");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(ReceivedSince(), (Strings{"FGA=300", "TI=99"}));
    EXPECT_NE(refused.err.find(camera->SlavePath() +
                               ": the write stopped at TI=99: 1 written before it, 1 after it "
                               "not sent"),
              std::string::npos)
        << refused.err;
}

// ---- flash areas ----

TEST_F(CamCtlLine, StoreAndLoadWaitAsLongAsTheCommunicationDialog) {
    // The simulated camera as a user starts it, taking 4 s for a store.
    const std::string link = dir.File("camera");
    const std::string log = dir.File("flash.log");
    // The command runs through a shell, and exec makes the simulator take over the shell's
    // process. The --link path only exists once the simulator is serving, hence the wait of up to
    // 5 s.
    txtest::ChildProcess camsim("exec " TX_BIN_DIR "/tx-camsim --model TX-7340C-NRLX --link '" +
                                link + "' --log '" + log + "' --action-ms 4000 >/dev/null");
    ASSERT_TRUE(txtest::WaitUntil([&] { return fs::exists(link); }, 5000));
    const std::string device = "--device '" + link + "' ";

    const auto store = RunCamCtl(device + "store 2");
    EXPECT_EQ(store.status, 0) << store.err;
    EXPECT_GE(store.ms, 4000);  // longer than an ordinary write's 2.5 s
    // A factory store without --factory is a usage error, so nothing reaches the camera; the log
    // below holds no line for it.
    EXPECT_EQ(RunCamCtl(device + "store factory").status, 64);  // factory only with --factory
    EXPECT_EQ(RunCamCtl(device + "load 2").status, 0);
    // Loading factory goes out as LD=0, while area 2 goes out as SA=2 and LD=2.
    EXPECT_EQ(RunCamCtl(device + "load factory").status, 0);
    EXPECT_EQ(RunCamCtl(device + "query EA").out, "EA=0\n");
    // The result is not checked here; if the wait runs out, the comparison that follows shows what
    // the log held.
    txtest::WaitUntil([&] { return txtest::Received(log).size() >= 4; }, 2000);
    EXPECT_EQ(txtest::Received(log), (Strings{"SA=2", "LD=2", "LD=0", "EA?"}));
}

// ---- conventional errors ----

TEST_F(CamCtlLine, UsageErrorsAreOneLineAndAPointerToHelp) {
    // Each case pairs an argument line with the exact problem text expected between the prefix and
    // the help pointer.
    const struct {
        const char* args;
        const char* problem;
    } cases[] = {
        {"", "no command given"},
        {"frobnicate", "unknown command frobnicate"},
        {"--frob identify", "unknown option --frob"},
        {"query", "query takes one name or more"},
        {"query PE NOSUCH", "unknown command name NOSUCH"},
        {"write PE", "write takes NAME=VALUE..., not 'PE'"},
        {"dump --verbose", "dump takes no --verbose"},
        {"--json write PE=1", "--json is for identify, query, dump, list, verify and ports"},
        {"store 4", "store takes one area: 1, 2, 3 or factory"},
        {"--baud 4800 identify",
         "--baud needs one of the rates the link supports: 9600, 19200, 38400, 57600 or 115200, "
         "not '4800'"},
        {"identify --timeout=soon", "--timeout needs milliseconds, not 'soon'"},
        {"identify --json=1", "--json takes no value"},
        {"--device", "--device needs a value"},
    };
    for (const auto& c : cases) {
        const auto run = RunCamCtl(c.args);
        // Every usage error exits 64, writes nothing to stdout, and writes exactly two lines to
        // stderr: the problem, then the pointer to --help.
        EXPECT_EQ(run.status, 64) << c.args;
        EXPECT_EQ(run.out, "") << c.args;
        EXPECT_EQ(run.err, std::string("tx-camctl: ") + c.problem +
                               "\nTry 'tx-camctl --help' for more information.\n")
            << c.args;
    }
    const auto help = RunCamCtl("--help");
    // --help goes to stdout with status 0, and its exit-status section documents 64.
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Exit status:\n"), std::string::npos);
    EXPECT_NE(help.out.find("  64  usage error\n"), std::string::npos);
}

TEST_F(CamCtlLine, OptionsMayFollowTheCommandAndTakeAnEqualsSign) {
    auto camera = Camera("TX-7340C-NRLX");
    // Every option here comes after the command and uses the NAME=VALUE form, including --device.
    const auto run =
        RunCamCtl("query PE --device=" + camera->SlavePath() + " --timeout=500 --baud=115200");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "PE=10\n");
    // On ends in a space, so here the device option trails the command.
    EXPECT_EQ(RunCamCtl("--factory dump " + On(*camera)).status, 0);
    // After "--" a word that looks like an option is the command's.
    ReceivedSince();
    // The "--" itself is not sent; only the word after it reaches the camera, unchanged.
    EXPECT_EQ(RunCamCtl(On(*camera) + "raw -- --X").status, 0);
    EXPECT_EQ(ReceivedSince(), Strings{"--X"});
}

TEST_F(CamCtlLine, APermissionErrorNamesThePortAndTheGroupToJoin) {
    // The camera's pseudo-terminal is root's alone, opened as another user; a device file
    // without permissions for anybody but root when the test is not root.
    auto camera = Camera("TX-7340C-NRLX");
    std::string device = camera->SlavePath();
    std::string as;
    // Running as root, a file's permissions would not stop the open. So the tool runs under
    // setpriv as nobody with supplementary groups cleared, against the root-owned pseudo-terminal.
    if (::geteuid() == 0) {
        as = "setpriv --reuid=nobody --regid=nogroup --clear-groups";
    } else {
        device = dir.Write("locked", "");
        // Not root: a file with no permissions at all cannot be opened by the test's user.
        fs::permissions(device, fs::perms::none);
    }
    const auto run = RunCamCtl("--device " + device + " identify", as);
    EXPECT_EQ(run.status, 3);
    // Status 3 with a message that names the device, then a hint naming the group and the usermod
    // command to join it.
    EXPECT_NE(run.err.find("tx-camctl: " + device + ": permission denied."), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("Add the user to the group \""), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("sudo usermod -aG "), std::string::npos) << run.err;
}

}  // namespace
