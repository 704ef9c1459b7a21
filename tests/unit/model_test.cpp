// The command table and the parameter database: ids, first-match rules, counts and messages.

#include <gtest/gtest.h>

#include "camera/CoreServices.h"
#include "camera/ReadPlan.h"
#include "model/CommandIds.h"
#include "model/CommandTable.h"
#include "model/FactoryAControls.h"
#include "model/ParamDatabase.h"
#include "model/ParamTable.h"
#include "model/UnshownControls.h"
#include "model/UserAControls.h"
#include "model/UserBControls.h"
#include "model/UserCControls.h"
#include "model/UserDControls.h"
#include "support/MemorySettingsStore.h"
#include "support/ScriptedPlatform.h"

namespace {

using tx::CommandTable;
using tx::ParamDatabase;

// The table holds 570 mnemonics with ids 0 to 569. Lookup matches whole names exactly, so a
// different letter case, a trailing space, a prefix such as "E" or "SQP", or a longer name such as
// "BLFGBX" all give -1.
TEST(CommandTable, IdsAndLookups) {
    const CommandTable& table = CommandTable::Instance();
    EXPECT_EQ(table.Count(), 570);
    EXPECT_EQ(table.Name(0), "EB");
    EXPECT_EQ(table.Name(569), "BLFGB");

    // "PEMIN" stands in the table while "PEMAX" does not, as its -1 shows.
    const std::pair<const char*, int> cases[] = {
        {"EB", 0},       {"BLFGB", 569}, {"BOF", 88},      {"SQLUT", 189},   {"PGRF", 392},
        {"PGBF", 393},   {"SQPE7", 269}, {"AWBMHML", 170}, {"ALCLR", 143},   {"ALCHL", 158},
        {"AWBLR", 160},  {"AWBHL", 175}, {"SQF1", 193},    {"SQPGB10", 332}, {"ND1IN2", 52},
        {"ND1INV1", 63}, {"CV2", 555},   {"PEMIN", 546},   {"bof", -1},      {"PEMAX", -1},
        {"", -1},        {"EB ", -1},    {"A", -1},        {"ZZZZZZZ", -1},  {"SQP", -1},
        {"BLFGBX", -1},  {"E", -1},
    };
    for (const auto& [name, id] : cases) {
        EXPECT_EQ(table.Lookup(name), id) << name;
    }
    // Every id names itself, except the higher member of the four duplicated mnemonics.
    for (int id = 0; id < table.Count(); ++id) {
        const int found = table.Lookup(table.Name(id));
        if (id == 335 || id == 561 || id == 562 || id == 565) {
            EXPECT_LT(found, id);
        } else {
            EXPECT_EQ(found, id) << table.Name(id);
        }
    }
}

// Collects the Text entries in id order and finds exactly five; the same loop checks that no entry
// at all is Decimal.
TEST(CommandTable, TextEntriesAreExactlyTheFive) {
    const CommandTable& table = CommandTable::Instance();
    std::vector<std::string> texts;
    for (int id = 0; id < table.Count(); ++id) {
        if (table.TypeOf(id) == tx::ValueType::Text) {
            texts.push_back(table.Name(id));
        }
        EXPECT_NE(table.TypeOf(id), tx::ValueType::Decimal);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"MD", "UD", "DVW", "ID", "MD00"}));
}

// The compile-time lookup agrees with the table's own: a mnemonic's first occurrence, and the
// second where one stands twice.
static_assert(tx::CmdId("EB") == 0 && tx::CmdId("PE") == 10 && tx::CmdId("BLFGB") == 569);
// The second argument picks the occurrence: "SQLUT" is 189 the first time and 335 the second.
// "PGRF" and "BOF" first stand at 392 and 88, with their second ids at 561 and 565.
static_assert(tx::CmdId("SQLUT") == 189 && tx::CmdId("SQLUT", 2) == 335);
static_assert(tx::CmdId("BOF", 2) == 565 && tx::CmdId("PGRF", 2) == 561);

