#pragma once
// The fixed contents of the parameter database, as built into the program.

#include <cstdint>

namespace tx {

struct ParamRowDef {
    std::int32_t ctrlId;
    std::int32_t cmdId;
    std::int32_t kind;
    std::int32_t access;
    std::int32_t min;
    std::int32_t max;
    std::int32_t initial;
    std::int32_t masterFile;
    std::int32_t read;
    std::int32_t page;  // dialog resource of the page holding the control, 0 for none
};

inline constexpr int kParamRowCount = 253;
extern const ParamRowDef kParamRows[kParamRowCount];

}  // namespace tx
