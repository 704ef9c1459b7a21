/*
 * Builds what `list` shows. Rows drops factory rows unless they are asked for, and drops rows the
 * given model does not support. It looks up each remaining row's read value by control id and
 * names its kind and access class. ParamListText lays those rows out as padded text columns.
 * ParamListJson gives them as objects and takes the raw control id, min and max from the database
 * entry itself.
 */
#include "ParamList.h"

#include <algorithm>
#include <array>
#include <vector>

#include "Json.h"
#include "camera/CameraModel.h"
#include "model/ParamDatabase.h"
#include "protocol/Command.h"
#include "resources/DialogTemplate.h"

namespace tx {
namespace {

// `index` leads back to the database entry. `value` points into the CameraValues map of the
// choice, so it is only valid while that map lives.
struct ListedRow {
    int index;
    std::string name;
    ControlLabel label;
    std::string range;
    std::string kind;
    std::string access;
    const int* value;  // null when none was read
};

struct Named {
    int code;
    const char* text;
};
constexpr Named kKinds[] = {
    {KindCheck, "check"}, {KindList, "list"}, {KindSpin, "spin"}, {KindButton, "button"}};
constexpr Named kAccessClasses[] = {{AccessUser, "user"}, {AccessFactory, "factory"}};

// Searches the fixed table in order; a code missing from it gets `otherwise`. For example, an
// access code that is neither AccessUser nor AccessFactory is listed as "none".
template <std::size_t N>
const char* NameOf(const Named (&names)[N], int code, const char* otherwise) {
    for (const Named& named : names) {
        if (named.code == code) {
            return named.text;
        }
    }
    return otherwise;
}

// A list whose range is 0..0 takes the values of its entries; a button has none.
std::string RangeText(const ParamEntry& row) {
    if (row.kind == KindButton) {
        return "button";
    }
    if (row.kind == KindList && row.min == 0 && row.max == 0) {
        return "list";
    }
    return std::to_string(row.min) + ".." + std::to_string(row.max);
}

// The rows that pass the filters keep their database order and their index.
std::vector<ListedRow> Rows(const ParamDatabase& params, const ParamListChoice& choice) {
    std::vector<ListedRow> rows;
    for (int i = 0; i < params.RowCount(); ++i) {
        const ParamEntry& row = params.Row(i);
        if ((row.access == AccessFactory && !choice.factory) ||
            (choice.model != nullptr && !IsCommandSupported(*choice.model, row.cmdId))) {
            continue;
        }
        const int* value = nullptr;
        if (choice.values != nullptr) {
            const auto found = choice.values->find(row.ctrlId);
            value = found != choice.values->end() ? &found->second : nullptr;
        }
        rows.push_back({i, Command::GetCommandName(row.cmdId),
                        LabelOfControl(params.PageOf(i), row.ctrlId), RangeText(row),
                        NameOf(kKinds, row.kind, "other"),
                        NameOf(kAccessClasses, row.access, "none"), value});
    }
    return rows;
}

// Pads to the column width plus a two-space gap. std::min keeps the unsigned subtraction from
// wrapping if the text is longer than the width. For example, width 4 and "abc" give "abc"
// followed by 3 spaces.
std::string Padded(const std::string& text, std::size_t width) {
    return text + std::string(width - std::min(width, text.size()) + 2, ' ');
}

}  // namespace

std::string ParamListText(const ParamDatabase& params, const ParamListChoice& choice) {
    const std::vector<ListedRow> rows = Rows(params, choice);
    // Only the first four columns are padded. The page column comes last, unpadded, and any read
    // value follows it after two spaces.
    std::array<std::size_t, 4> widths{};
    std::vector<std::array<std::string, 5>> cells;
    for (const ListedRow& row : rows) {
        // A missing label or page is shown as "-". A page is shown in parentheses.
        std::array<std::string, 5> line{
            row.name, row.label.label.empty() ? "-" : row.label.label, row.range, row.access,
            row.label.dialog.empty() ? "-" : "(" + row.label.dialog + ")"};
        for (std::size_t c = 0; c < widths.size(); ++c) {
            widths[c] = std::max(widths[c], line[c].size());
        }
        cells.push_back(std::move(line));
    }
    std::string text;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::string line;
        for (std::size_t c = 0; c < widths.size(); ++c) {
            line += Padded(cells[r][c], widths[c]);
        }
        line += cells[r][4];
        if (rows[r].value != nullptr) {
            line += "  " + std::to_string(*rows[r].value);
        }
        text += line + "\n";
    }
    return text;
}

QJsonArray ParamListJson(const ParamDatabase& params, const ParamListChoice& choice) {
    QJsonArray array;
    for (const ListedRow& row : Rows(params, choice)) {
        const ParamEntry& entry = params.Row(row.index);
        QJsonObject object{{"name", JsonText(row.name)},
                           {"control", entry.ctrlId},
                           {"label", JsonTextOrNull(row.label.label)},
                           {"page", JsonTextOrNull(row.label.dialog)},
                           {"kind", JsonText(row.kind)},
                           {"min", entry.min},
                           {"max", entry.max},
                           {"access", JsonText(row.access)}};
        // The "value" key is present only when values were read at all. Within that, null marks a
        // row the read gave no value for.
        if (choice.values != nullptr) {
            object.insert("value", row.value != nullptr ? QJsonValue(*row.value)
                                                        : QJsonValue(QJsonValue::Null));
        }
        array.append(object);
    }
    return array;
}

}  // namespace tx