// Comparing the two lookups rather than the strings lets the duplicated mnemonics pass too, since
// both sides resolve to the first occurrence.
TEST(CommandIds, EveryMnemonicFindsItsFirstId) {
    const CommandTable& table = CommandTable::Instance();
    for (int id = 0; id < table.Count(); ++id) {
        EXPECT_EQ(table.Lookup(tx::kMnemonics[id]), table.Lookup(table.Name(id))) << id;
    }
}

// Rows read back by their names, field by field, against the rows as numbers.
TEST(ParamTable, RowsByName) {
    using namespace tx;
    // Scans kParamRows in order and returns the first row with the control id, or nullptr when no
    // row has it.
    const auto row = [](int ctrl) -> const ParamRowDef* {
        for (const ParamRowDef& r : kParamRows) {
            if (r.ctrl == ctrl) {
                return &r;
            }
        }
        return nullptr;
    };
    // The expected fields of one row, written as raw numbers so that the named constants below are
    // checked against them on their own.
    struct Case {
        int ctrl, cmd, kind, access, min, max, initial;
        bool masterFile, read;
        int page;
    };
    const Case cases[] = {
        {1943, 10, 6, 1, 10, 8000000, 10, true, true, 112},
        {1976, 15, 4, 1, 0, 0, 0, true, true, 112},
        {4021, 143, 1, 1, 0, 1, 1, true, true, 113},
        {4051, 174, 1, 1, 0, 1, 1, true, true, 113},
        {4909, 335, 4, 1, 0, 0, 0, false, true, 115},
        {5058, 532, 6, 1, 0, 1, 0, true, true, 115},
        {2533, 88, 6, 2, 0, 16383, 0, true, true, 0},
        {5142, 565, 6, 2, 0, 256, 0, true, true, 107},
        {5106, 0, 7, 0, 0, 0, 0, false, false, 115},
        {5150, 569, 6, 2, -8192, 8191, 0, true, true, 107},
    };
    // The same controls by their named constants, in the order of the cases; the static_assert
    // keeps the two arrays the same length.
    const int named[] = {userA::kExposureTime, userA::kTriggerSource,
                         userB::kAlcAreaFirst, userB::kAwbAreaFirst + 14,
                         userD::kLutMode,      userD::Roi(userD::RoiVEnable, 3),
                         unshown::kBOF,        factoryA::kBlackOffsetAll,
                         userD::kWrite,        factoryA::kBlackLevelGb};
    static_assert(std::size(named) == std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.ctrl);
        EXPECT_EQ(named[i], c.ctrl);
        const ParamRowDef* r = row(c.ctrl);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->cmd, c.cmd);
        EXPECT_EQ(r->kind, c.kind);
        EXPECT_EQ(r->access, c.access);
        EXPECT_EQ(r->min, c.min);
        EXPECT_EQ(r->max, c.max);
        EXPECT_EQ(r->initial, c.initial);
        EXPECT_EQ(r->masterFile, c.masterFile);
        EXPECT_EQ(r->read, c.read);
        EXPECT_EQ(r->page, c.page);
    }
}

// The database takes the platform so that its message boxes are recorded. platform is declared
// first, so it is constructed before db.
class ParamDatabaseTest : public ::testing::Test {
  protected:
    txtest::ScriptedPlatform platform;
    ParamDatabase db{platform};
};

// A freshly built database has 253 rows: 235 readable, 177 of them readable user parameters. No
// button row and none of the four BMPXW and BMPYW rows is readable. Every value equals its
// previous value, and every spin mode is 0.
TEST_F(ParamDatabaseTest, RowsAndCounts) {
    EXPECT_EQ(db.RowCount(), 253);
    EXPECT_EQ(db.CountReadableParams(), 235);
    EXPECT_EQ(db.CountReadableUserParams(), 177);
    int buttons = 0, blemishRows = 0;
    for (int i = 0; i < db.RowCount(); ++i) {
        const auto& row = db.Row(i);
        if (row.kind == tx::KindButton) {
            ++buttons;
            EXPECT_FALSE(db.IsReadableParam(i));
        }
        if (row.cmdId == tx::cmd::BMPXW || row.cmdId == tx::cmd::BMPYW) {
            ++blemishRows;
            EXPECT_FALSE(db.IsReadableParam(i));
        }
        EXPECT_EQ(row.value, row.prevValue);
        EXPECT_EQ(row.spinMode, 0);
    }
    EXPECT_EQ(buttons, 14);
    EXPECT_EQ(blemishRows, 4);
    EXPECT_TRUE(platform.boxes.empty());
}

