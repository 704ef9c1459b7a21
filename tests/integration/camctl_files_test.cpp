// tx-camctl's file commands as a process against simulated cameras: what each command sends,
// writes and exits with, and a camera's settings carried to a second camera through a file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/CameraEngine.h"
#include "engine/PtyServer.h"
#include "support/TempDir.h"

namespace {

// Result of one tx-camctl run: status is the exit status, or -1 when the shell did not exit
// normally (for instance on a signal); out and err are the whole standard output and error read
// back from files.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Each test gets its own temporary folder, which holds the command output files, the saved files
// and one traffic log per camera. The cameras counter numbers those logs.
class CamCtlFiles : public ::testing::Test {
  public:
    // A simulated camera with a traffic log of its own.
    std::unique_ptr<txsim::PtyServer> Camera(const std::string& model,
                                             std::uint32_t replyDelayMs = 0) {
        // Cameras are numbered from 1 by the pre-increment, so the second Camera call logs to
        // camera2.log and LogOf(cameras) always names the newest camera's log.
        txsim::PortOptions options;
        options.model = model;
        options.logPath = dir.File("camera" + std::to_string(++cameras) + ".log");
        options.replyDelayMs = replyDelayMs;
        return std::make_unique<txsim::PtyServer>(options);
    }

    // The argument string goes into a bash line unquoted, so file names with spaces or shell
    // characters would be split by the shell.
    Outcome CamCtl(const txsim::PtyServer& camera, const std::string& args) {
        return Shell(camera, "CAMCTL " + args);
    }

    // Runs a bash command line in the test's folder in which CAMCTL stands for tx-camctl on
    // the camera's device; its standard output and error are the outcome's.
    Outcome Shell(const txsim::PtyServer& camera, const std::string& line) {
        // Both files are truncated by the redirection on every run, so an Outcome only ever
        // reflects the latest command line.
        const std::string out = dir.File("out.txt");
        const std::string err = dir.File("err.txt");
        // XDG_CONFIG_HOME points into the test folder, so tx-camctl looks for its configuration
        // there and not in the user's home.
        const std::string camctl = "XDG_CONFIG_HOME='" + dir.File("config") +
                                   "' " TX_BIN_DIR "/tx-camctl --device " + camera.SlavePath();
        std::string script = line;
        // The search resumes past the inserted text, so a CAMCTL inside the replacement (for
        // instance in a folder path) is never replaced again. A line like "cat FILE | CAMCTL apply
        // -" has exactly one substitution.
        for (std::size_t at = script.find("CAMCTL"); at != std::string::npos;
             at = script.find("CAMCTL", at + camctl.size())) {
            // 6 is the length of "CAMCTL".
            script.replace(at, 6, camctl);
        }
        // The parentheses run the line in a subshell, so pipes and background jobs inside it
        // ("(sleep 0.3; cat FILE > fifo) & CAMCTL ...") share one redirection into out.txt and
        // err.txt. cd runs first so relative file names resolve in the test folder.
        const std::string command =
            "cd '" + dir.Path() + "' && bash -c '(" + script + ") >" + out + " 2>" + err + "'";
        // std::system returns a wait status; WEXITSTATUS takes the exit code only when the shell
        // exited normally.
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, txtest::ReadWhole(out),
                txtest::ReadWhole(err)};
    }

    // The lines the camera received, in order.
    static std::vector<std::string> Received(const std::string& log) {
        // Only log lines that begin with "RX " count, and that prefix is stripped, so "RX BL=5"
        // becomes "BL=5". A log that does not exist yet gives an empty list, because the stream
        // fails and the loop never runs.
        std::vector<std::string> lines;
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("RX ", 0) == 0) {
                lines.push_back(line.substr(3));
            }
        }
        return lines;
    }
    // Rebuilds the same name that Camera gave the log of camera number `camera`.
    std::string LogOf(int camera) const {
        return dir.File("camera" + std::to_string(camera) + ".log");
    }

    // Runs `action` on the simulated camera's engine through its port. Tests use this to preset
    // values before tx-camctl runs and to inspect them afterwards.
    static void WithEngine(txsim::PtyServer& camera,
                           const std::function<void(txsim::CameraEngine&)>& action) {
        camera.Port().WithEngine(action);
    }

    // Owned by the fixture; everything a test writes lives here.
    txtest::TempDir dir;
    // Count of cameras made so far in this test; it doubles as the number of the latest camera's
    // log.
    int cameras = 0;
};

