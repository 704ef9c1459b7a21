// The simulated camera's command table: for every mnemonic the handler that serves it, the
// range or the set of values it accepts, and its value after power-up. A mnemonic not named
// below is a plain stored integer (any 32-bit value, 0 at power-up): the camera knows every
// command of the table even where nothing but the factory uses it. The camera keys everything
// by mnemonic; the tool's command table only lends it the names, and a unit test holds them to
// a list of the camera's mnemonics written on its own.

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <span>

#include "engine/Camera.h"
#include "model/CommandTable.h"

namespace txsim {
namespace {

// One row for every mnemonic in names: they share one handler, one min..max range, one power-up
// value and one list of allowed values, which stays empty unless the row gives one.
struct Entry {
    std::initializer_list<const char*> names;
    Handler handler;
    std::int32_t min;
    std::int32_t max;
    std::int32_t initial;
    std::span<const std::int32_t> allowed = {};
};

// Used together as min and max these span every 32-bit value, so such a row bounds nothing by
// range; AllRows gives the same span to each mnemonic it takes from the tool's table.
constexpr std::int32_t kAny = INT32_MIN;
constexpr std::int32_t kAll = INT32_MAX;

// Signal numbers of the routing lists; the gaps are the camera's.
constexpr std::int32_t kTriggerSources[] = {0, 1, 2, 8, 10, 11, 12, 13, 14, 15};
constexpr std::int32_t kLineSources[] = {0, 1, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15};
constexpr std::int32_t kNand0Sources[] = {0, 1, 3, 4, 5, 6, 8, 10, 11, 12, 13, 15};
constexpr std::int32_t kNand1Sources[] = {0, 1, 3, 4, 5, 6, 8, 10, 11, 12, 13, 14};
constexpr std::int32_t kPulseInputs[] = {0, 1, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15};
// 1X2-1Y, 1X4-1Y, 1X8-1Y, 1X3-1Y.
constexpr std::int32_t kTapGeometries[] = {1, 3, 5, 7};
// SDT's row pairs this list with the range 8..12, so a value such as 9 lies inside the range but
// is not in the list.
constexpr std::int32_t kDigitizationBits[] = {8, 10, 12};

// Read once, in order, by AllRows; since each name is written with insert_or_assign, a mnemonic
// named in two entries would end with the later one. Names grouped in one entry share every field,
// so giving one mnemonic its own range or start value means moving it to an entry of its own.
const Entry kEntries[] = {
    // Acquisition and triggering.
    {{"EB"}, &Camera::Setting, 1, 128, 1},
    {{"TM", "TO"}, &Camera::Setting, 0, 1, 0},
    {{"TI"}, &Camera::Setting, 0, 15, 0, kTriggerSources},
    {{"TA"}, &Camera::Setting, 0, 3, 0},
    {{"EM"}, &Camera::ExposureMode, 0, 2, 1},
    {{"PE"}, &Camera::Exposure, 10, 8000000, 10},
    {{"AR"}, &Camera::FramePeriod, 1, 8000000, 1},
    {{"PEMIN", "PEMAX", "ARMIN"}, &Camera::ExposureLimit, 0, 0, 0},
    {{"STRG"}, &Camera::SoftTrigger, kAny, kAll, 0},
    {{"ASC"}, &Camera::Setting, 0, 2, 0},
    {{"ASCEA", "ASCEI"}, &Camera::Setting, 10, 8000000, 10},
    {{"FGA"}, &Camera::Setting, 100, 1600, 100},
    {{"AGC"}, &Camera::Setting, 0, 2, 0},
    {{"AGCF"}, &Camera::Setting, 10, 95, 10},
    {{"AGCGA"}, &Camera::Setting, 200, 1600, 200},
    {{"AGCGI"}, &Camera::Setting, 100, 1500, 100},
    {{"PGR", "PGB"}, &Camera::Setting, -4533, 37876, 0},
    {{"BL"}, &Camera::Setting, -133, 255, 0},
    {{"BLR1", "BLB1"}, &Camera::Setting, -512, 511, 0},
    {{"AWB"}, &Camera::WhiteBalance, 0, 5, 0},
    {{"AWRS"}, &Camera::WhiteBalanceResult, 0, 0, 0},
    {{"AGRS", "ASRS"}, &Camera::Status, 0, 0, 0},
    {{"ALCST"}, &Camera::AlcStatus, 0, 0, 0},

    // Image format and output.
    {{"TAGM"}, &Camera::ImageFormat, 1, 7, 3, kTapGeometries},
    {{"BA"}, &Camera::ImageFormat, 0, 2, 0},
    {{"CLCF"}, &Camera::ImageFormat, 0, 2, 1},
    {{"SDT"}, &Camera::SensorTaps, 8, 12, 8, kDigitizationBits},
    {{"OFL"}, &Camera::Geometry, 0, 2054, 0},
    {{"HTL"}, &Camera::Geometry, 2, 2056, 2056},
    {{"OFC"}, &Camera::Geometry, 0, 2368, 0},
    {{"WTC"}, &Camera::Geometry, 96, 2464, 2464},
    {{"HB", "VB"}, &Camera::Binning, 1, 2, 1},
    {{"BGOE", "VPB"}, &Camera::Setting, 0, 1, 0},
    {{"VSM"}, &Camera::VideoSendMode, 0, 2, 0},
    {{"CSQI"}, &Camera::Setting, 1, 128, 1},
    {{"TPN"}, &Camera::TestPattern, 0, 6, 0},
    {{"TMP0"}, &Camera::Temperature, 0, 0, 0},

    // Image quality.
    {{"LUTC", "GMA"}, &Camera::Setting, 0, 2, 0},
    {{"LUTSR", "LUTSG", "LUTSB"}, &Camera::LutSequential, 0, 4095, 0},
    {{"LUTR", "LUTG", "LUTB"}, &Camera::IndexTable, 0, 4095, 0},
    {{"BMPXW", "FBMPXB", "FBMPXW"}, &Camera::IndexTable, -1, 2559, -1},
    {{"BMPYW", "FBMPYB", "FBMPYW"}, &Camera::IndexTable, -1, 2047, -1},
    {{"BMRCW", "FBMRCW", "FBMRCB"}, &Camera::BlemishRecalibrate, 1, 1, 0},
    {{"BNUM", "FBNUM", "FBBNUM"}, &Camera::Status, 0, 0, 0},
    {{"BMW"}, &Camera::Setting, 0, 1, 0},
    {{"BMTHW"}, &Camera::Setting, 0, 100, 0},
    {{"SDM"}, &Camera::Setting, 0, 3, 0},
    {{"SDCM"}, &Camera::ShadingMode, 0, 1, 0},
    {{"RS"}, &Camera::ShadingRecalibrate, kAny, kAll, 0},
    {{"SDRS"}, &Camera::ShadingResult, 0, 0, 0},
    {{"ALCS", "AWBSU"}, &Camera::Setting, 1, 8, 4},
    {{"ALCA", "AWBA"}, &Camera::AreaSelectAll, 0, 1, 0},
    {{"ALCLR",  "ALCLMR",  "ALCLML",  "ALCLL",  "ALCMLR", "ALCMLMR", "ALCMLML", "ALCMLL",
      "ALCMHR", "ALCMHMR", "ALCMHML", "ALCMHL", "ALCHR",  "ALCHMR",  "ALCHML",  "ALCHL",
      "AWBLR",  "AWBLMR",  "AWBLML",  "AWBLL",  "AWBMLR", "AWBMLMR", "AWBMLML", "AWBMLL",
      "AWBMHR", "AWBMHMR", "AWBMHML", "AWBMHL", "AWBHR",  "AWBHMR",  "AWBHML",  "AWBHL"},
     &Camera::AreaCell,
     0,
     1,
     1},
    {{"ABALL"}, &Camera::Setting, 0, 2, 0},

    // Signal routing and counters.
    {{"PGDEV"}, &Camera::Setting, 1, 4096, 1},
    {{"PGL0", "PGL1", "PGL2", "PGL3", "PGEN0", "PGEN1", "PGEN2", "PGEN3"},
     &Camera::Setting,
     1,
     1048575,
     1},
    {{"PGST0", "PGST1", "PGST2", "PGST3"}, &Camera::Setting, 0, 1048574, 0},
    {{"PGRPT0", "PGRPT1", "PGRPT2", "PGRPT3"}, &Camera::Setting, 0, 255, 0},
    {{"PGCM0", "PGCM1", "PGCM2", "PGCM3"}, &Camera::Setting, 0, 4, 0},
    {{"PGSM0", "PGSM1", "PGSM2", "PGSM3", "PGINV0", "PGINV1", "PGINV2", "PGINV3", "ND0INV1",
      "ND0INV2", "ND1INV1", "ND1INV2", "LI0", "LI1", "LI2", "USC0", "USC1"},
     &Camera::Setting,
     0,
     1,
     0},
    {{"PGIN0", "PGIN1", "PGIN2", "PGIN3"}, &Camera::Setting, 0, 18, 0, kPulseInputs},
    {{"ND0IN1", "ND0IN2"}, &Camera::Setting, 0, 15, 0, kNand0Sources},
    {{"ND1IN1", "ND1IN2"}, &Camera::Setting, 0, 15, 0, kNand1Sources},
    {{"LS0", "LS1", "LS2"}, &Camera::Setting, 0, 15, 0, kLineSources},
    {{"CE0", "CE1", "CE2"}, &Camera::Setting, 0, 4, 0},
    {{"CR0", "CR1", "CR2"}, &Camera::CounterReset, 0, 1, 0},
    {{"CV0", "CV1", "CV2"}, &Camera::CounterValue, 0, 0, 0},

    // Sequencer and multi ROI.
    {{"SQMD", "SQSM"}, &Camera::SequenceSetting, 0, 1, 0},
    {{"SQSS", "SQSL"}, &Camera::SequenceSetting, 1, 128, 1},
    {{"SQR"}, &Camera::Setting, 1, 255, 1},
    {{"SQLUT"}, &Camera::Setting, 0, 1, 0},
    {{"SQF", "SQNI", "SQW", "SQH", "SQOX", "SQOY", "SQGA", "SQPE", "SQHB", "SQVB", "SQBL", "SQPGR",
      "SQPGB"},
     &Camera::SequenceEntryField,
     0,
     0,
     0},
    {{"SQIDX"}, &Camera::SequenceIndex, 0, 0, 0},
    {{"SQRST"}, &Camera::SequenceReset, kAny, kAll, 0},
    {{"SMRW1", "SMRW2", "SMRW3", "SMRW4"}, &Camera::Setting, 16, 1936, 1936},
    {{"SMRH1", "SMRH2", "SMRH3", "SMRH4"}, &Camera::Setting, 2, 1216, 1216},
    {{"SMROX1", "SMROX2", "SMROX3", "SMROX4"}, &Camera::Setting, 0, 1920, 0},
    {{"SMROY1", "SMROY2", "SMROY3", "SMROY4"}, &Camera::Setting, 0, 1214, 0},
    {{"SMROH1", "SMROH2", "SMROH3", "SMROH4", "SMROV1", "SMROV2", "SMROV3", "SMROV4"},
     &Camera::Setting,
     0,
     1,
     0},

    // Lens control.
    {{"PLC", "PIAT", "PIPC"}, &Camera::Setting, 0, 1, 0},
    {{"PLS"}, &Camera::Setting, 0, 6, 1},
    {{"PIS", "PIP"}, &Camera::Setting, 0, 255, 0},
    {{"PLI"}, &Camera::Setting, 0, 11, 1},
    {{"PLA"}, &Camera::Setting, 0, 11, 5},
    {{"PCV"}, &Camera::Setting, 0, 11, 0},
    {{"PLSI"}, &Camera::Setting, 0, 200, 0},
    {{"PLSA"}, &Camera::Setting, 0, 200, 60},
    {{"PLSL"}, &Camera::Setting, 0, 200, 74},

    // Factory calibration.
    {{"BDRT"}, &Camera::BaudRate, 0, 4, 0},
    {{"BAS00", "ADB", "FAS"}, &Camera::Setting, 0, 1, 0},
    {{"BOCMD"}, &Camera::Setting, 0, 1, 1},
    {{"BOCM1", "BOCM2", "BOCM3", "BOCM4"}, &Camera::Setting, 0, 255, 98},
    {{"DBSTA1", "DBSTO1", "DBSTA2", "DBSTO2"}, &Camera::Setting, 0, 255, 0},
    {{"FBMTHB", "FBMTHW"}, &Camera::Setting, 0, 100, 10},
    {{"BOF"}, &Camera::Setting, 0, 16383, 0},
    {{"GF2", "GF3", "GF4"}, &Camera::Setting, -891, 1000, 0},
    {{"PGFR2", "PGFB2", "PGFR3", "PGFB3", "PGFR4", "PGFB4"}, &Camera::Setting, 8192, 24576, 16384},
    {{"BLF2", "BLF3", "BLF4", "BLFR2", "BLFB2", "BLFR3", "BLFB3", "BLFR4", "BLFB4"},
     &Camera::Setting,
     -512,
     511,
     0},
    {{"BLFR1", "BLFB1", "BLF"}, &Camera::Setting, -2048, 2047, 0},
    {{"HKP"}, &Camera::Setting, 16, 30, 23},
    {{"TEMPF"}, &Camera::Setting, 10, 800, 110},
    {{"FGAA"}, &Camera::Setting, -100, 100, 0},
    {{"FGAD", "PGRF", "PGBF", "PGGRF", "PGGBF"}, &Camera::Setting, -4533, 37876, 0},
    {{"BLFR", "BLFB", "BLFGR", "BLFGB"}, &Camera::Setting, -8192, 8191, 0},

    // Identification, flash areas, reset.
    {{"MD"}, &Camera::ModelName, 0, 0, 0},
    {{"MD00"}, &Camera::ModelId, 0, 0, 0},
    {{"UD"}, &Camera::UserId, 0, 0, 0},
    {{"DVW"}, &Camera::DeviceVersion, 0, 0, 0},
    {{"ID"}, &Camera::CameraId, 0, 0, 0},
    {{"ULCK"}, &Camera::Unlock, kAny, kAll, 0},
    {{"VN"}, &Camera::Status, 0, 0, 203},
    {{"FPVN"}, &Camera::Status, 0, 0, 117},
    {{"XMLVR"}, &Camera::Status, 0, 0, 102},
    {{"ST", "ERRER"}, &Camera::Status, 0, 0, 0},
    {{"SA"}, &Camera::Store, 1, 3, 0},
    {{"SA00"}, &Camera::Store, 0, 0, 0},
    {{"LD"}, &Camera::Load, 0, 3, 0},
    {{"EA"}, &Camera::Area, 0, 0, 0},
    {{"CRS00"}, &Camera::Reset, 1, 1, 0},
};

// Built once by AllRows and never changed after, so pointers into byName stay valid for the rest
// of the program; the std::less<> comparator lets FindCommand look up a string_view without
// building a std::string.
struct CommandRows {
    std::map<std::string, CommandRow, std::less<>> byName;
    std::vector<std::string> names;  // every mnemonic the camera answers, once each
};

// The static is initialised once, on the first call, even when threads race to it. Order matters:
// the tool's names are seeded first with plain-setting defaults, then every kEntries row
// overwrites or adds its names, and only then is the name list taken, so it holds both sets.
const CommandRows& AllRows() {
    static const CommandRows rows = [] {
        CommandRows s;
        const tx::CommandTable& table = tx::CommandTable::Instance();
        for (int id = 0; id < table.Count(); ++id) {
            std::string name = table.Name(id);
            // try_emplace keeps the first row if the tool's table repeats a name; every seeded row
            // is a Setting with the full 32-bit range, power-up value 0 and no allowed list.
            s.byName.try_emplace(name, CommandRow{name, &Camera::Setting, kAny, kAll, 0, {}});
        }
        // The rows named below; a name outside the tool's table (PEMAX) is added.
        for (const Entry& entry : kEntries) {
            for (const char* name : entry.names) {
                // The allowed values are copied out of the entry's span into the row, and stay
                // empty for entries that list none.
                CommandRow cmd{name, entry.handler, entry.min, entry.max, entry.initial, {}};
                cmd.allowed.assign(entry.allowed.begin(), entry.allowed.end());
                // This replaces the seeded default for a name the tool already knows, so EB, for
                // example, becomes 1..128 starting at 1, and it inserts names the tool lacks.
                s.byName.insert_or_assign(name, std::move(cmd));
            }
        }
        // The map is ordered, so names comes out sorted by byte value with no repeats, e.g. AGC
        // before AGCF before AR.
        for (const auto& [name, row] : s.byName) {
            s.names.push_back(name);
        }
        return s;
    }();
    return rows;
}

}  // namespace

// Returns nullptr for a mnemonic that neither the tool's table nor kEntries names; the match is
// exact, so case must agree.
const CommandRow* FindCommand(std::string_view name) {
    const auto& rows = AllRows().byName;
    auto it = rows.find(name);
    return it == rows.end() ? nullptr : &it->second;
}

// The sorted, duplicate-free list from AllRows, built once and shared by reference.
const std::vector<std::string>& KnownMnemonics() {
    return AllRows().names;
}

// Reads the whole string as a 32-bit integer: decimal with an optional sign, or hexadecimal
// without a sign after an &H or &h prefix. Any other character, a leading space or a value outside
// the int32 range gives nullopt; "-5" gives -5, "&H1F" gives 31, "2147483648" gives nullopt.
std::optional<std::int32_t> ParseInt(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    int base = 10;
    std::string digits(text);
    // The prefix counts only with at least one character after it; a bare "&H" stays base 10 and
    // then fails in strtoll because '&' is no digit.
    if (digits.size() > 2 && digits[0] == '&' && (digits[1] == 'H' || digits[1] == 'h')) {
        base = 16;
        digits.erase(0, 2);
    }
    // strtoll would skip a leading space and accept a sign in hexadecimal text, so both are
    // refused here; "&H-1" gives nullopt.
    if (digits.empty() || digits[0] == ' ' ||
        (base == 16 && (digits[0] == '-' || digits[0] == '+'))) {
        return std::nullopt;
    }
    // errno is cleared first so that ERANGE from this call alone, a value beyond long long, is
    // caught; the int32 bounds then reject what fits long long but not int32.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(digits.c_str(), &end, base);
    // end at the start means no digit was read; *end other than NUL means trailing text, such as
    // "12a" in decimal.
    if (end == digits.c_str() || *end != '\0' || errno != 0 || v < INT32_MIN || v > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(v);
}

}  // namespace txsim
