#pragma once
// The fixed contents of the parameter database, as built into the program.

#include <cstdint>

namespace tx {

enum ParamKind : std::int32_t { KindCheck = 1, KindList = 4, KindSpin = 6, KindButton = 7 };
enum AccessClass : std::int32_t { AccessNone = 0, AccessUser = 1, AccessFactory = 2 };

// The dialog resource of a row whose control no page holds.
inline constexpr int kNoPage = 0;

struct ParamRowDef {
    int ctrl;
    int cmd;
    ParamKind kind;
    AccessClass access;
    std::int32_t min;
    std::int32_t max;
    std::int32_t initial;
    bool masterFile;  // written to and read from the settings file
    bool read;        // queried by the full read
    int page;         // dialog resource of the page holding the control, kNoPage for none
};

inline constexpr int kParamRowCount = 253;
extern const ParamRowDef kParamRows[kParamRowCount];

}  // namespace tx
