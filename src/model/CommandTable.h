#pragma once
// The camera's command mnemonics. A command is named everywhere by its command id, the
// position of its mnemonic in this table; the table never changes during a run.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tx {

enum class ValueType : std::int32_t { Integer = 0, Decimal = 1, Text = 2 };

struct CommandEntry {
    std::int32_t id;
    std::string_view mnemonic;
    ValueType valueType;
    std::int32_t decimals;
};

class CommandTable {
  public:
    static constexpr int kCount = 570;

    static const CommandTable& Instance();

    int Count() const { return kCount; }
    bool IsValidId(int id) const { return id >= 0 && id < kCount; }
    // The caller passes an id in 0..569.
    const CommandEntry& Entry(int id) const { return entries_[static_cast<std::size_t>(id)]; }
    std::string Name(int id) const { return std::string(Entry(id).mnemonic); }
    ValueType TypeOf(int id) const { return Entry(id).valueType; }
    int DecimalsOf(int id) const { return Entry(id).decimals; }

    // The first entry whose mnemonic equals `name` byte for byte, or -1. Four mnemonics stand
    // twice; a name therefore always yields the lower of the two ids.
    int Lookup(std::string_view name) const;

  private:
    CommandTable();
    std::array<CommandEntry, kCount> entries_;
    // The ids ordered by mnemonic, and among equal mnemonics by id: every reply line and file
    // line is looked up, so a lookup is a binary search, and its first match is the lower id.
    std::array<std::int16_t, kCount> byName_;
};

// Command ids that code refers to by name.
namespace cmd {
inline constexpr int EB = 0, VN = 3, MD = 4, UD = 5, DVW = 6, CRS00 = 8, PE = 10, TI = 15, BL = 87;
inline constexpr int LUTR = 122, LUTG = 123, LUTB = 124, ID = 354, MD00 = 355, EA = 351, LD = 349,
                     SA = 350, SA00 = 352, ULCK = 353, ALCST = 486, BDRT = 356, FPVN = 357;
inline constexpr int ARMIN = 545, PEMIN = 546;
inline constexpr int RS = 132, SDRS = 133, BMRCW = 136, BMPXW = 138, BMPYW = 139, BNUM = 337,
                     FBMPXB = 364, FBMPYB = 365, FBMPXW = 368, FBMPYW = 369, FBNUM = 487,
                     FBBNUM = 488;
inline constexpr int EM = 9, TM = 12, STRG = 13, AWB = 107, AWRS = 108, TMP0 = 140;
inline constexpr int LUTSR = 119, LUTSG = 120, LUTSB = 121;
inline constexpr int SQF = 179, SQNI = 180, SQW = 181, SQH = 182, SQOX = 183, SQOY = 184,
                     SQGA = 185, SQPE = 186, SQHB = 187, SQVB = 188, SQLUT = 189, SQBL = 190,
                     SQPGR = 191, SQPGB = 192, SQIDX = 333, SQRST = 334, FBMRCB = 362, FBMRCW = 366,
                     XMLVR = 491;
}  // namespace cmd

}  // namespace tx
