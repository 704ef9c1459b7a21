// The simulated camera's tables: the three look-up tables, written and read whole by walking
// them entry after entry, or one entry at a time through index/data commands; and the blemish
// address tables that a recalibration fills.

#include <algorithm>

#include "engine/Camera.h"

namespace txsim {
namespace {

// A walk through a look-up table that pauses this long starts again at entry 0, so that a
// transfer broken off by a time-out does not shift the next one.
constexpr std::uint32_t kLutWalkIdleMs = 5000;

int LutTableOf(std::string_view name) {
    char colour = name.back();
    return colour == 'R' ? 0 : colour == 'G' ? 1 : 2;
}

}  // namespace

Reply Camera::LutSequential(const Request& r) {
    const int table = LutTableOf(r.name);
    const std::uint32_t now = Now();
    if (lutCursor_.table != table || lutCursor_.reading != r.query ||
        now - lutCursor_.lastMs > kLutWalkIdleMs) {
        lutCursor_ = LutCursor{table, r.query, 0, now};
    }
    lutCursor_.lastMs = now;
    auto& lut = cur_.luts[static_cast<std::size_t>(table)];
    if (r.query) {
        std::int32_t value = lut[static_cast<std::size_t>(lutCursor_.next)];
        lutCursor_.next = (lutCursor_.next + 1) % kLutSize;
        return Answer(r, value);
    }
    std::int32_t value = 0;
    if (auto refused = CheckValue(r, value)) {
        return *refused;
    }
    lut[static_cast<std::size_t>(lutCursor_.next)] = value;
    lutCursor_.next = (lutCursor_.next + 1) % kLutSize;
    return Ok();
}

Camera::BlemishTable* Camera::BlemishFor(const std::string& name, int& entries) {
    entries = name[0] == 'F' ? kFactoryBlemishEntries : kUserBlemishEntries;
    if (name == "BMPXW" || name == "BMPYW") {
        return &userWhite_;
    }
    if (name == "FBMPXW" || name == "FBMPYW") {
        return &factoryWhite_;
    }
    if (name == "FBMPXB" || name == "FBMPYB") {
        return &factoryBlack_;
    }
    return nullptr;
}

// NAME?i answers NAME=value of entry i; NAME=i,v stores v into entry i.
Reply Camera::IndexTable(const Request& r) {
    std::int32_t* slot = nullptr;
    int entries = kLutSize;
    std::string indexText = r.arg;
    std::string dataText;
    if (!r.query) {
        std::size_t comma = r.arg.find(',');
        if (comma == std::string::npos) {
            return Fail(r.name + " needs index,data");
        }
        indexText = Trim(r.arg.substr(0, comma));
        dataText = Trim(r.arg.substr(comma + 1));
    }
    auto index = ParseInt(indexText);
    BlemishTable* blemish = r.name.rfind("LUT", 0) == 0 ? nullptr : BlemishFor(r.name, entries);
    if (!index) {
        return Fail(r.name + " needs an index");
    }
    if (*index < 0 || *index >= entries) {
        return Fail(r.name + " index out of range: " + indexText);
    }
    const auto i = static_cast<std::size_t>(*index);
    if (blemish == nullptr) {
        slot = &cur_.luts[static_cast<std::size_t>(LutTableOf(r.name))][i];
    } else {
        bool horizontal = r.name.find("PX") != std::string::npos;
        slot = horizontal ? &blemish->x[i] : &blemish->y[i];
    }
    if (r.query) {
        return Answer(r, *slot);
    }
    auto data = ParseInt(dataText);
    if (!data) {
        return Fail("invalid value \"" + dataText + "\" for " + r.name);
    }
    if (*data < r.row->min || *data > r.row->max) {
        return Fail(r.name + " data out of range: " + dataText);
    }
    *slot = *data;
    return Ok();
}

// The camera looks for defective pixels brighter (white) or darker (black) than the
// threshold allows and keeps their addresses; a lower threshold finds more of them.
Reply Camera::BlemishRecalibrate(const Request& r) {
    if (r.query) {
        return Answer(r, 0);
    }
    std::int32_t value = 0;
    if (auto refused = CheckValue(r, value)) {
        return *refused;
    }
    BlemishTable* table = nullptr;
    std::int32_t threshold = 0;
    std::int32_t* count = nullptr;
    int salt = 0;
    if (r.name == "BMRCW") {
        table = &userWhite_;
        threshold = V("BMTHW");
        count = &bnum_;
        salt = 1;
    } else if (r.name == "FBMRCW") {
        table = &factoryWhite_;
        threshold = V("FBMTHW");
        count = &fbnum_;
        salt = 2;
    } else {
        table = &factoryBlack_;
        threshold = V("FBMTHB");
        count = &fbbnum_;
        salt = 3;
    }
    const int found = std::clamp((100 - threshold) / 8, 0, static_cast<int>(table->x.size()));
    std::fill(table->x.begin(), table->x.end(), -1);
    std::fill(table->y.begin(), table->y.end(), -1);
    for (int k = 0; k < found; ++k) {
        table->x[static_cast<std::size_t>(k)] = (k * 523 + 77 * salt) % model_.width;
        table->y[static_cast<std::size_t>(k)] = (k * 331 + 19 * salt) % model_.height;
    }
    *count = found;
    Reply reply = Ok();
    reply.delayMs = timing_.recalibrateMs;
    return reply;
}

}  // namespace txsim