// Sets values on one camera, saves them, and applies the file to a fresh camera of the same model;
// the second camera's dump must then match the first. It then repeats the round trip in factory
// mode, where BOF comes along as well.
TEST_F(CamCtlFiles, ASavedFileMakesASecondCameraAnswerTheSame) {
    auto first = Camera("TX-7340C-NRLX");
    auto second = Camera("TX-7340C-NRLX");
    // BOF is set on the first camera too, but user mode must leave the second camera's BOF at 0.
    // Only the factory round trip later brings the 77 over.
    const std::pair<const char*, int> changed[] =
        {
            {"BL", 17},   {"FGA", 400},    {"PGR", 1234},  {"PGB", -200},
            {"BLR1", 33}, {"AGCF", 50},    {"SMRW1", 800}, {"PLSA", 99},
            {"PIS", 12},  {"ASCEA", 5000}, {"BOF", 77},  // factory-only: not carried in user mode
        };
    WithEngine(*first, [&](txsim::CameraEngine& e) {
        for (const auto& [name, value] : changed) {
            e.SetValue(name, value);
        }
    });
    const Outcome save = CamCtl(*first, "save-all all.cam");
    ASSERT_EQ(save.status, 0) << save.err;
    const std::vector<std::string> file = txtest::FileLines(dir.File("all.cam"));
    // At least three lines: the EM and TM header lines the next checks read, plus at least one
    // setting.
    ASSERT_GE(file.size(), 3u);
    EXPECT_EQ(file[0], "EM=1");
    EXPECT_EQ(file[1], "TM=0");

    // The dump is taken before apply, so the EXPECT_NE below shows that apply really changed
    // something and did not just meet identical defaults.
    const Outcome before = CamCtl(*second, "dump");
    const Outcome apply = CamCtl(*second, "apply all.cam");
    EXPECT_EQ(apply.status, 0) << apply.err;
    // Every line but the two binning rows is applied. For a file of 140 lines the expected text
    // would be "138 lines applied, 2 skipped, 0 refused".
    EXPECT_EQ(apply.err, "tx-camctl: " + std::to_string(file.size() - 2) +
                             " lines applied, 2 skipped, 0 refused\n");  // HB and VB
    const Outcome after = CamCtl(*second, "dump");
    const Outcome original = CamCtl(*first, "dump");
    ASSERT_EQ(original.status, 0);
    EXPECT_NE(before.out, original.out);
    EXPECT_EQ(after.out, original.out);
    WithEngine(*second, [](txsim::CameraEngine& e) { EXPECT_EQ(*e.Value("BOF"), 0); });

    // In factory mode the model line leads and the factory rows come along.
    ASSERT_EQ(CamCtl(*first, "save-all --factory factory.cam").status, 0);
    const std::string factory = txtest::ReadWhole(dir.File("factory.cam"));
    // rfind with position 0 is a starts-with test: the file must open with the model line and then
    // EM and TM.
    EXPECT_EQ(factory.rfind("MD00=TX-7340C-NRLX\nEM=1\nTM=0\n", 0), 0u);
    EXPECT_EQ(CamCtl(*second, "apply --factory factory.cam").status, 0);
    WithEngine(*second, [](txsim::CameraEngine& e) { EXPECT_EQ(*e.Value("BOF"), 77); });
    EXPECT_EQ(CamCtl(*second, "dump --factory").out, CamCtl(*first, "dump --factory").out);
}

// A monochrome camera's shipping file: 2 header lines plus 131 rows, with HB among them and no BOF
// row. --factory leaves the bytes unchanged, and seq-save rejects --factory with status 64, as the
// bad command lines in the LUT test do.
TEST_F(CamCtlFiles, ShippingDataLeavesTheFactoryRowsOut) {
    auto camera = Camera("TX-7340M-NRLX");
    ASSERT_EQ(CamCtl(*camera, "save-shipping ship.cam").status, 0);
    const std::vector<std::string> file = txtest::FileLines(dir.File("ship.cam"));
    EXPECT_EQ(file.size(), 2u + 131u);
    EXPECT_EQ(std::count(file.begin(), file.end(), "BOF=0"), 0);
    EXPECT_NE(std::find(file.begin(), file.end(), "HB=1"), file.end());
    const std::string user = txtest::ReadWhole(dir.File("ship.cam"));
    EXPECT_EQ(CamCtl(*camera, "save-shipping --factory ship.cam").status, 0);
    // ship.cam is overwritten by the --factory run and must equal the earlier user-mode file byte
    // for byte.
    EXPECT_EQ(txtest::ReadWhole(dir.File("ship.cam")), user);
    EXPECT_EQ(CamCtl(*camera, "seq-save --factory seq.cam").status, 64);
}

// Two ways a save can fail partway: the camera refuses a query (status 1), or it falls silent
// (status 2). Either way the file already at the target keeps its old text.
TEST_F(CamCtlFiles, ASaveWhoseReadFailsWritesNoFile) {
    // A camera of no known kind is asked for everything, and this one refuses binning.
    auto refusing = Camera("TX-3860C-NRLX-AUX1");
    // dir.Write's return value is used as the file's path, which is later read back to check that
    // the save left it untouched.
    const std::string earlier = dir.Write("all.cam", "earlier\n");
    Outcome run = CamCtl(*refusing, "save-all all.cam");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(txtest::ReadWhole(earlier), "earlier\n");

    // A camera that goes silent in the middle of the read.
    auto fading = Camera("TX-7340C-NRLX", 10);
    // Waits until the fading camera (camera 2, hence LogOf(cameras)) has received 20 lines, or
    // gives up after 500 polls of 5 ms (2.5 s). It then makes the camera stop answering. The 10 ms
    // reply delay slows the save enough for this to land mid-read.
    std::thread silence([&] {
        for (int i = 0; i < 500 && Received(LogOf(cameras)).size() < 20; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        txsim::Faults faults;
        faults.noAnswer = true;
        fading->Port().SetFaults(faults);
    });
    // With a 300 ms timeout, the unanswered query ends the run with status 2.
    run = CamCtl(*fading, "--timeout 300 save-shipping all.cam");
    // Joined before the checks, so the fault has surely been set and the thread never outlives the
    // cameras it touches.
    silence.join();
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(txtest::ReadWhole(earlier), "earlier\n");
}

// The file has four lines: two settings the camera accepts, PE=5 which it refuses, and a line that
// is no setting and so is skipped unsent. Status 1 signals the refusal.
TEST_F(CamCtlFiles, ApplyReportsRefusalsAndFilesThatCannotBeOpened) {
    auto camera = Camera("TX-7340C-NRLX");
    dir.Write("some.cam", "BL=5\nPE=5\nnot a setting\nFGA=300\n");
    Outcome run = CamCtl(*camera, "apply some.cam");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("tx-camctl: 2 lines applied, 1 skipped, 1 refused\n"),
              std::string::npos);
    // The last three received lines are the three settings in file order. PE=5 is among them, so
    // the refusal comes back from the camera after sending.
    const std::vector<std::string> received = Received(LogOf(1));
    EXPECT_EQ(std::vector<std::string>(received.end() - 3, received.end()),
              (std::vector<std::string>{"BL=5", "PE=5", "FGA=300"}));

    // A file that cannot be opened, or a save into a missing folder, ends with status 3. The
    // message gives the file name on its own line before the reason.
    run = CamCtl(*camera, "apply missing.cam");
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.err.find("missing.cam\nCouldn't open this file"), std::string::npos);
    EXPECT_EQ(CamCtl(*camera, "save-all /nonexistent-folder/a.cam").status, 3);
}

