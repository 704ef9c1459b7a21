/*
 * Builds the single command table from the mnemonic array once, with all commands Integer except
 * five marked as Text. A name index sorted by mnemonic supports binary-search lookups.
 */
#include "model/CommandTable.h"

#include <algorithm>
#include <numeric>

namespace tx {

const CommandTable& CommandTable::Instance() {
    static const CommandTable table;
    return table;
}

CommandTable::CommandTable() {
    for (int id = 0; id < kCount; ++id) {
        entries_[static_cast<std::size_t>(id)] = {id, kMnemonics[id], ValueType::Integer, 0};
    }
    for (int id : {cmd::MD, cmd::UD, cmd::DVW, cmd::ID, cmd::MD00}) {
        entries_[static_cast<std::size_t>(id)].valueType = ValueType::Text;
    }
    std::iota(byName_.begin(), byName_.end(), std::int16_t{0});
    // The stable sort keeps equal mnemonics in id order, so lower_bound meets the lower id first:
    // Lookup("SQLUT") returns 189, not 335.
    std::stable_sort(byName_.begin(), byName_.end(), [this](std::int16_t a, std::int16_t b) {
        return Entry(a).mnemonic < Entry(b).mnemonic;
    });
}

int CommandTable::Lookup(std::string_view name) const {
    const auto found = std::lower_bound(
        byName_.begin(), byName_.end(), name,
        [this](std::int16_t id, std::string_view wanted) { return Entry(id).mnemonic < wanted; });
    if (found == byName_.end() || Entry(*found).mnemonic != name) {
        return -1;
    }
    return *found;
}

}  // namespace tx
