// tx-camctl's file commands as a process against simulated cameras: what each command sends,
// writes and exits with, and a camera's settings carried to a second camera through a file.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/CameraEngine.h"
#include "engine/PtyServer.h"
#include "support/TempDir.h"

namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

class CamCtlFiles : public ::testing::Test {
  protected:
    // A simulated camera with a traffic log of its own.
    std::unique_ptr<txsim::PtyServer> Camera(const std::string& model,
                                             std::uint32_t replyDelayMs = 0) {
        txsim::PortOptions options;
        options.model = model;
        options.logPath = dir.File("camera" + std::to_string(++cameras) + ".log");
        options.replyDelayMs = replyDelayMs;
        return std::make_unique<txsim::PtyServer>(options);
    }

    Outcome CamCtl(const txsim::PtyServer& camera, const std::string& args) {
        const std::string out = dir.File("out.txt");
        const std::string err = dir.File("err.txt");
        const std::string command = "cd '" + dir.Path() + "' && XDG_CONFIG_HOME='" +
                                    dir.File("config") + "' " TX_BIN_DIR "/tx-camctl --device " +
                                    camera.SlavePath() + " " + args + " >'" + out + "' 2>'" + err +
                                    "'";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, txtest::ReadWhole(out),
                txtest::ReadWhole(err)};
    }

    // The lines the camera received, in order.
    static std::vector<std::string> Received(const std::string& log) {
        std::vector<std::string> lines;
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("RX ", 0) == 0) {
                lines.push_back(line.substr(3));
            }
        }
        return lines;
    }
    std::string LogOf(int camera) const {
        return dir.File("camera" + std::to_string(camera) + ".log");
    }

    static void WithEngine(txsim::PtyServer& camera,
                           const std::function<void(txsim::CameraEngine&)>& action) {
        camera.Port().WithEngine(action);
    }

    txtest::TempDir dir;
    int cameras = 0;
};

TEST_F(CamCtlFiles, ASavedFileMakesASecondCameraAnswerTheSame) {
    auto first = Camera("TX-7340C-NRLX");
    auto second = Camera("TX-7340C-NRLX");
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
    ASSERT_GE(file.size(), 3u);
    EXPECT_EQ(file[0], "EM=1");
    EXPECT_EQ(file[1], "TM=0");

    const Outcome before = CamCtl(*second, "dump");
    const Outcome apply = CamCtl(*second, "apply all.cam");
    EXPECT_EQ(apply.status, 0) << apply.err;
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
    EXPECT_EQ(factory.rfind("MD00=TX-7340C-NRLX\nEM=1\nTM=0\n", 0), 0u);
    EXPECT_EQ(CamCtl(*second, "apply --factory factory.cam").status, 0);
    WithEngine(*second, [](txsim::CameraEngine& e) { EXPECT_EQ(*e.Value("BOF"), 77); });
    EXPECT_EQ(CamCtl(*second, "dump --factory").out, CamCtl(*first, "dump --factory").out);
}

TEST_F(CamCtlFiles, ShippingDataLeavesTheFactoryRowsOut) {
    auto camera = Camera("TX-7340M-NRLX");
    ASSERT_EQ(CamCtl(*camera, "save-shipping ship.cam").status, 0);
    const std::vector<std::string> file = txtest::FileLines(dir.File("ship.cam"));
    EXPECT_EQ(file.size(), 2u + 131u);
    EXPECT_EQ(std::count(file.begin(), file.end(), "BOF=0"), 0);
    EXPECT_NE(std::find(file.begin(), file.end(), "HB=1"), file.end());
    const std::string user = txtest::ReadWhole(dir.File("ship.cam"));
    EXPECT_EQ(CamCtl(*camera, "save-shipping --factory ship.cam").status, 0);
    EXPECT_EQ(txtest::ReadWhole(dir.File("ship.cam")), user);
    EXPECT_EQ(CamCtl(*camera, "seq-save --factory seq.cam").status, 64);
}

TEST_F(CamCtlFiles, ASaveWhoseReadFailsWritesNoFile) {
    // A camera of no known kind is asked for everything, and this one refuses binning.
    auto refusing = Camera("TX-3860C-NRLX-AUX1");
    const std::string earlier = dir.Write("all.cam", "earlier\n");
    Outcome run = CamCtl(*refusing, "save-all all.cam");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(txtest::ReadWhole(earlier), "earlier\n");

    // A camera that goes silent in the middle of the read.
    auto fading = Camera("TX-7340C-NRLX", 10);
    std::thread silence([&] {
        for (int i = 0; i < 500 && Received(LogOf(cameras)).size() < 20; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        txsim::Faults faults;
        faults.noAnswer = true;
        fading->Port().SetFaults(faults);
    });
    run = CamCtl(*fading, "--timeout 300 save-shipping all.cam");
    silence.join();
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(txtest::ReadWhole(earlier), "earlier\n");
}

TEST_F(CamCtlFiles, ApplyReportsRefusalsAndFilesThatCannotBeOpened) {
    auto camera = Camera("TX-7340C-NRLX");
    dir.Write("some.cam", "BL=5\nPE=5\nnot a setting\nFGA=300\n");
    Outcome run = CamCtl(*camera, "apply some.cam");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("tx-camctl: 2 lines applied, 1 skipped, 1 refused\n"),
              std::string::npos);
    const std::vector<std::string> received = Received(LogOf(1));
    EXPECT_EQ(std::vector<std::string>(received.end() - 3, received.end()),
              (std::vector<std::string>{"BL=5", "PE=5", "FGA=300"}));

    run = CamCtl(*camera, "apply missing.cam");
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.err.find("missing.cam\nCouldn't open this file"), std::string::npos);
    EXPECT_EQ(CamCtl(*camera, "save-all /nonexistent-folder/a.cam").status, 3);
}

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
        EXPECT_EQ(e.SequenceField(5, 2), 1000);
        EXPECT_EQ(e.SequenceField(128, 8), 2);
    });
}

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
    EXPECT_EQ(txtest::ReadWhole(dir.File("back.csv")), txtest::ReadWhole(dir.File("full.csv")));

    // A short file changes only the entries it holds; a single colour touches only its table;
    // the first value out of range is reported and stored as 4095.
    dir.Write("short.csv",
              LutFile(3, [](int i) { return "0," + std::to_string(5000 + i) + ",0"; }));
    run = CamCtl(*camera, "lut-load G short.csv");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.err.find("Invalid data value: Line(0) : Value(5000)"), std::string::npos);
    EXPECT_EQ(run.err.find("Value(5001)"), std::string::npos);
    WithEngine(*camera, [](txsim::CameraEngine& e) {
        EXPECT_EQ(e.LutEntry(1, 2), 4095);
        EXPECT_EQ(e.LutEntry(1, 3), 6);
        EXPECT_EQ(e.LutEntry(0, 7), 7);
    });
    ASSERT_EQ(CamCtl(*camera, "lut-save R red.csv").status, 0);
    const std::vector<std::string> red = txtest::FileLines(dir.File("red.csv"));
    ASSERT_EQ(red.size(), 257u);
    EXPECT_EQ(red[8], "7,0,0");
}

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

}  // namespace