// Sequencer contents made on one monochrome camera go through seq-save and seq-load into a second
// one. The file has 1536 lines and starts with an SQF1 row.
TEST_F(CamCtlFiles, SequenceFilesCarryTheSequencerToASecondCamera) {
    auto first = Camera("TX-7340M-NRLX");
    auto second = Camera("TX-7340M-NRLX");
    WithEngine(*first, [](txsim::CameraEngine& e) {
        e.Handle("SQW5=1000");
        e.Handle("SQHB128=2");
    });
    ASSERT_EQ(CamCtl(*first, "seq-save seq.cam").status, 0);
    const std::vector<std::string> file = txtest::FileLines(dir.File("seq.cam"));
    EXPECT_EQ(file.size(), 1536u);
    EXPECT_EQ(file[0].rfind("SQF1=", 0), 0u);
    EXPECT_NE(std::find(file.begin(), file.end(), "SQW5=1000"), file.end());

    const Outcome load = CamCtl(*second, "seq-load seq.cam");
    EXPECT_EQ(load.status, 0) << load.err;
    EXPECT_EQ(load.err, "tx-camctl: 1536 lines completed, 0 refused, 0 too long to send\n");
    WithEngine(*second, [](txsim::CameraEngine& e) {
        // The two fields read back are the ones SQW5=1000 and SQHB128=2 set on the first camera.
        EXPECT_EQ(e.SequenceField(5, 2), 1000);
        EXPECT_EQ(e.SequenceField(128, 8), 2);
    });
}

// Builds a LUT file: the header line, then `lines` lines from `line(i)`, each ended by LF.
// LutFile(2, f) is the header, f(0) and f(1).
std::string LutFile(int lines, const std::function<std::string(int)>& line) {
    std::string text = "GammaData (R G B)\n";
    for (int i = 0; i < lines; ++i) {
        text += line(i) + "\n";
    }
    return text;
}

TEST_F(CamCtlFiles, LutFilesGoIntoTheCameraTablesAndComeBack) {
    auto camera = Camera("TX-7340C-NRLX");
    dir.Write("full.csv", LutFile(256, [](int i) {
                  return std::to_string(i) + "," + std::to_string(2 * i) + "," +
                         std::to_string(4095 - i);
              }));
    Outcome run = CamCtl(*camera, "lut-load ALL full.csv");
    ASSERT_EQ(run.status, 0) << run.err;
    WithEngine(*camera, [](txsim::CameraEngine& e) {
        EXPECT_EQ(e.LutEntry(0, 7), 7);
        EXPECT_EQ(e.LutEntry(1, 255), 510);
        EXPECT_EQ(e.LutEntry(2, 0), 4095);
    });
    ASSERT_EQ(CamCtl(*camera, "lut-save ALL back.csv").status, 0);
    // Saving all tables returns exactly the file that was loaded, header included.
    EXPECT_EQ(txtest::ReadWhole(dir.File("back.csv")), txtest::ReadWhole(dir.File("full.csv")));

    // A short file changes only the entries it holds; a single colour touches only its table;
    // the first value out of range is reported and stored as 4095.
    dir.Write("short.csv",
              LutFile(3, [](int i) { return "0," + std::to_string(5000 + i) + ",0"; }));
    // short.csv holds three green values: 5000, 5001 and 5002. Only the first bad value is
    // reported, and the run still exits 0.
    run = CamCtl(*camera, "lut-load G short.csv");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.err.find("Invalid data value: Line(0) : Value(5000)"), std::string::npos);
    EXPECT_EQ(run.err.find("Value(5001)"), std::string::npos);
    WithEngine(*camera, [](txsim::CameraEngine& e) {
        // Green entry 2 (value 5002) reads 4095. Entry 3 lies beyond the short file and keeps 6 (=
        // 2 x 3 from full.csv). Red entry 7 is untouched.
        EXPECT_EQ(e.LutEntry(1, 2), 4095);
        EXPECT_EQ(e.LutEntry(1, 3), 6);
        EXPECT_EQ(e.LutEntry(0, 7), 7);
    });
    // The red table saved alone has the header plus 256 lines. red[8] is entry 7, with 0 in the
    // columns of the tables not saved.
    ASSERT_EQ(CamCtl(*camera, "lut-save R red.csv").status, 0);
    const std::vector<std::string> red = txtest::FileLines(dir.File("red.csv"));
    ASSERT_EQ(red.size(), 257u);
    EXPECT_EQ(red[8], "7,0,0");
}