// ToCtrlId gives the control of the first row that binds a command id; the second PGRF (561) binds
// the factory digital red gain.
TEST_F(ParamDatabaseTest, ToCtrlIdTakesTheFirstRow) {
    EXPECT_EQ(db.ToCtrlId(tx::cmd::LUTR), tx::userB::kLutRIndex);
    EXPECT_EQ(db.ToCtrlId(tx::cmd::EB), tx::userD::kWrite);
    EXPECT_EQ(db.ToCtrlId(tx::CmdId("CV0")), tx::userC::kCounterRead[0]);
    EXPECT_EQ(db.ToCtrlId(tx::CmdId("PGRF", 2)), tx::factoryA::kGainDigitalRed);
    EXPECT_TRUE(platform.boxes.empty());

    // The failure returns -1 and raises one Exclamation box with an empty caption and the command
    // id in decimal.
    EXPECT_EQ(db.ToCtrlId(tx::CmdId("PGRF")), -1);  // no row binds the first PGRF
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text, "Unexpected error occurred in ToCtrlId(): Command id is 392");
    EXPECT_EQ(platform.boxes[0].icon, tx::MsgIcon::Exclamation);
    EXPECT_EQ(platform.boxes[0].caption, "");
}

// Control id 1 is in no row, so every accessor returns its failure value: -1, false or 0. Ten
// calls raise nine boxes. A box names the method that did the failing lookup, not always the one
// called: GetPrevDataValue reports as GetDataValue.
TEST_F(ParamDatabaseTest, FailedLookupsShowTheirMessages) {
    EXPECT_EQ(db.GetDataValue(1), -1);
    EXPECT_EQ(db.GetPrevDataValue(1), -1);
    EXPECT_FALSE(db.SetDataValue(1, 3));
    EXPECT_EQ(db.ToCmdId(1), -1);
    EXPECT_EQ(db.CtrlId2TblIndex(1), -1);
    int min = 7, max = 8;
    EXPECT_FALSE(db.GetDataRange(1, min, max));
    EXPECT_FALSE(db.SetDataRange(1, 0, 1));
    EXPECT_EQ(db.GetSpinMode(1), -1);
    EXPECT_FALSE(db.IsFactoryParam(1));
    EXPECT_EQ(db.IsMasterFileParam(1), 0);
    EXPECT_EQ(platform.BoxTexts(),
              (std::vector<std::string>{
                  "Unexpected error occurred in GetDataValue().",
                  "Unexpected error occurred in GetDataValue().",
                  "Unexpected error occurred in SetDataValue().",
                  "Unexpected error occurred in ToCmdId().",
                  "Unexpected error occurred in CtrlId2TblIndex().",
                  "Unexpected error occurred in CtrlId2TblIndex().",
                  "Unexpected error occurred in CtrlId2TblIndex().",
                  "Unexpected error occurred in CtrlId2TblIndex().",
                  "ERROR: IsFactoryParam(): Control id \"1: 0x1\" is not registered in database "
                  "table",
              }));
    // A failed GetDataRange leaves min as it was.
    EXPECT_EQ(min, 7);
    // A stored -1 and a failed lookup look alike to the caller.
    EXPECT_EQ(db.GetDataValue(tx::userB::kWhiteHPosition), -1);
}

