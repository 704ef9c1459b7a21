#include "resources/ControlNames.h"

#include <iterator>
#include <map>
#include <string>

namespace tx {

namespace {

// Where a control stands among the lines of its grid (a group box, or the loose controls of a
// column), counted as the template builder lays them out: a field's label takes a cell of its
// own before the field, kSameCell and kStacked pieces share the cell before them, a spin sits
// in its field's cell and a nested group box takes a line alone.
struct Place {
    int grid = 0;
    int line = -1;
    int cell = -1;
    // For a piece that shares its cell: the first operated control there, and which operated
    // control of the cell this one is (1 for the first).
    int cellHead = -1;
    int piece = 1;
};

struct Line {
    std::vector<std::size_t> members;
    std::string rowHeading;  // the text at the line's start, when it has one
    bool headings = false;   // a line of column headings: texts only, more than one
};

bool TakesLabelCell(ControlKind kind) {
    return kind == ControlKind::Edit || kind == ControlKind::List || kind == ControlKind::ListBox;
}

int GridOf(const DialogTemplate& t, std::size_t index) {
    const int parent = t.ParentGroupIndex(index);
    return parent >= 0 ? parent : -2 - t.controls[index].column;
}

class Namer {
  public:
    explicit Namer(const DialogTemplate& t) : t_(t), places_(t.controls.size()) {}

    std::vector<std::string> Run();

  private:
    void Layout();
    std::string HeadingOver(std::size_t index) const;
    std::string Qualified(std::size_t index) const;

    const DialogTemplate& t_;
    std::vector<Place> places_;
    std::vector<Line> lines_;
    std::map<int, int> openLine_;  // by grid: the line a control may continue, -1 for none
    std::map<int, int> nextCell_;  // by grid: the next free cell of the open line
};

void Namer::Layout() {
    for (std::size_t i = 0; i < t_.controls.size(); ++i) {
        const ControlTemplate& c = t_.controls[i];
        const int grid = GridOf(t_, i);
        Place& place = places_[i];
        place.grid = grid;
        if (c.kind == ControlKind::Spin) {
            if (i > 0 && t_.controls[i - 1].id == c.buddyId) {
                place = places_[i - 1];
            }
            continue;
        }
        auto open = openLine_.try_emplace(grid, -1).first;
        const bool joins = c.Has(kSameCell) || c.Has(kStacked);
        if (c.kind == ControlKind::Group || open->second < 0 || !(joins || c.Has(kSameLine))) {
            open->second = static_cast<int>(lines_.size());
            lines_.emplace_back();
            nextCell_[grid] = 0;
        }
        Line& line = lines_[static_cast<std::size_t>(open->second)];
        int& cell = nextCell_[grid];
        const bool shares = joins && cell > 0;
        if (shares) {
            --cell;
            const Place& before = places_[line.members.back()];
            place.cellHead = before.cellHead;
            place.piece = before.piece;
        } else if (TakesLabelCell(c.kind) && !c.label.empty()) {
            ++cell;
        }
        if (line.members.empty()) {
            const bool text = c.kind == ControlKind::Label || TakesLabelCell(c.kind);
            line.rowHeading = text ? ShownText(c.label) : std::string();
        }
        place.line = open->second;
        place.cell = cell++;
        if (IsOperated(c.kind)) {
            if (place.cellHead < 0) {
                place.cellHead = static_cast<int>(i);
            } else {
                ++place.piece;
            }
        }
        line.members.push_back(i);
        if (c.kind == ControlKind::Group) {
            open->second = -1;  // a nested group box takes its line alone
        }
    }
    for (Line& line : lines_) {
        bool texts = line.members.size() > 1;
        for (std::size_t i : line.members) {
            texts = texts && t_.controls[i].kind == ControlKind::Label;
        }
        line.headings = texts;
    }
}

// The column heading over a control in a line that has a heading of its own: the text in the
// same cell of the line of headings that tops the lines of row headings it belongs to.
std::string Namer::HeadingOver(std::size_t index) const {
    const Place& place = places_[index];
    if (place.line < 0 || lines_[static_cast<std::size_t>(place.line)].rowHeading.empty()) {
        return {};
    }
    for (int l = place.line; l-- > 0;) {
        const Line& line = lines_[static_cast<std::size_t>(l)];
        if (places_[line.members.front()].grid != place.grid) {
            continue;
        }
        if (!line.headings) {
            if (line.rowHeading.empty()) {
                return {};
            }
            continue;
        }
        for (std::size_t i : line.members) {
            if (places_[i].cell == place.cell) {
                return ShownText(t_.controls[i].label);
            }
        }
        return {};
    }
    return {};
}

std::string Namer::Qualified(std::size_t index) const {
    const ControlTemplate& c = t_.controls[index];
    const Place& place = places_[index];
    const std::string row =
        place.line >= 0 ? lines_[static_cast<std::size_t>(place.line)].rowHeading : std::string();
    const std::string parts[] = {ShownText(c.group), row, HeadingOver(index), ShownText(c.label)};
    std::string name;
    for (std::size_t p = 0; p < std::size(parts); ++p) {
        // A part said already, or said again by a later one ("Iris" before "Iris Step"), is
        // left out.
        bool said = parts[p].empty();
        for (std::size_t q = 0; q < std::size(parts) && !said; ++q) {
            said = (q < p && parts[q] == parts[p]) ||
                   (q > p && parts[q].rfind(parts[p] + " ", 0) == 0);
        }
        if (!said) {
            name += (name.empty() ? "" : " ") + parts[p];
        }
    }
    return name;
}

std::vector<std::string> Namer::Run() {
    Layout();
    std::vector<std::string> names(t_.controls.size());
    // How many operated controls of each grid would go by the same plain name.
    std::map<std::pair<int, std::string>, int> uses;
    for (std::size_t i = 0; i < t_.controls.size(); ++i) {
        const ControlKind kind = t_.controls[i].kind;
        if (IsOperated(kind) && kind != ControlKind::Spin) {
            ++uses[{places_[i].grid, t_.controls[i].ShownName()}];
        }
    }
    for (std::size_t i = 0; i < t_.controls.size(); ++i) {
        const ControlTemplate& c = t_.controls[i];
        if (!IsOperated(c.kind)) {
            continue;
        }
        if (c.kind == ControlKind::Spin) {
            names[i] = i > 0 && t_.controls[i - 1].id == c.buddyId ? names[i - 1] : c.ShownName();
            continue;
        }
        const Place& place = places_[i];
        if (place.piece > 1 && c.label.empty() && c.accessibleName.empty()) {
            // A piece of a field split over one cell (a version number's digits).
            names[i] = names[static_cast<std::size_t>(place.cellHead)] + ", part " +
                       std::to_string(place.piece);
            continue;
        }
        const std::string plain = c.ShownName();
        const bool alike = plain.empty() || uses[{places_[i].grid, plain}] > 1;
        names[i] =
            c.accessibleName.empty() && (alike || !HeadingOver(i).empty()) ? Qualified(i) : plain;
    }
    return names;
}

}  // namespace

bool IsOperated(ControlKind kind) {
    switch (kind) {
        case ControlKind::Edit:
        case ControlKind::Spin:
        case ControlKind::List:
        case ControlKind::Check:
        case ControlKind::Radio:
        case ControlKind::PushButton:
        case ControlKind::ListBox:
            return true;
        default:
            return false;
    }
}

std::vector<std::string> AccessibleNames(const DialogTemplate& t) {
    return Namer(t).Run();
}

}  // namespace tx