// Too few values on a data line fails the whole load before any exchange. The camera log is empty,
// without even a model query. A missing file gives status 3; an unknown colour or a missing file
// argument gives 64.
TEST_F(CamCtlFiles, ALutFormatErrorSendsNothing) {
    auto camera = Camera("TX-7340C-NRLX");
    dir.Write("bad.csv", "GammaData (R G B)\n1,2,3\n1,2\n");
    const Outcome run = CamCtl(*camera, "lut-load ALL bad.csv");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Invaild line format"), std::string::npos);
    EXPECT_TRUE(Received(LogOf(1)).empty());
    EXPECT_EQ(CamCtl(*camera, "lut-load ALL missing.csv").status, 3);
    EXPECT_EQ(CamCtl(*camera, "lut-load X bad.csv").status, 64);
    EXPECT_EQ(CamCtl(*camera, "lut-save ALL").status, 64);
}

// Saving all tables from a monochrome camera writes its one table in the green column with zeros
// beside it. Only the model and green-table queries are sent.
TEST_F(CamCtlFiles, AMonochromeCameraKeepsItsTableInTheMiddleColumn) {
    auto camera = Camera("TX-7340M-NRLX");
    ASSERT_EQ(CamCtl(*camera, "lut-save ALL mono.csv").status, 0);
    const std::vector<std::string> lines = txtest::FileLines(dir.File("mono.csv"));
    ASSERT_EQ(lines.size(), 257u);
    int green = 0;
    WithEngine(*camera, [&](txsim::CameraEngine& e) { green = e.LutEntry(1, 100); });
    EXPECT_EQ(lines[101], "0," + std::to_string(green) + ",0");
    for (const std::string& line : Received(LogOf(1))) {
        EXPECT_TRUE(line == "MD?" || line == "LUTSG?") << line;
    }
}

// The lines a camera received, without the model queries.
std::vector<std::string> WithoutModelQueries(std::vector<std::string> lines) {
    // Erase-remove on a copy taken by value, so the caller's list is untouched.
    lines.erase(std::remove(lines.begin(), lines.end(), "MD?"), lines.end());
    return lines;
}

// How a hostile input reaches a reader: FILE stands for the path of the file holding the text.
struct HostileInput {
    // Label shown in failure messages, after the verb.
    const char* what;
    std::string text;
    const char* given;  // the command line after the verb; FILE is the file
    // Expected lines sent apart from MD? queries; for lut-load only the leading ones are compared.
    std::vector<std::string> sent;
    // Expected exit status of the whole shell line.
    int status;
    // Must occur in standard error; an empty message matches any output, since find("") returns 0.
    const char* message;  // a part of standard error
};

// What the table's file holds is written to "in.txt"; a FIFO and a folder are made beside it.
void RunHostileInputs(CamCtlFiles& test, const std::string& verb,
                      const std::vector<HostileInput>& inputs) {
    // Each input gets freshly made surroundings and a new camera, so the newest log holds that run
    // alone.
    for (const HostileInput& input : inputs) {
        const txtest::TempDir& dir = test.dir;
        // mkfifo fails if the name exists, so the FIFO left by the previous input is removed
        // first.
        std::filesystem::remove_all(dir.File("fifo"));
        dir.Write("in.txt", input.text);
        ::mkfifo(dir.File("fifo").c_str(), 0600);
        std::filesystem::create_directories(dir.File("folder"));
        // symlink_status looks at the link itself, not /dev/zero, so the link is made once and
        // reused for later inputs.
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(dir.File("zero")))) {
            std::filesystem::create_symlink("/dev/zero", dir.File("zero"));
        }
        auto camera = test.Camera("TX-7340C-NRLX");
        std::string given = input.given;
        // Only the first FILE is replaced; no table entry holds more than one.
        if (const std::size_t file = given.find("FILE"); file != std::string::npos) {
            given.replace(file, 4, "in.txt");
        }
        const auto start = std::chrono::steady_clock::now();
        // A given line that already contains CAMCTL is a whole shell line (pipe, redirection or
        // background writer); otherwise it is just arguments for the verb.
        const Outcome run = test.Shell(*camera, given.find("CAMCTL") != std::string::npos
                                                    ? given
                                                    : "CAMCTL " + verb + " " + given);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
        const std::string what = verb + ": " + input.what;
        EXPECT_EQ(run.status, input.status) << what << "\n" << run.err;
        EXPECT_NE(run.err.find(input.message), std::string::npos) << what << "\n" << run.err;
        const std::vector<std::string> received = CamCtlFiles::Received(test.LogOf(test.cameras));
        const std::vector<std::string> sent = WithoutModelQueries(received);
        // A table load sends one line per entry. For 256 entries only the first min(256, 3) sent
        // lines are compared with the three expected.
        if (verb == "lut-load") {
            // The table is written entry after entry: the first three show the order.
            EXPECT_EQ(std::vector<std::string>(sent.begin(),
                                               sent.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                                  sent.size(), input.sent.size()))),
                      input.sent)
                << what;
            // The prefix check passes trivially when nothing is expected (min is 0). This check
            // makes sure that an expected empty list really means nothing was sent.
            EXPECT_EQ(sent.empty(), input.sent.empty()) << what;
        } else {
            EXPECT_EQ(sent, input.sent) << what;
        }
        // Status 3 here means the input was rejected before the port was used, so the log, model
        // queries included, must be empty.
        if (input.status == 3) {
            // Judged before the link was opened: not even the model was asked.
            EXPECT_TRUE(received.empty()) << what;
        }
        // Ten seconds bounds every input, so a FIFO or /dev/zero that made the reader wait or read
        // forever would fail here.
        EXPECT_LT(ms, 10000) << what;
    }
}