TEST_F(ParamDatabaseTest, ValuesRangesAndCommits) {
    // BOF's row is a factory parameter; exposure time's is not.
    EXPECT_TRUE(db.IsFactoryParam(tx::unshown::kBOF));
    EXPECT_FALSE(db.IsFactoryParam(tx::userA::kExposureTime));

    // Below the row's minimum of 10: stored anyway.
    EXPECT_TRUE(db.SetDataValue(tx::userA::kExposureTime, 5));
    EXPECT_EQ(db.GetDataValue(tx::userA::kExposureTime), 5);

    // Before the commit, the previous value is still the starting 1. CommitDataValues copies each
    // current value into the previous one, so it then reads 100.
    EXPECT_TRUE(db.SetDataValue(tx::userA::kFramePeriod, 100));
    EXPECT_EQ(db.GetPrevDataValue(tx::userA::kFramePeriod), 1);
    db.CommitDataValues();
    EXPECT_EQ(db.GetPrevDataValue(tx::userA::kFramePeriod), 100);

    EXPECT_TRUE(db.SetDataRange(tx::userA::kExposureTime, 30, 20));  // no check that min <= max
    int min = 0, max = 0;
    EXPECT_TRUE(db.GetDataRange(tx::userA::kExposureTime, min, max));
    EXPECT_EQ(min, 30);
    EXPECT_EQ(max, 20);
}

// The master-file flag is an int, not a bool. Exposure time starts at 1, and SetMasterFileCommand
// sets it by command id to 0 or 2, which reads back as set. No row binds the first PGRF, so
// setting it fails with two boxes.
TEST_F(ParamDatabaseTest, MasterFileFlag) {
    EXPECT_EQ(db.IsMasterFileParam(tx::userA::kExposureTime), 1);
    EXPECT_TRUE(db.SetMasterFileCommand(tx::cmd::PE, 0));
    EXPECT_EQ(db.IsMasterFileParam(tx::userA::kExposureTime), 0);
    EXPECT_TRUE(db.SetMasterFileCommand(tx::cmd::PE, 2));
    EXPECT_EQ(db.IsMasterFileParam(tx::userA::kExposureTime), 2);
    EXPECT_FALSE(db.SetMasterFileCommand(tx::CmdId("PGRF"), 1));
    EXPECT_EQ(platform.BoxTexts(),
              (std::vector<std::string>{"Invalid Parameter in SetMasterFileCommand().",
                                        "Unexpected error occurred in SetMasterFileCommand()."}));
}

// The rows a full read queries, by model and mode.
TEST(ReadPlan, RowsByModelAndMode) {
    // The read plan is built from a full CoreServices, using its database and camera model; each
    // case changes modelIndex on the same model.
    txtest::ScriptedPlatform platform;
    tx::FakeClock clock;
    txtest::MemorySettingsStore store;
    tx::CoreServices core(platform, clock, store);
    const ParamDatabase& db = core.params;
    tx::CameraModel& model = core.model;
    struct Case {
        int modelIndex;
        bool factory;
        std::size_t rows;
    };
    // For each model, the factory mode adds 21 rows: 147 to 168, 148 to 169, 149 to 170.
    const Case cases[] = {{3, false, 147}, {3, true, 168},  {2, false, 148},
                          {2, true, 169},  {6, false, 149}, {6, true, 170}};
    for (const auto& c : cases) {
        model.modelIndex = c.modelIndex;
        const auto rows = tx::FullReadRows(db, model, c.factory);
        EXPECT_EQ(rows.size(), c.rows) << c.modelIndex << " " << c.factory;
        // The rows come strictly ascending: in table order, with no repeats.
        for (std::size_t i = 1; i < rows.size(); ++i) {
            EXPECT_LT(rows[i - 1], rows[i]);
        }
        for (int row : rows) {
            const int cmd = db.Row(row).cmdId;
            // A colour model never queries the HB or VB rows, and a monochrome model never queries
            // ABALL.
            if (model.IsColorModel()) {
                EXPECT_TRUE(cmd != tx::CmdId("HB") && cmd != tx::CmdId("VB"));
            }
            if (model.IsMonochromeModel()) {
                EXPECT_NE(cmd, tx::CmdId("ABALL"));
            }
        }
    }
}

}  // namespace
