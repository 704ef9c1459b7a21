#pragma once
// The camera's command mnemonics. A command is named everywhere by its command id, the
// position of its mnemonic in this table; the table never changes during a run.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/CommandIds.h"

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
    static constexpr int kCount = kCommandCount;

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
inline constexpr int EB = CmdId("EB");
inline constexpr int VN = CmdId("VN");
inline constexpr int MD = CmdId("MD");
inline constexpr int UD = CmdId("UD");
inline constexpr int DVW = CmdId("DVW");
inline constexpr int CRS00 = CmdId("CRS00");
inline constexpr int PE = CmdId("PE");
inline constexpr int TI = CmdId("TI");
inline constexpr int BL = CmdId("BL");
inline constexpr int LUTR = CmdId("LUTR");
inline constexpr int LUTG = CmdId("LUTG");
inline constexpr int LUTB = CmdId("LUTB");
inline constexpr int ID = CmdId("ID");
inline constexpr int MD00 = CmdId("MD00");
inline constexpr int EA = CmdId("EA");
inline constexpr int LD = CmdId("LD");
inline constexpr int SA = CmdId("SA");
inline constexpr int SA00 = CmdId("SA00");
inline constexpr int ULCK = CmdId("ULCK");
inline constexpr int ALCST = CmdId("ALCST");
inline constexpr int BDRT = CmdId("BDRT");
inline constexpr int FPVN = CmdId("FPVN");
inline constexpr int ARMIN = CmdId("ARMIN");
inline constexpr int PEMIN = CmdId("PEMIN");
inline constexpr int RS = CmdId("RS");
inline constexpr int SDRS = CmdId("SDRS");
inline constexpr int BMRCW = CmdId("BMRCW");
inline constexpr int BMPXW = CmdId("BMPXW");
inline constexpr int BMPYW = CmdId("BMPYW");
inline constexpr int BNUM = CmdId("BNUM");
inline constexpr int FBMPXB = CmdId("FBMPXB");
inline constexpr int FBMPYB = CmdId("FBMPYB");
inline constexpr int FBMPXW = CmdId("FBMPXW");
inline constexpr int FBMPYW = CmdId("FBMPYW");
inline constexpr int FBNUM = CmdId("FBNUM");
inline constexpr int FBBNUM = CmdId("FBBNUM");
inline constexpr int EM = CmdId("EM");
inline constexpr int TM = CmdId("TM");
inline constexpr int STRG = CmdId("STRG");
inline constexpr int AWB = CmdId("AWB");
inline constexpr int AWRS = CmdId("AWRS");
inline constexpr int TMP0 = CmdId("TMP0");
inline constexpr int LUTSR = CmdId("LUTSR");
inline constexpr int LUTSG = CmdId("LUTSG");
inline constexpr int LUTSB = CmdId("LUTSB");
inline constexpr int SQF = CmdId("SQF");
inline constexpr int SQNI = CmdId("SQNI");
inline constexpr int SQW = CmdId("SQW");
inline constexpr int SQH = CmdId("SQH");
inline constexpr int SQOX = CmdId("SQOX");
inline constexpr int SQOY = CmdId("SQOY");
inline constexpr int SQGA = CmdId("SQGA");
inline constexpr int SQPE = CmdId("SQPE");
inline constexpr int SQHB = CmdId("SQHB");
inline constexpr int SQVB = CmdId("SQVB");
inline constexpr int SQLUT = CmdId("SQLUT");
inline constexpr int SQBL = CmdId("SQBL");
inline constexpr int SQPGR = CmdId("SQPGR");
inline constexpr int SQPGB = CmdId("SQPGB");
inline constexpr int SQIDX = CmdId("SQIDX");
inline constexpr int SQRST = CmdId("SQRST");
inline constexpr int FBMRCB = CmdId("FBMRCB");
inline constexpr int FBMRCW = CmdId("FBMRCW");
inline constexpr int XMLVR = CmdId("XMLVR");
}  // namespace cmd

}  // namespace tx