// Each case feeds the same two settings in another form or a damaged one. A query line or a
// non-numeric value is refused (status 1) while the rest is still sent. An over-long line is
// skipped without changing the status. A folder or an endless /dev/zero cannot be opened (status
// 3).
TEST_F(CamCtlFiles, HostileInputsToApply) {
    const std::string good = "BL=5\nPE=5000\n";
    RunHostileInputs(
        *this, "apply",
        {
            {"a pipe as /dev/stdin",
             good,
             "cat FILE | CAMCTL apply /dev/stdin",
             {"BL=5", "PE=5000"},
             0,
             "2 lines applied, 0 skipped, 0 refused"},
            {"standard input as -",
             good,
             "CAMCTL apply - < FILE",
             {"BL=5", "PE=5000"},
             0,
             "2 lines applied"},
            {"a process substitution",
             good,
             "CAMCTL apply <(cat FILE)",
             {"BL=5", "PE=5000"},
             0,
             "2 lines applied"},
            {"a folder",
             good,
             "folder",
             {},
             3,
             "folder\nCouldn't open this file\n(Is a directory)"},
            {"a FIFO whose writer writes and closes",
             good,
             "(sleep 0.3; cat FILE > fifo) & CAMCTL apply fifo",
             {"BL=5", "PE=5000"},
             0,
             "2 lines applied"},
            {"CR alone", "BL=5\rPE=5000\r", "FILE", {"BL=5", "PE=5000"}, 0, "2 lines applied"},
            {"mixed line ends",
             "BL=5\r\nPE=5000\rFGA=300\n",
             "FILE",
             {"BL=5", "PE=5000", "FGA=300"},
             0,
             "3 lines applied"},
            {"a byte-order mark",
             "\xEF\xBB\xBF" + good,
             "FILE",
             {"BL=5", "PE=5000"},
             0,
             "2 lines applied"},
            {"a query line",
             "BL=5\nTI?\n",
             "FILE",
             {"BL=5"},
             1,
             "tx-camctl: line 2 \"TI?\": not sent: a query, not a setting\n"
             "tx-camctl: 1 lines applied, 0 skipped, 1 refused"},
            {"a value that is no number",
             "TA=abc\nBL=5\n",
             "FILE",
             {"BL=5"},
             1,
             "tx-camctl: line 1 \"TA=abc\": not sent: the value is not a number"},
            {"no line feed after the last line",
             "BL=5\nPE=5000",
             "FILE",
             {"BL=5", "PE=5000"},
             0,
             "2 lines applied"},
            {"a line over the limit",
             "PE=" + std::string(300, '7') + "\nBL=5\n",
             "--verbose FILE",
             {"BL=5"},
             0,
             "1 lines applied, 1 skipped, 0 refused"},
            {"a link to /dev/zero",
             good,
             "zero",
             {},
             3,
             "zero\nCouldn't open this file\n(it goes on past 16 MiB"},
        });
}

// Like apply, except that an over-long line counts against the run: status 1, with the message
// quoting the line's start. The following line is still sent.
TEST_F(CamCtlFiles, HostileInputsToSeqLoad) {
    const std::string good = "SQW1=640\nSQH1=480\n";
    const std::vector<std::string> both = {"SQW1=640", "SQH1=480"};
    RunHostileInputs(
        *this, "seq-load",
        {
            {"a pipe as /dev/stdin", good, "cat FILE | CAMCTL seq-load /dev/stdin", both, 0,
             "2 lines completed, 0 refused, 0 too long to send"},
            {"standard input as -", good, "CAMCTL seq-load - < FILE", both, 0, "2 lines completed"},
            {"a folder",
             good,
             "folder",
             {},
             3,
             "folder\nCouldn't open this file\n(Is a directory)"},
            {"a FIFO whose writer writes and closes", good,
             "(sleep 0.3; cat FILE > fifo) & CAMCTL seq-load fifo", both, 0, "2 lines completed"},
            {"CR alone", "SQW1=640\rSQH1=480\r", "FILE", both, 0, "2 lines completed"},
            {"mixed line ends",
             "SQW1=640\r\nSQH1=480\rSQF1=3\n",
             "FILE",
             {"SQW1=640", "SQH1=480", "SQF1=3"},
             0,
             "3 lines completed"},
            {"a byte-order mark", "\xEF\xBB\xBF" + good, "FILE", both, 0, "2 lines completed"},
            {"no line feed after the last line", "SQW1=640\nSQH1=480", "FILE", both, 0,
             "2 lines completed, 0 refused"},
            {"a line over the limit",
             "SQW1=" + std::string(300, '6') + "\nSQH1=480\n",
             "--verbose FILE",
             {"SQH1=480"},
             1,
             "tx-camctl: line 1 \"SQW1=666"},
            {"a link to /dev/zero", good, "zero", {}, 3, "(it goes on past 16 MiB"},
        });
}

// A LUT file whose data lines are "1,i,3", ended by `lineEnd` like the header. In the green column
// entries 0, 1, 2 hold 0, 1, 2.
std::string LutLines(const std::string& lineEnd, int lines) {
    std::string text = "GammaData (R G B)" + lineEnd;
    for (int i = 0; i < lines; ++i) {
        text += "1," + std::to_string(i) + ",3" + lineEnd;
    }
    return text;
}

// 256 data lines ending in LF, CR LF and CR by turns.
std::string MixedLutLines() {
    const char* const ends[] = {"\n", "\r\n", "\r"};
    std::string text = "GammaData (R G B)\r";
    for (int i = 0; i < 256; ++i) {
        text += "1," + std::to_string(i) + ",3" + ends[i % 3];
    }
    return text;
}

