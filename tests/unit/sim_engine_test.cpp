// The simulated camera's protocol engine, exchange by exchange, in one process. Each scenario
// is a list of lines sent and the replies expected; "@+N" moves the engine's clock N ms on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/CameraEngine.h"

namespace {

using txsim::CameraEngine;

// Compared by value in RepliesAsExpected. Any reply that starts with "ERROR: " passes, so
// scenarios need not spell out the refusal text.
constexpr const char* kError = "ERROR";  // any refusal: a line beginning with "ERROR: "
// An empty expectation means reply.answered must be false. Clock steps ("@+N") also carry an empty
// expectation, but they are handled before any comparison.
constexpr const char* kSilent = "";      // no reply at all

// send goes to Handle exactly as written, so stray spaces, lower case and a trailing carriage
// return, as in "pe = 600\r", test the engine's own parsing.
struct Step {
    std::string send;
    std::string expect;
};

// name becomes the test's name through the generator lambda at the end of the instantiation, so
// each name must be unique and made only of letters, digits or underscores. model is the string
// the engine is built with.
struct Scenario {
    const char* name;
    const char* model;
    std::vector<Step> steps;
};

// gtest uses this overload to print the parameter, so a failing scenario shows its name rather
// than a byte dump of the struct.
void PrintTo(const Scenario& s, std::ostream* os) {
    *os << s.name;
}

class SimEngineScenario : public ::testing::TestWithParam<Scenario> {};

TEST_P(SimEngineScenario, RepliesAsExpected) {
    const Scenario& sc = GetParam();
    // now is captured by reference, so each "@+N" step changes what the engine reads on its next
    // Handle call. No real time passes.
    std::uint32_t now = 1000;
    CameraEngine engine(sc.model, [&now] { return now; });
    for (const Step& step : sc.steps) {
        // A prefix test: rfind starting at position 0 only matches at the start. "@+499" moves the
        // clock 499 ms on, and a non-numeric N makes stoul throw and fails the test.
        if (step.send.rfind("@+", 0) == 0) {
            now += static_cast<std::uint32_t>(std::stoul(step.send.substr(2)));
            continue;
        }
        txsim::Reply reply = engine.Handle(step.send);
        // Silence is checked first, so a refusal expected as kError can never be confused with no
        // reply at all.
        if (step.expect == kSilent) {
            EXPECT_FALSE(reply.answered) << step.send << " got " << reply.line;
        } else if (step.expect == kError) {
            EXPECT_TRUE(reply.answered) << step.send;
            // An rfind from position 0 that returns 0 means the line begins with "ERROR: ". Any
            // other position, or npos, fails the check.
            EXPECT_EQ(reply.line.rfind("ERROR: ", 0), 0u) << step.send << " got " << reply.line;
        } else {
            EXPECT_TRUE(reply.answered) << step.send;
            EXPECT_EQ(reply.line, step.expect) << "after " << step.send;
        }
    }
}

// The three model strings are passed unchanged to the engine. kColour, kMono and kSmallMono are
// labels used by the scenarios and the tests below.
const char* const kColour = "TX-7340C-NRLX";
const char* const kMono = "TX-7340M-NRLX";
const char* const kSmallMono = "TX-3860M-NRLX";

// Some expectations are derived values. With kMono, HB=2 halves OFC from 400 to 200 and WTC from
// 2064 to 1032. OFL=1001, HTL=1001, OFC=13 and WTC=97 read back as 1000, 1000, 12 and 96, so
// writes are rounded down to a step. After CRS00=1 the engine stays silent at +0 and +499 ms and
// answers at +500. In SequencerRuns, SQIDX reads 3, 3, 7, 8 at one-second steps.
// MD00=tx-3860m-nrlx shows model names are accepted in any case.
INSTANTIATE_TEST_SUITE_P(
    Behaviours, SimEngineScenario,
    ::testing::Values(
        Scenario{"PlainValues",
                 kColour,
                 {{"PE?", "PE=10"},
                  {"PE=500", "COMPLETE"},
                  {"PE?", "PE=500"},
                  {"pe = 600\r", "COMPLETE"},
                  {"PE?", "PE=600"},
                  {"PE=&H3E8", "COMPLETE"},
                  {"PE?", "PE=1000"},
                  {"PE=abc", kError},
                  {"PE=", kError},
                  {"PE=1,2", kError},
                  {"PE?5", kError},
                  {"PE", kError},
                  {"XYZ?", kError},
                  {"XYZ=1", kError},
                  {"", kSilent},
                  {"  ", kSilent},
                  {"UPPW=-77", "COMPLETE"},
                  {"UPPW?", "UPPW=-77"},
                  {"BOF=16383", "COMPLETE"},
                  {"BOF?", "BOF=16383"}}},
        Scenario{"Ranges",
                 kColour,
                 {{"FGA=99", kError},         {"FGA=100", "COMPLETE"},    {"FGA=1600", "COMPLETE"},
                  {"FGA=1601", kError},       {"FGA?", "FGA=1600"},       {"BL=-133", "COMPLETE"},
                  {"BL=-134", kError},        {"PGR=-4533", "COMPLETE"},  {"PGR=37877", kError},
                  {"TI=3", kError},           {"TI=8", "COMPLETE"},       {"TI=12", "COMPLETE"},
                  {"LS0=2", kError},          {"LS0=7", "COMPLETE"},      {"PGIN0=3", kError},
                  {"PGIN0=4", "COMPLETE"},    {"ND0IN1=14", kError},      {"ND0IN1=15", "COMPLETE"},
                  {"ND1IN2=15", kError},      {"ND1IN2=14", "COMPLETE"},  {"CE0=5", kError},
                  {"CE2=4", "COMPLETE"},      {"GMA=3", kError},          {"AWB=6", kError},
                  {"PGDEV=0", kError},        {"PGDEV=4096", "COMPLETE"}, {"SMRW1=15", kError},
                  {"SMRW4=1936", "COMPLETE"}, {"BDRT=5", kError},         {"CSQI=129", kError}}},
        Scenario{"ModelsAndRefusals",
                 kColour,
                 {{"MD?", "MD=TX-7340C-NRLX"},
                  {"MD00?", "MD00=TX-7340C-NRLX"},
                  {"HB?", kError},
                  {"VB=1", kError},
                  {"ABALL?", "ABALL=0"},
                  {"SQPGR1?", "SQPGR1=0"},
                  {"MD=TX-3860M-NRLX", kError},
                  {"MD00=NOT-A-CAMERA", kError},
                  {"MD00=tx-3860m-nrlx", "COMPLETE"},
                  {"MD?", "MD=TX-3860M-NRLX"},
                  {"HB?", "HB=1"},
                  {"ABALL?", kError},
                  {"SQPGR1?", kError},
                  {"SQPGB10=0", kError},
                  {"SQPGR77?", kError},
                  {"HTL?", "HTL=1216"},
                  {"WTC?", "WTC=1936"},
                  {"MD00=TX-3860C-NRLX-AUX1", "COMPLETE"},
                  {"MD?", "MD=TX-3860C-NRLX-AUX1"},
                  {"HB?", kError}}},
        Scenario{"UnsupportedModelAcceptsEverything",
                 "TX-9999Z",
                 {{"MD?", "MD=TX-9999Z"},
                  {"HB?", "HB=1"},
                  {"ABALL?", "ABALL=0"},
                  {"SQPGB3=5", "COMPLETE"},
                  {"SQPGB3?", "SQPGB3=5"}}},
        Scenario{"FlashAreasAndReset",
                 kColour,
                 {{"EA?", "EA=0"},      {"PE=500", "COMPLETE"},  {"SA=1", "COMPLETE"},
                  {"EA?", "EA=1"},      {"PE=700", "COMPLETE"},  {"SA=2", "COMPLETE"},
                  {"LD=1", "COMPLETE"}, {"PE?", "PE=500"},       {"LD=0", "COMPLETE"},
                  {"PE?", "PE=10"},     {"LD=2", "COMPLETE"},    {"PE?", "PE=700"},
                  {"SA=0", kError},     {"SA=4", kError},        {"SA00=1", kError},
                  {"LD=4", kError},     {"EA=1", kError},        {"PE=900", "COMPLETE"},
                  {"CRS00=2", kError},  {"CRS00=1", "COMPLETE"}, {"PE?", kSilent},
                  {"@+499", ""},        {"PE?", kSilent},        {"@+1", ""},
                  {"PE?", "PE=700"},    {"SA00=0", "COMPLETE"},  {"EA?", "EA=0"},
                  {"LD=0", "COMPLETE"}, {"PE?", "PE=700"}}},
        Scenario{"IndexDataTables",
                 kColour,
                 {{"LUTR=5,300", "COMPLETE"},
                  {"LUTR?5", "LUTR=300"},
                  {"LUTG?255", "LUTG=4095"},
                  {"LUTB?16", "LUTB=256"},
                  {"LUTR=256,1", kError},
                  {"LUTR=5,4096", kError},
                  {"LUTR=5", kError},
                  {"LUTR?", kError},
                  {"LUTR?x", kError},
                  {"BMPXW?0", "BMPXW=-1"},
                  {"BMPXW=256,2559", "COMPLETE"},
                  {"BMPXW?256", "BMPXW=2559"},
                  {"BMPXW=257,0", kError},
                  {"BMPYW=3,2048", kError},
                  {"BMPYW=3,-1", "COMPLETE"},
                  {"FBMPYB=512,2047", "COMPLETE"},
                  {"FBMPYB?512", "FBMPYB=2047"},
                  {"FBMPYB=1,2048", kError},
                  {"FBMPXW=4, 17", "COMPLETE"},
                  {"FBMPXW?4", "FBMPXW=17"},
                  {"FBMPXB?4", "FBMPXB=-1"}}},
        Scenario{
            "SequencerEntries",
            kMono,
            {{"SQW3=640", "COMPLETE"},  {"SQW3?", "SQW3=640"},       {"SQW128=800", "COMPLETE"},
             {"SQW128?", "SQW128=800"}, {"SQW129=800", kError},      {"SQW0?", kError},
             {"SQW03?", kError},        {"SQNI128?", "SQNI128=1"},   {"SQNI5?", "SQNI5=6"},
             {"SQF1=0", kError},        {"SQF1=255", "COMPLETE"},    {"SQW1=95", kError},
             {"SQPE5=9", kError},       {"SQPE5=18000", "COMPLETE"}, {"SQHB12=2", "COMPLETE"},
             {"SQHB12?", "SQHB12=2"},   {"SQLUT7=1", "COMPLETE"},    {"SQLUT7?", "SQLUT7=1"},
             {"SQLUT=1", "COMPLETE"},   {"SQLUT?", "SQLUT=1"},       {"SQLUT7?", "SQLUT7=1"},
             {"SQSL=3", "COMPLETE"},    {"SQW?", "SQW=640"},         {"SQSS=129", kError},
             {"SQIDX=2", kError}}},
        Scenario{"SequencerRuns",
                 kColour,
                 {{"AR=1000000", "COMPLETE"},
                  {"SQF3=2", "COMPLETE"},
                  {"SQNI3=7", "COMPLETE"},
                  {"SQSS=3", "COMPLETE"},
                  {"SQIDX?", "SQIDX=1"},
                  {"SQMD=1", "COMPLETE"},
                  {"SQIDX?", "SQIDX=3"},
                  {"@+1000", ""},
                  {"SQIDX?", "SQIDX=3"},
                  {"@+1000", ""},
                  {"SQIDX?", "SQIDX=7"},
                  {"@+1000", ""},
                  {"SQIDX?", "SQIDX=8"},
                  {"SQRST=0", "COMPLETE"},
                  {"SQIDX?", "SQIDX=3"},
                  {"SQSM=1", "COMPLETE"},
                  {"CSQI=42", "COMPLETE"},
                  {"SQIDX?", "SQIDX=42"}}},
        Scenario{"TapGeometryBitsAndClock",
                 kColour,
                 {{"TAGM?", "TAGM=3"}, {"CLCF?", "CLCF=1"},    {"CLCF=0", kError},
                  {"TAGM=2", kError},  {"TAGM=7", "COMPLETE"}, {"BA=1", kError},
                  {"CLCF=0", kError},  {"TAGM=1", "COMPLETE"}, {"CLCF=0", "COMPLETE"},
                  {"TAGM=3", kError},  {"TAGM=7", kError},     {"BA=2", "COMPLETE"},
                  {"TAGM=5", kError},  {"BA=1", "COMPLETE"},   {"TAGM=5", "COMPLETE"},
                  {"BA=2", kError},    {"SDT=12", kError},     {"SDT=10", "COMPLETE"},
                  {"SDT=9", kError},   {"SDT?", "SDT=10"}}},
        Scenario{"GeometryClippedAndRounded",
                 kColour,
                 {{"OFL=1001", "COMPLETE"}, {"OFL?", "OFL=1000"},     {"HTL?", "HTL=1056"},
                  {"HTL=2056", "COMPLETE"}, {"HTL?", "HTL=2056"},     {"OFL?", "OFL=0"},
                  {"HTL=1001", "COMPLETE"}, {"HTL?", "HTL=1000"},     {"OFL=3000", kError},
                  {"HTL=1", kError},        {"OFC=13", "COMPLETE"},   {"OFC?", "OFC=12"},
                  {"WTC?", "WTC=2452"},     {"TAGM=7", "COMPLETE"},   {"OFC?", "OFC=12"},
                  {"WTC?", "WTC=2448"},     {"TAGM=1", "COMPLETE"},   {"CLCF=0", "COMPLETE"},
                  {"BA=0", "COMPLETE"},     {"WTC=2464", "COMPLETE"}, {"OFC?", "OFC=0"},
                  {"WTC=95", kError},       {"WTC=97", "COMPLETE"},   {"WTC?", "WTC=96"}}},
        Scenario{"BinningShrinksTheSensor",
                 kMono,
                 {{"OFC=400", "COMPLETE"},
                  {"WTC?", "WTC=2064"},
                  {"HB=2", "COMPLETE"},
                  {"OFC?", "OFC=200"},
                  {"WTC?", "WTC=1032"},
                  {"WTC=2000", "COMPLETE"},
                  {"WTC?", "WTC=1232"},
                  {"OFC?", "OFC=0"},
                  {"HB=3", kError},
                  {"VB=2", "COMPLETE"},
                  {"HTL?", "HTL=1028"},
                  {"VB=1", "COMPLETE"},
                  {"HTL?", "HTL=2056"}}},
        Scenario{"ExposureLimitsFollowTheFormat",
                 kColour,
                 {{"PEMIN?", "PEMIN=10"},
                  {"PEMAX?", "PEMAX=8000000"},
                  {"PE=9", kError},
                  {"CLCF=2", "COMPLETE"},
                  {"PEMIN?", "PEMIN=20"},
                  {"PE?", "PE=20"},
                  {"PE=10", kError},
                  {"BA=2", "COMPLETE"},
                  {"PEMIN?", "PEMIN=32"},
                  {"PEMAX?", "PEMAX=4000000"},
                  {"PE=4000001", kError},
                  {"PEMIN=5", kError},
                  {"PEMAX=5", kError},
                  {"ARMIN?", "ARMIN=36335"},
                  {"AR=1000", "COMPLETE"},
                  {"AR?", "AR=36335"},
                  {"AR=0", kError}}},
        Scenario{"WhiteBalanceOnce",
                 kColour,
                 {{"AWRS?", "AWRS=0"},    {"AWB=1", "COMPLETE"},   {"AWRS?", "AWRS=4"},
                  {"AWB?", "AWB=1"},      {"@+1000", ""},          {"AWRS?", "AWRS=4"},
                  {"PGR?", "PGR=0"},      {"@+500", ""},           {"AWRS?", "AWRS=0"},
                  {"PGR?", "PGR=1840"},   {"PGB?", "PGB=1760"},    {"AWB?", "AWB=0"},
                  {"AWBA=0", "COMPLETE"}, {"AWBLR=0", "COMPLETE"}, {"AWB=1", "COMPLETE"},
                  {"@+1500", ""},         {"AWRS?", "AWRS=0"},     {"PGR?", "PGR=1800"},
                  {"AWB=4", "COMPLETE"},  {"PGB?", "PGB=1100"},    {"TM=1", "COMPLETE"},
                  {"AWB=1", "COMPLETE"},  {"AWRS?", "AWRS=6"},     {"AWRS=0", kError}}},
        Scenario{"WhiteBalanceOnMonochromeLeavesGains",
                 kMono,
                 {{"PGR=7", "COMPLETE"},
                  {"AWB=1", "COMPLETE"},
                  {"@+2000", ""},
                  {"AWRS?", "AWRS=0"},
                  {"PGR?", "PGR=7"}}},
        Scenario{"RecalibrationsAndAlcStatus",
                 kColour,
                 {{"RS=0", "COMPLETE"},      {"SDRS?", "SDRS=0"},      {"BNUM?", "BNUM=0"},
                  {"BMRCW=0", kError},       {"BMRCW=1", "COMPLETE"},  {"BNUM?", "BNUM=12"},
                  {"BMPXW?0", "BMPXW=77"},   {"BMPYW?1", "BMPYW=350"}, {"BMPXW?12", "BMPXW=-1"},
                  {"FBMTHW=50", "COMPLETE"}, {"FBMRCW=1", "COMPLETE"}, {"FBNUM?", "FBNUM=6"},
                  {"FBMRCB=1", "COMPLETE"},  {"FBBNUM?", "FBBNUM=11"}, {"FBNUM=1", kError},
                  {"ALCST?", "ALCST=0"},     {"AGC=1", "COMPLETE"},    {"ALCST?", "ALCST=3"},
                  {"ASC=1", "COMPLETE"},     {"ALCST?", "ALCST=2"},    {"ALCST=1", kError}}},
        Scenario{"AreaSelectAll",
                 kColour,
                 {{"ALCLR?", "ALCLR=1"},
                  {"ALCLR=0", "COMPLETE"},
                  {"ALCLR?", "ALCLR=0"},
                  {"ALCA=1", "COMPLETE"},
                  {"ALCLR?", "ALCLR=1"},
                  {"ALCA=0", "COMPLETE"},
                  {"ALCLR?", "ALCLR=0"},
                  {"ALCLR=2", kError}}},
        Scenario{"Identification",
                 kColour,
                 {{"VN?", "VN=203"},
                  {"FPVN?", "FPVN=117"},
                  {"XMLVR?", "XMLVR=102"},
                  {"VN=1", kError},
                  {"ID?", "ID=TX00012345"},
                  {"ID=AB12345678", kError},
                  {"ULCK=1", kError},
                  {"ID=AB12345678", kError},
                  {"ULCK=7340", "COMPLETE"},
                  {"ID=AB123456789", kError},
                  {"ID=AB12345678", kError},
                  {"ULCK=7340", "COMPLETE"},
                  {"ID=AB12345678", "COMPLETE"},
                  {"ID?", "ID=AB12345678"},
                  {"ID=XY", kError},
                  {"UD?", "UD="},
                  {"UD=My Id 2", "COMPLETE"},
                  {"UD?", "UD=My Id 2"},
                  {"UD=ABCDEFGHIJKLMNOP", "COMPLETE"},
                  {"UD=ABCDEFGHIJKLMNOPQ", kError},
                  {"UD?", "UD=ABCDEFGHIJKLMNOP"},
                  {"DVW?", "DVW=1.0.0.0"},
                  {"DVW=1.0.2.3", "COMPLETE"},
                  {"DVW?", "DVW=1.0.2.3"},
                  {"DVW=1.0.2", kError},
                  {"DVW=1.0.2.3.4", kError},
                  {"DVW=1..2.3", kError},
                  {"DVW=5", kError},
                  {"TMP0?", "TMP0=4480"},
                  {"@+100000", ""},
                  {"TMP0?", "TMP0=4608"},
                  {"TMP0=1", kError}}},
        Scenario{"CountersAndSoftTrigger",
                 kColour,
                 {{"AR=100000", "COMPLETE"},
                  {"CE0=2", "COMPLETE"},
                  {"@+1000", ""},
                  {"CV0?", "CV0=10"},
                  {"CR0=1", "COMPLETE"},
                  {"CV0?", "CV0=0"},
                  {"CV0=5", kError},
                  {"CR0=2", kError},
                  {"TM=1", "COMPLETE"},
                  {"TI=2", "COMPLETE"},
                  {"CE1=1", "COMPLETE"},
                  {"STRG=0", "COMPLETE"},
                  {"STRG=0", "COMPLETE"},
                  {"CV1?", "CV1=2"},
                  {"CV0?", "CV0=2"},
                  {"@+5000", ""},
                  {"CV0?", "CV0=2"}}},
        Scenario{"VideoSendModeAndExposureMode",
                 kColour,
                 {{"EM?", "EM=1"},
                  {"VSM=1", "COMPLETE"},
                  {"TM?", "TM=1"},
                  {"EM=2", "COMPLETE"},
                  {"VSM?", "VSM=0"},
                  {"VSM=2", kError},
                  {"EM=1", "COMPLETE"},
                  {"VSM=2", "COMPLETE"}}},
        Scenario{
            "ModelDependentLists",
            kMono,
            {{"TPN=4", kError}, {"TPN=3", "COMPLETE"}, {"SDCM=1", kError}, {"SDCM=0", "COMPLETE"}}},
        Scenario{"ColourListsOnColour",
                 kColour,
                 {{"TPN=6", "COMPLETE"}, {"TPN=7", kError}, {"SDCM=1", "COMPLETE"}}},
        Scenario{"SmallSensorGeometry",
                 kSmallMono,
                 {{"WTC?", "WTC=1936"},
                  {"OFL=2000", "COMPLETE"},
                  {"OFL?", "OFL=1214"},
                  {"HTL?", "HTL=2"}}}),
    [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

// Each LUTSB write goes to the next entry in turn: write i stores 4095 - i at entry i. So entry 0
// holds 4095 and entry 255 holds 4095 - 255 = 3840.
TEST(SimEngine, LookUpTablesAreWrittenAndReadInOrder) {
    std::uint32_t now = 0;
    CameraEngine engine(kColour, [&now] { return now; });
    // ASSERT ends the test at the first refused write, since every later entry would then be off
    // by one.
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(engine.Handle("LUTSB=" + std::to_string(4095 - i)).line, "COMPLETE") << i;
    }
    // LutEntry reads the engine's table directly, without going through Handle. Table 2 is the one
    // LUTSB writes, and table 0 the one LUTSR writes.
    EXPECT_EQ(engine.LutEntry(2, 0), 4095);
    EXPECT_EQ(engine.LutEntry(2, 255), 3840);
    EXPECT_EQ(engine.LutEntry(0, 255), 4095);  // red untouched
    // Switching from writing to reading puts the walk back at entry 0, so read i returns 4095 - i.
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(engine.Handle("LUTSB?").line, "LUTSB=" + std::to_string(4095 - i)) << i;
    }
    // A 257th query starts over at entry 0.
    EXPECT_EQ(engine.Handle("LUTSB?").line, "LUTSB=4095");
    // An indexed read of the same table sees the walked writes: entry 1 holds 4095 - 1 = 4094.
    EXPECT_EQ(engine.Handle("LUTB?1").line, "LUTB=4094");
}

// The walk position goes back to entry 0 after another command, after a pause, or on a switch
// between writing and reading. A refused write leaves it where it was.
TEST(SimEngine, LookUpTableWalkStartsOverAfterAnotherCommandOrAPause) {
    std::uint32_t now = 0;
    CameraEngine engine(kColour, [&now] { return now; });
    EXPECT_EQ(engine.Handle("LUTSR=100").line, "COMPLETE");
    EXPECT_EQ(engine.Handle("LUTSR=101").line, "COMPLETE");
    // 5000 is above the largest entry value accepted elsewhere (4095), so it is refused.
    EXPECT_EQ(engine.Handle("LUTSR=5000").line.rfind("ERROR: ", 0), 0u);
    EXPECT_EQ(engine.Handle("LUTSR=102").line, "COMPLETE");  // the refusal did not advance
    // 100 and 101 took entries 0 and 1, so 102 lands on entry 2.
    EXPECT_EQ(engine.LutEntry(0, 2), 102);
    // The reply is ignored. Any other command is enough to restart the walk.
    engine.Handle("PE?");
    EXPECT_EQ(engine.Handle("LUTSR=7").line, "COMPLETE");
    EXPECT_EQ(engine.LutEntry(0, 0), 7);
    // 6000 ms with no commands also restarts the walk, so 8 overwrites entry 0 again.
    now += 6000;
    EXPECT_EQ(engine.Handle("LUTSR=8").line, "COMPLETE");
    EXPECT_EQ(engine.LutEntry(0, 0), 8);
    // Switching from writing to reading starts over too.
    EXPECT_EQ(engine.Handle("LUTSR?").line, "LUTSR=8");
    // Entry 1 still holds 101 from the first writes. The restarts changed only where the walk is,
    // not the table.
    EXPECT_EQ(engine.Handle("LUTSR?").line, "LUTSR=101");
    // Reading a different table's walk starts at its entry 0, which was never written here and
    // reads 0.
    EXPECT_EQ(engine.Handle("LUTSG?").line, "LUTSG=0");
}

// SA=3 stores the state in area 3, and LD=3 brings it back. The table entry and sequencer value
// written after the store are undone, and the engine reports area 3 as current.
TEST(SimEngine, FlashAreasKeepTablesAndSequencer) {
    CameraEngine engine(kColour, [] { return 0u; });
    engine.Handle("LUTG=3,99");
    engine.Handle("SQW2=700");
    engine.Handle("SA=3");
    engine.Handle("LUTG=3,98");
    engine.Handle("SQW2=800");
    EXPECT_EQ(engine.Handle("LD=3").line, "COMPLETE");
    EXPECT_EQ(engine.LutEntry(1, 3), 99);
    // Reads back the 700 written by SQW2 before the store, not the later 800.
    EXPECT_EQ(engine.SequenceField(2, 2), 700);
    EXPECT_EQ(engine.CurrentArea(), 3);
}

// Slow actions report their time in delayMs instead of sleeping. RS and BMRCW use recalibrateMs,
// SA uses storeMs, and an ordinary write reports 0.
TEST(SimEngine, SlowActionsAndBaudRateTellTheLine) {
    CameraEngine engine(kColour, [] { return 0u; });
    txsim::EngineTiming timing;
    timing.recalibrateMs = 250;
    timing.storeMs = 120;
    engine.SetTiming(timing);
    EXPECT_EQ(engine.Handle("RS=0").delayMs, 250u);
    EXPECT_EQ(engine.Handle("BMRCW=1").delayMs, 250u);
    EXPECT_EQ(engine.Handle("SA=1").delayMs, 120u);
    EXPECT_EQ(engine.Handle("PE=100").delayMs, 0u);
    // A successful BDRT write names its new rate in baudAfter: 4 gives 115200 and 0 gives 9600.
    txsim::Reply baud = engine.Handle("BDRT=4");
    EXPECT_EQ(baud.line, "COMPLETE");
    EXPECT_EQ(baud.baudAfter, 115200);
    EXPECT_EQ(engine.Handle("BDRT=0").baudAfter, 9600);
    // A query, and the value 9, both leave baudAfter at 0, meaning the reply carries no new rate.
    EXPECT_EQ(engine.Handle("BDRT?").baudAfter, 0);
    EXPECT_EQ(engine.Handle("BDRT=9").baudAfter, 0);
}

// Value, Text, SetValue and SetText work on the engine's state without being commands, so they
// neither answer nor restart the table walk between the two LUTSR writes.
TEST(SimEngine, InspectionDoesNotDisturbATableWalk) {
    CameraEngine engine(kColour, [] { return 0u; });
    engine.Handle("LUTSR=1");
    EXPECT_EQ(engine.Value("PE"), 10);
    EXPECT_EQ(engine.Value("SQW3"), 2464);
    EXPECT_EQ(engine.Value("PEMAX"), 8000000);
    // Value returns an empty optional for a name the engine does not know, rather than a default
    // number.
    EXPECT_FALSE(engine.Value("NOPE").has_value());
    EXPECT_EQ(engine.Text("MD"), "TX-7340C-NRLX");
    engine.Handle("LUTSR=2");
    EXPECT_EQ(engine.LutEntry(0, 1), 2);
    // SetValue returns true for a known name, and the next query through Handle reports the value
    // it set.
    EXPECT_TRUE(engine.SetValue("PE", 1234));
    EXPECT_EQ(engine.Handle("PE?").line, "PE=1234");
    EXPECT_TRUE(engine.SetText("UD", "hello"));
    EXPECT_EQ(engine.Handle("UD?").line, "UD=hello");
}

}  // namespace