// Every readable form must yield the same first three green entries with nothing on standard
// error. A value 130 digits long is a format error that sends nothing.
TEST_F(CamCtlFiles, HostileInputsToLutLoad) {
    const std::string good = LutLines("\n", 256);
    const std::vector<std::string> first = {"LUTSG=0", "LUTSG=1", "LUTSG=2"};
    RunHostileInputs(
        *this, "lut-load",
        {
            {"a pipe as /dev/stdin", good, "cat FILE | CAMCTL lut-load G /dev/stdin", first, 0, ""},
            {"standard input as -", good, "CAMCTL lut-load G - < FILE", first, 0, ""},
            {"a folder",
             good,
             "G folder",
             {},
             3,
             "folder\nCouldn't open this file\n(Is a directory)"},
            {"a FIFO whose writer writes and closes", good,
             "(sleep 0.3; cat FILE > fifo) & CAMCTL lut-load G fifo", first, 0, ""},
            {"CR alone", LutLines("\r", 256), "G FILE", first, 0, ""},
            {"mixed line ends", MixedLutLines(), "G FILE", first, 0, ""},
            {"a byte-order mark", "\xEF\xBB\xBF" + good, "G FILE", first, 0, ""},
            {"no line feed after the last line", good.substr(0, good.size() - 1), "G FILE", first,
             0, ""},
            {"a line over the limit",
             "GammaData (R G B)\n1," + std::string(130, '2') + ",3\n",
             "G FILE",
             {},
             1,
             "Invaild line format"},
            {"a link to /dev/zero", good, "G zero", {}, 3, "(it goes on past 16 MiB"},
        });
}

// Where a save may be told to write: what is on disk afterwards, and for a target that cannot
// be written, that nothing was asked of the camera.
TEST_F(CamCtlFiles, SaveTargets) {
    // One save target: make prepares it on disk and returns the name given to save-shipping; the
    // case also holds the status and error text expected.
    struct Case {
        const char* what;
        std::function<std::string()> make;  // makes the target, gives the name to save to
        int status;
        const char* message;
        const char* written;  // where the file must be afterwards; empty: nowhere
    };
    // 246 characters plus ".cam" make 250, just under the 255-byte limit on a file name of common
    // Linux file systems.
    const std::string longName = std::string(246, 'n') + ".cam";
    const Case cases[] = {
        {"a symbolic link",
         [&] {
             std::filesystem::create_directories(dir.File("sub"));
             dir.Write("sub/target.cam", "old\n");
             // The relative link target resolves from the link's folder, so link.cam points to
             // sub/target.cam. The save must write through the link into that file.
             std::filesystem::create_symlink("sub/target.cam", dir.File("link.cam"));
             return std::string("link.cam");
         },
         0, "", "sub/target.cam"},
        {"a link to a missing file",
         [&] {
             // The link points to a file that does not exist yet; the save must create made.cam.
             std::filesystem::create_symlink("made.cam", dir.File("dangling.cam"));
             return std::string("dangling.cam");
         },
         0, "", "made.cam"},
        {"a device", [] { return std::string("/dev/null"); }, 3,
         "/dev/null\nCouldn't open this file\n(a character device, not a regular file)", ""},
        {"a FIFO",
         [&] {
             ::mkfifo(dir.File("fifo.cam").c_str(), 0600);
             return std::string("fifo.cam");
         },
         3, "(a FIFO (named pipe), not a regular file)", ""},
        {"a folder",
         [&] {
             std::filesystem::create_directories(dir.File("folder.cam"));
             return std::string("folder.cam");
         },
         3, "(a folder, not a regular file)", ""},
        {"a folder that does not exist", [] { return std::string("missing/all.cam"); }, 3,
         "(No such file or directory)", ""},
        {"a name of 250 characters", [&] { return longName; }, 0, "", longName.c_str()},
    };
    // A new camera per case, so LogOf(cameras) is that case's log alone.
    for (const Case& c : cases) {
        auto camera = Camera("TX-7340C-NRLX");
        const std::string target = c.make();
        const Outcome run = CamCtl(*camera, "save-shipping " + target);
        EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << "\n" << run.err;
        // For a target that is written, the file found afterwards starts with the EM and TM
        // header, and the camera was queried. For a refused target, nothing reached the camera.
        if (*c.written != '\0') {
            EXPECT_EQ(txtest::ReadWhole(dir.File(c.written)).rfind("EM=1\nTM=0\n", 0), 0u)
                << c.what;
            EXPECT_FALSE(Received(LogOf(cameras)).empty()) << c.what;
        } else {
            // Refused before the first exchange.
            EXPECT_TRUE(Received(LogOf(cameras)).empty()) << c.what;
        }
    }
    // The save wrote through the link and did not replace it with a plain file.
    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(dir.File("link.cam"))));
    EXPECT_EQ(txtest::ReadWhole("/dev/null"), "");
    // Nothing is left beside the targets: the links, what they point to, the FIFO, the folders,
    // the long name and the cameras' logs.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
    }

    // "-" is standard output, and a sequence save into a missing folder asks nothing either.
    auto camera = Camera("TX-7340C-NRLX");
    // With "-" the file goes to standard output, and no file named "-" appears.
    const Outcome out = CamCtl(*camera, "save-shipping -");
    EXPECT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.out.rfind("EM=1\nTM=0\n", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir.File("-")));
    // A new camera whose log must stay empty across both refused saves.
    camera = Camera("TX-7340C-NRLX");
    EXPECT_EQ(CamCtl(*camera, "seq-save missing/seq.cam").status, 3);
    EXPECT_EQ(CamCtl(*camera, "lut-save ALL missing/g.csv").status, 3);
    EXPECT_TRUE(Received(LogOf(cameras)).empty());
}

// Every file tx-camctl writes is read back by it with nothing refused or told, in user and in
// factory mode, and carries the first camera's values to a second one.
TEST_F(CamCtlFiles, EveryFileWrittenIsReadBackWhole) {
    // Sets a user value, two factory gains, a sequencer field and a green table entry on the first
    // camera. The four settings save/apply pairs must then carry BL each time, and the gains only
    // with save-all --factory.
    auto first = Camera("TX-7340C-NRLX");
    WithEngine(*first, [](txsim::CameraEngine& e) {
        e.SetValue("BL", 23);
        e.SetValue("PGRF", 1234);  // factory gains whose mnemonics name two commands each
        e.SetValue("PGBF", -321);
        e.Handle("SQW9=800");
        e.Handle("LUTSG=5");
    });
    const std::pair<const char*, const char*> settings[] = {
        {"save-all", "apply"},
        {"save-all --factory", "apply --factory"},
        {"save-shipping", "apply"},
        {"save-shipping --factory", "apply --factory"},
    };
    for (const auto& [save, apply] : settings) {
        // s.cam is overwritten on each pass, and each pass applies it to its own new camera.
        ASSERT_EQ(CamCtl(*first, std::string(save) + " s.cam").status, 0) << save;
        const std::vector<std::string> file = txtest::FileLines(dir.File("s.cam"));
        // Gives the 1-based number of `line` in the file as text. If the line is absent the result
        // is one past the last line, and the exact error comparison below fails.
        const auto lineOf = [&](const char* line) {
            return std::to_string(std::find(file.begin(), file.end(), line) - file.begin() + 1);
        };
        auto second = Camera("TX-7340C-NRLX");
        // --verbose makes apply name every skipped line, so standard error can be compared whole.
        const Outcome run = CamCtl(*second, std::string(apply) + " --verbose s.cam");
        EXPECT_EQ(run.status, 0) << save << "\n" << run.err;
        // A colour camera has no binning: HB and VB are the only lines left out.
        EXPECT_EQ(run.err, "tx-camctl: line " + lineOf("HB=1") +
                               " \"HB=1\": skipped: HB is not a parameter of this camera model\n"
                               "tx-camctl: line " +
                               lineOf("VB=1") +
                               " \"VB=1\": skipped: VB is not a parameter of this camera model\n"
                               "tx-camctl: " +
                               std::to_string(file.size() - 2) +
                               " lines applied, 2 skipped, 0 refused\n")
            << save;
        WithEngine(*second, [&](txsim::CameraEngine& e) {
            EXPECT_EQ(*e.Value("BL"), 23) << save;
            // save-shipping --factory carries no gains, matching the shipping test above, where
            // --factory leaves the shipping file unchanged.
            const bool factory = std::string(save) == "save-all --factory";
            EXPECT_EQ(*e.Value("PGRF"), factory ? 1234 : 0) << save;
            EXPECT_EQ(*e.Value("PGBF"), factory ? -321 : 0) << save;
        });
    }
    // The sequencer and table files must also load with nothing refused and, for the table,
    // nothing at all on standard error.
    ASSERT_EQ(CamCtl(*first, "seq-save q.cam").status, 0);
    ASSERT_EQ(CamCtl(*first, "lut-save ALL l.csv").status, 0);
    auto second = Camera("TX-7340C-NRLX");
    const Outcome seq = CamCtl(*second, "seq-load --verbose q.cam");
    EXPECT_EQ(seq.status, 0);
    EXPECT_EQ(seq.err, "tx-camctl: 1536 lines completed, 0 refused, 0 too long to send\n");
    const Outcome lut = CamCtl(*second, "lut-load ALL l.csv");
    EXPECT_EQ(lut.status, 0);
    EXPECT_EQ(lut.err, "");
    WithEngine(*second, [](txsim::CameraEngine& e) {
        // The values set by SQW9=800 and LUTSG=5 on the first camera arrive on the second.
        EXPECT_EQ(e.SequenceField(9, 2), 800);
        EXPECT_EQ(e.LutEntry(1, 0), 5);
    });
}

// A factory file from another model starts with that model's MD00 line. Applied in user mode, the
// line is withheld with a warning and status 1, so the camera keeps its own model.
TEST_F(CamCtlFiles, AModelLineOfAnotherModelIsNotSentInUserMode) {
    auto other = Camera("TX-3860M-NRLX");
    ASSERT_EQ(CamCtl(*other, "save-all --factory other.cam").status, 0);
    auto camera = Camera("TX-7340C-NRLX");
    const Outcome run = CamCtl(*camera, "apply other.cam");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("tx-camctl: warning: the file names the model TX-3860M-NRLX, the "
                           "camera is TX-7340C-NRLX; its model line was not sent (only "
                           "--factory writes the model id)\n"),
              std::string::npos)
        << run.err;
    const std::vector<std::string> received = Received(LogOf(cameras));
    EXPECT_EQ(std::count_if(received.begin(), received.end(),
                            [](const std::string& line) { return line.rfind("MD00", 0) == 0; }),
              0);
    WithEngine(*camera, [](txsim::CameraEngine& e) { EXPECT_EQ(e.Model(), "TX-7340C-NRLX"); });
}

// A silent camera: every command says so, naming the port and what went unanswered, and writes
// no file.
TEST_F(CamCtlFiles, ASilentCameraIsNamedWithWhatItLeftUnanswered) {
    // Every command fails at its first exchange, the MD? query: exit 2, with a message naming the
    // device and the 200 ms timeout, and no output file.
    dir.Write("in.cam", "BL=5\n");
    const char* const commands[] = {"save-all o.cam", "save-shipping o.cam", "seq-save o.cam",
                                    "lut-save ALL o.csv", "apply in.cam"};
    for (const char* command : commands) {
        auto camera = Camera("TX-7340C-NRLX");
        txsim::Faults faults;
        faults.noAnswer = true;
        camera->Port().SetFaults(faults);
        const Outcome run = CamCtl(*camera, std::string("--timeout 200 ") + command);
        EXPECT_EQ(run.status, 2) << command;
        EXPECT_EQ(run.err, "tx-camctl: " + camera->SlavePath() +
                               ": no answer from the camera within 200 ms to MD?\n")
            << command;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("o.cam")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("o.csv")));

    // A garbled reply to a table query is no entry of the table.
    auto camera = Camera("TX-7340C-NRLX");
    // A garbled answer to a table query fails the save with status 1, names the query in the
    // message, and leaves no file.
    txsim::Faults faults;
    faults.garble = true;
    camera->Port().SetFaults(faults);
    const Outcome run = CamCtl(*camera, "lut-save R o.csv");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(" for LUTSR?"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir.File("o.csv")));
}

// The device goes away in the middle: every file command says so and exits 3.
TEST_F(CamCtlFiles, ADeviceThatGoesAwayEndsEveryFileCommandWithStatus3) {
    // Forty settings give apply a run of exchanges, as the saves and the 256-line table load have.
    std::string settings;
    for (int i = 0; i < 40; ++i) {
        settings += "BL=" + std::to_string(i) + "\n";
    }
    dir.Write("in.cam", settings);
    dir.Write("in.csv", LutLines("\n", 256));
    const char* const commands[] = {"save-all o.cam", "save-shipping o.cam", "apply in.cam",
                                    "seq-save o.cam", "lut-save ALL o.csv",  "lut-load ALL in.csv"};
    for (const char* command : commands) {
        // A 2 ms reply delay with the hangup fault set. Every command must end with status 3, name
        // the device, and write no file.
        auto camera = Camera("TX-7340C-NRLX", 2);
        txsim::Faults faults;
        faults.hangupMs = 60;
        camera->Port().SetFaults(faults);
        const Outcome run = CamCtl(*camera, command);
        EXPECT_EQ(run.status, 3) << command << "\n" << run.err;
        EXPECT_NE(run.err.find(camera->SlavePath() + ": the device went away"), std::string::npos)
            << command << "\n"
            << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("o.cam")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("o.csv")));
}

// tx-camctl started in the test's folder, not waited for.
pid_t StartCamCtl(const txtest::TempDir& dir, const txsim::PtyServer& camera,
                  const std::vector<std::string>& args) {
    // The child sets its folder, configuration folder and standard error before execv. Any failure
    // before or during exec exits 127, which the signal checks in the caller would not accept.
    const pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(dir.Path().c_str()) != 0) {
            ::_exit(127);
        }
        ::setenv("XDG_CONFIG_HOME", dir.File("config").c_str(), 1);
        // err.txt is truncated; standard output stays the test's own.
        const int err = ::open(dir.File("err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(err, STDERR_FILENO);
        // words must outlive argv, whose pointers point into these strings; execv also needs the
        // trailing null pointer.
        std::vector<std::string> words = {TX_BIN_DIR "/tx-camctl", "--device", camera.SlavePath()};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // The parent returns at once; WaitUpTo collects the child.
    return child;
}

// Waits up to `ms` for the child; its raw status, or -1 (and the child killed) when it is still
// running then.
int WaitUpTo(pid_t child, int ms) {
    // Polls every 10 ms, so ms = 1000 allows about 100 polls. On timeout the child is killed and
    // reaped so no zombie is left, and -1 is returned.
    int status = 0;
    for (int waited = 0; waited < ms; waited += 10) {
        if (::waitpid(child, &status, WNOHANG) == child) {
            return status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return -1;
}

// An input that never comes holds no port and ends within a second on a signal; an interrupted
// save leaves nothing beside its target.
TEST_F(CamCtlFiles, SignalsEndAWaitAndASaveWithoutLeftovers) {
    ::mkfifo(dir.File("fifo.cam").c_str(), 0600);
    // Apply on a FIFO with no writer blocks in open. After 300 ms the child must still be running.
    // It must then die by the signal sent within a second, with nothing sent to the camera.
    for (int signal : {SIGINT, SIGTERM}) {
        auto camera = Camera("TX-7340C-NRLX");
        const pid_t child = StartCamCtl(dir, *camera, {"apply", "fifo.cam"});
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // waitpid with WNOHANG returns 0 while the child is still running.
        ASSERT_EQ(::waitpid(child, nullptr, WNOHANG), 0) << "it waits for a writer";
        ::kill(child, signal);
        const int status = WaitUpTo(child, 1000);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_TRUE(Received(LogOf(cameras)).empty());
    }
    // A save interrupted mid-read, once the camera has received 20 lines or after 1.5 s, must die
    // by the signal, keep the old seq.cam text, and leave no name beginning with a dot in the
    // folder.
    dir.Write("seq.cam", "earlier\n");
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        auto camera = Camera("TX-7340C-NRLX", 2);
        const pid_t child = StartCamCtl(dir, *camera, {"seq-save", "seq.cam"});
        for (int i = 0; i < 300 && Received(LogOf(cameras)).size() < 20; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ::kill(child, signal);
        const int status = WaitUpTo(child, 1000);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(txtest::ReadWhole(dir.File("seq.cam")), "earlier\n");
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
        }
    }
}

}  // namespace
