#include "resources/qt/TemplateBuilder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <list>
#include <set>
#include <vector>

#include "resources/ControlNames.h"
#include "resources/qt/UpDownButton.h"

namespace tx {

QString ControlObjectName(int id) {
    return QStringLiteral("ctrl%1").arg(id);
}

QWidget* BuiltTemplate::Control(int id) const {
    auto it = controls.find(id);
    return it == controls.end() ? nullptr : it->second;
}

int BuiltTemplate::SpinOf(int editId) const {
    auto it = spinOfEdit.find(editId);
    return it == spinOfEdit.end() ? kStaticId : it->second;
}

namespace {

constexpr char kCtrlIdProperty[] = "ctrlId";

// One grid of lines: a group box's contents or the loose controls of a column. Fields and
// their labels stand in the grid's cells so that they line up from line to line; a line that
// starts with a button or a check box is a plain row of its own across the grid.
struct Grid {
    QGridLayout* layout = nullptr;
    QHBoxLayout* flow = nullptr;  // the current line when it is a plain row
    QBoxLayout* cell = nullptr;   // the last cell when later controls share it
    int row = -1;
    int col = 0;
    bool lineOpen = false;  // a control may continue the current line
    bool expands = false;

    void NewLine(bool plainRow) {
        ++row;
        col = 0;
        lineOpen = true;
        flow = nullptr;
        cell = nullptr;
        if (plainRow) {
            flow = new QHBoxLayout;
            flow->setSpacing(4);
            layout->addLayout(flow, row, 0, 1, -1);
        }
    }
    void Add(QWidget* w, Qt::Alignment align) {
        if (flow != nullptr) {
            flow->addWidget(w, 0, align);
        } else {
            layout->addWidget(w, row, col, align);
        }
        ++col;
        cell = nullptr;
    }
    void CloseLine() {
        if (flow != nullptr) {
            flow->addStretch(1);
            flow = nullptr;
        }
        cell = nullptr;
        lineOpen = false;
    }
};

QGridLayout* NewGridLayout() {
    auto* g = new QGridLayout;
    g->setContentsMargins(6, 4, 6, 4);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(3);
    return g;
}

bool Expands(ControlKind kind) {
    return kind == ControlKind::Tab || kind == ControlKind::ListBox;
}

bool StartsPlainRow(ControlKind kind) {
    return kind == ControlKind::PushButton || kind == ControlKind::Check ||
           kind == ControlKind::Radio;
}

bool JoinsCell(const ControlTemplate& c) {
    return c.Has(kSameCell) || c.Has(kStacked);
}

// A field with its label in a cell of its own beside it.
bool TakesLabelCell(ControlKind kind) {
    return kind == ControlKind::Edit || kind == ControlKind::List || kind == ControlKind::ListBox;
}

// Numbers and short displays get a field of fixed width; text fields grow with their column.
bool IsCompactEdit(const ControlTemplate& c, bool hasSpin) {
    return hasSpin || c.Has(kNarrow) || c.Has(kDigitsOnly) || c.Has(kReadOnly) || c.Has(kDisabled);
}

// Fixed-size controls keep their size at the left of their cell; column headings and boxes
// without text stand centred over and under each other.
Qt::Alignment CellAlignment(const ControlTemplate& c) {
    if (Expands(c.kind)) {
        return {};
    }
    if (c.kind == ControlKind::Edit && !IsCompactEdit(c, false)) {
        return Qt::AlignVCenter;  // a text field takes the width of its column
    }
    const bool centred = (c.kind == ControlKind::Label && c.Has(kSameLine)) ||
                         (c.kind == ControlKind::Check && c.label.empty());
    return (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
}

void SetCtrlId(QWidget* w, int id) {
    w->setProperty(kCtrlIdProperty, id);
}

class Builder {
  public:
    Builder(const DialogTemplate& t, QWidget* host) : t_(t), host_(host) {}

    BuiltTemplate Run();

  private:
    void Place(std::size_t index);
    void PlaceGroup(std::size_t index);
    void AttachSpin(std::size_t index);
    QWidget* Create(std::size_t index, bool hasSpin, QWidget* parent);
    QLineEdit* CreateEdit(const ControlTemplate& c, bool hasSpin, QWidget* parent);
    bool HasSpin(std::size_t index) const;
    Grid& GridFor(std::size_t index);
    QVBoxLayout* ColumnLayout(int column);
    void MarkExpanding(std::size_t index, Grid& grid);
    void Register(int id, QWidget* w);
    void GiveMnemonics();
    void Finish();

    const DialogTemplate& t_;
    // What screen readers and GUI test tools call each control, by index.
    const std::vector<std::string> names_ = AccessibleNames(t_);
    QWidget* host_;
    QWidget* content_ = nullptr;
    QVBoxLayout* root_ = nullptr;
    QHBoxLayout* columns_ = nullptr;
    std::map<int, QVBoxLayout*> columnLayouts_;
    std::list<Grid> grids_;
    std::map<int, Grid*> looseGrid_;               // by column; a group box placed there ends it
    std::map<std::size_t, Grid*> groupGrid_;       // by index of the group box control
    std::map<std::size_t, QBoxLayout*> editCell_;  // edit field index -> the cell of its spin
    std::vector<QWidget*> created_;                // widget of each control index
    std::vector<bool> expands_;  // by control index: holds something that takes spare room
    std::vector<std::pair<QGridLayout*, int>> placedAt_;  // grid row of each nested group box
    std::set<QLayout*> expandingLoose_;  // loose grids that hold something stretchable
    BuiltTemplate result_;
};

BuiltTemplate Builder::Run() {
    if (host_->layout() == nullptr) {
        content_ = host_;
    } else {
        content_ = new QWidget(host_);
        host_->layout()->addWidget(content_);
    }
    root_ = new QVBoxLayout(content_);
    root_->setContentsMargins(6, 6, 6, 4);
    root_->setSpacing(4);
    if (!t_.caption.empty()) {
        host_->setWindowTitle(QString::fromStdString(t_.caption));
    }

    if (t_.menuId != 0) {
        if (const MenuTemplate* menu = FindMenuTemplate(t_.menuId)) {
            result_.menuBar = new QMenuBar(content_);
            SetCtrlId(result_.menuBar, kStaticId);
            result_.commands = TemplateBuilder::BuildMenu(*menu, result_.menuBar);
            root_->setMenuBar(result_.menuBar);
        }
    }

    columns_ = new QHBoxLayout;
    columns_->setSpacing(8);
    root_->addLayout(columns_, 1);
    int lastColumn = 0;
    for (const ControlTemplate& c : t_.controls) {
        lastColumn = std::max(lastColumn, c.column);
    }
    for (int column = 0; column <= lastColumn; ++column) {
        auto* v = new QVBoxLayout;
        v->setSpacing(6);
        columns_->addLayout(v);
        columnLayouts_[column] = v;
    }

    created_.assign(t_.controls.size(), nullptr);
    expands_.assign(t_.controls.size(), false);
    placedAt_.assign(t_.controls.size(), {nullptr, -1});
    for (std::size_t i = 0; i < t_.controls.size(); ++i) {
        Place(i);
    }

    if (t_.HasStatusStrip()) {
        auto* strip = new QLabel(content_);
        strip->setFixedHeight(8);
        strip->setScaledContents(true);
        strip->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        SetCtrlId(strip, t_.statusStripId);
        root_->addWidget(strip);
        Register(t_.statusStripId, strip);
    }
    Finish();
    return std::move(result_);
}

QVBoxLayout* Builder::ColumnLayout(int column) {
    auto it = columnLayouts_.find(column);
    return it != columnLayouts_.end() ? it->second : columnLayouts_.begin()->second;
}

Grid& Builder::GridFor(std::size_t index) {
    const int parent = t_.ParentGroupIndex(index);
    if (parent >= 0) {
        return *groupGrid_.at(static_cast<std::size_t>(parent));
    }
    const int column = t_.controls[index].column;
    Grid*& loose = looseGrid_[column];
    if (loose == nullptr) {
        loose = &grids_.emplace_back();
        loose->layout = NewGridLayout();
        loose->layout->setContentsMargins(0, 0, 0, 0);
        ColumnLayout(column)->addLayout(loose->layout);
    }
    return *loose;
}

void Builder::Register(int id, QWidget* w) {
    if (id != kStaticId) {
        result_.controls.emplace(id, w);  // keeps the first of a repeated id
        w->setObjectName(ControlObjectName(id));
    }
}

bool Builder::HasSpin(std::size_t index) const {
    const ControlTemplate& c = t_.controls[index];
    return c.kind == ControlKind::Edit && index + 1 < t_.controls.size() &&
           t_.controls[index + 1].kind == ControlKind::Spin &&
           t_.controls[index + 1].buddyId == c.id;
}

void Builder::PlaceGroup(std::size_t index) {
    const ControlTemplate& c = t_.controls[index];
    const int parent = t_.ParentGroupIndex(index);
    auto* box = new QGroupBox(QString::fromStdString(c.label));
    SetCtrlId(box, c.id);
    Grid& inner = grids_.emplace_back();
    groupGrid_[index] = &inner;
    inner.layout = NewGridLayout();
    box->setLayout(inner.layout);
    if (parent >= 0) {
        Grid& outer = *groupGrid_.at(static_cast<std::size_t>(parent));
        outer.CloseLine();
        outer.NewLine(false);
        outer.layout->addWidget(box, outer.row, 0, 1, -1);
        outer.lineOpen = false;  // a nested box takes its line alone
        placedAt_[index] = {outer.layout, outer.row};
    } else {
        ColumnLayout(c.column)->addWidget(box);
        looseGrid_.erase(c.column);  // loose controls after the box start a grid below it
    }
    if (c.Has(kHidden)) {
        box->hide();
    }
    if (c.Has(kDisabled)) {
        box->setEnabled(false);
    }
    created_[index] = box;
    Register(c.id, box);
}

void Builder::Place(std::size_t index) {
    const ControlTemplate& c = t_.controls[index];
    if (c.kind == ControlKind::Spin) {
        AttachSpin(index);
        return;
    }
    if (c.kind == ControlKind::Group) {
        PlaceGroup(index);
        return;
    }

    Grid& grid = GridFor(index);
    const bool joins = JoinsCell(c) && grid.lineOpen && grid.cell != nullptr;
    const bool continues = c.Has(kSameLine) || JoinsCell(c);
    if (!joins && (!continues || !grid.lineOpen)) {
        grid.CloseLine();
        grid.NewLine(StartsPlainRow(c.kind));
    }
    const int parent = t_.ParentGroupIndex(index);
    QWidget* parentWidget = parent >= 0 ? created_[static_cast<std::size_t>(parent)] : content_;

    QBoxLayout* sharedCell = joins ? grid.cell : nullptr;
    if (sharedCell != nullptr) {
        sharedCell->addStretch(1);
    }
    QLabel* label = nullptr;
    if (TakesLabelCell(c.kind) && !c.label.empty()) {
        label = new QLabel(QString::fromStdString(c.label), parentWidget);
        SetCtrlId(label, c.labelId);
        Register(c.labelId, label);
        if (sharedCell != nullptr) {
            sharedCell->addWidget(label);
        } else {
            // Beside a list box the label stands at its top line.
            grid.Add(label, Qt::AlignLeft |
                                (c.kind == ControlKind::ListBox ? Qt::AlignTop : Qt::AlignVCenter));
        }
    }

    const bool hasSpin = HasSpin(index);
    QWidget* w = Create(index, hasSpin, parentWidget);
    if (label != nullptr) {
        label->setBuddy(w);
    }

    const std::size_t next = index + (hasSpin ? 2 : 1);
    const bool nextJoins = next < t_.controls.size() && JoinsCell(t_.controls[next]);
    if (sharedCell != nullptr) {
        sharedCell->addWidget(w);
    } else if (hasSpin || nextJoins) {
        // A cell of several widgets: a field and its up-down button, or the pieces that
        // follow with kSameCell (beside) or kStacked (below), spread over the cell.
        auto* holder = new QWidget(parentWidget);
        SetCtrlId(holder, kStaticId);
        QBoxLayout* box = nullptr;
        if (nextJoins && t_.controls[next].Has(kStacked)) {
            box = new QVBoxLayout(holder);
        } else {
            box = new QHBoxLayout(holder);
        }
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(hasSpin ? 1 : 2);
        w->setParent(holder);
        box->addWidget(w);
        if (hasSpin) {
            editCell_[index] = box;
        }
        grid.Add(holder, nextJoins ? Qt::Alignment() : Qt::AlignLeft | Qt::AlignVCenter);
        grid.cell = nextJoins ? box : nullptr;
    } else {
        grid.Add(w, CellAlignment(c));
    }

    if (c.Has(kHidden)) {
        w->hide();
        if (label != nullptr) {
            label->hide();
        }
    }
    if (c.Has(kDisabled)) {
        w->setEnabled(false);
    }
    if (Expands(c.kind)) {
        MarkExpanding(index, grid);
    }
    created_[index] = w;
    Register(c.id, w);
}

void Builder::MarkExpanding(std::size_t index, Grid& grid) {
    grid.expands = true;
    grid.layout->setRowStretch(grid.row, 1);
    if (grid.flow == nullptr) {
        grid.layout->setColumnStretch(grid.col - 1, 1);
    }
    for (int g = static_cast<int>(index); g >= 0;) {
        expands_[static_cast<std::size_t>(g)] = true;
        g = t_.ParentGroupIndex(static_cast<std::size_t>(g));
    }
    if (t_.ParentGroupIndex(index) < 0) {
        expandingLoose_.insert(grid.layout);
    }
}

void Builder::AttachSpin(std::size_t index) {
    const ControlTemplate& c = t_.controls[index];
    auto* spin = new UpDownButton;
    SetCtrlId(spin, c.id);
    spin->setProperty("buddyId", c.buddyId);
    spin->SetFieldName(QString::fromStdString(names_[index]));
    auto cell = index > 0 ? editCell_.find(index - 1) : editCell_.end();
    if (cell != editCell_.end()) {
        cell->second->addWidget(spin);
        auto* edit = static_cast<QLineEdit*>(created_[index - 1]);
        spin->SetBuddy(edit);
        edit->setProperty("spinId", c.id);
        result_.spinOfEdit.emplace(c.buddyId, c.id);
    } else {
        // A spin without its edit field just before it has no buddy; it still gets a cell.
        Grid& grid = GridFor(index);
        grid.CloseLine();
        grid.NewLine(false);
        grid.Add(spin, Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (c.Has(kHidden)) {
        spin->hide();
    }
    if (c.Has(kDisabled)) {
        spin->setEnabled(false);
    }
    created_[index] = spin;
    Register(c.id, spin);
}

QLineEdit* Builder::CreateEdit(const ControlTemplate& c, bool hasSpin, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setReadOnly(c.Has(kReadOnly));
    if (c.Has(kDigitsOnly)) {
        e->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    }
    const QFontMetrics fm = e->fontMetrics();
    if (c.Has(kNarrow)) {
        e->setFixedWidth(fm.horizontalAdvance(QStringLiteral("WW")) + 12);
    } else if (IsCompactEdit(c, hasSpin)) {
        // Numbers of up to eight digits and a sign.
        e->setFixedWidth(fm.horizontalAdvance(QStringLiteral("-00000000")) + 12);
    } else {
        e->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("0")) * 20);
    }
    return e;
}

QWidget* Builder::Create(std::size_t index, bool hasSpin, QWidget* parent) {
    const ControlTemplate& c = t_.controls[index];
    const QString text = QString::fromStdString(c.label);
    QWidget* w = nullptr;
    switch (c.kind) {
        case ControlKind::Edit:
            w = CreateEdit(c, hasSpin, parent);
            break;
        case ControlKind::List: {
            auto* combo = new QComboBox(parent);
            for (const std::string& entry : c.entries) {
                combo->addItem(QString::fromStdString(entry));
            }
            // As wide as the longest entry, also after the list is refilled at run time.
            combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            combo->setMinimumContentsLength(6);
            combo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            w = combo;
            break;
        }
        case ControlKind::Check:
            w = new QCheckBox(text, parent);
            break;
        case ControlKind::Radio:
            w = new QRadioButton(text, parent);
            break;
        case ControlKind::PushButton: {
            auto* b = new QPushButton(text, parent);
            // Only the template's default button answers Enter, as in a resource dialog.
            b->setAutoDefault(c.Has(kDefaultButton));
            b->setDefault(c.Has(kDefaultButton));
            w = b;
            break;
        }
        case ControlKind::Label:
        case ControlKind::Picture: {
            auto* l = new QLabel(text, parent);
            if (c.Has(kSunken)) {
                l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            }
            w = l;
            break;
        }
        case ControlKind::ListBox:
            w = new QListWidget(parent);
            break;
        case ControlKind::Progress: {
            auto* p = new QProgressBar(parent);
            p->setRange(0, 100);
            p->setValue(0);
            p->setTextVisible(false);
            w = p;
            break;
        }
        case ControlKind::Tab:
            w = new QTabWidget(parent);
            break;
        case ControlKind::Group:
        case ControlKind::Spin:
            // Placed by PlaceGroup and AttachSpin; a plain label keeps the table's order intact.
            w = new QLabel(parent);
            break;
    }
    SetCtrlId(w, c.id);
    if (IsOperated(c.kind)) {
        w->setAccessibleName(QString::fromStdString(names_[index]));
    }
    return w;
}

// The letter a text marks with "&" for Alt, or 0 ("&&" is an ampersand).
QChar MnemonicOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (text[i + 1] != QLatin1Char('&')) {
                return text[i + 1].toLower();
            }
            ++i;
        }
    }
    return {};
}

void Builder::GiveMnemonics() {
    // Alt and a letter presses a button, as on every desktop dialog. The main menu's letters
    // stay the menu's; each button takes the first letter of its text that is still free.
    std::set<QChar> taken;
    for (const MenuItemTemplate& popup : MainMenuTemplate().popups) {
        taken.insert(MnemonicOf(QString::fromStdString(popup.text)));
    }
    std::vector<QPushButton*> buttons;
    for (QWidget* w : created_) {
        auto* b = qobject_cast<QPushButton*>(w);
        if (b == nullptr) {
            continue;
        }
        const QChar own = MnemonicOf(b->text());
        if (own.isNull()) {
            buttons.push_back(b);
        } else {
            taken.insert(own);
        }
    }
    for (QPushButton* b : buttons) {
        QString text = b->text();
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar letter = text[i].toLower();
            if (letter.isLetterOrNumber() && taken.insert(letter).second) {
                text.insert(i, QLatin1Char('&'));
                b->setText(text);
                break;
            }
        }
    }
}

void Builder::Finish() {
    GiveMnemonics();
    // Rows that hold something stretchable take the spare room; everything else packs to the
    // top left.
    for (std::size_t i = 0; i < t_.controls.size(); ++i) {
        if (t_.controls[i].kind == ControlKind::Group && expands_[i] && placedAt_[i].first) {
            placedAt_[i].first->setRowStretch(placedAt_[i].second, 1);
        }
    }
    for (Grid& g : grids_) {
        g.CloseLine();
        if (!g.expands) {
            g.layout->setColumnStretch(g.layout->columnCount(), 1);
        }
    }

    std::map<int, bool> columnExpands;
    for (std::size_t i = 0; i < t_.controls.size(); ++i) {
        if (expands_[i] && t_.ParentGroupIndex(i) < 0) {
            columnExpands[t_.controls[i].column] = true;
            if (t_.controls[i].kind == ControlKind::Group) {
                ColumnLayout(t_.controls[i].column)->setStretchFactor(created_[i], 1);
            }
        }
    }
    bool anyColumnExpands = false;
    for (auto& [column, v] : columnLayouts_) {
        if (columnExpands[column]) {
            anyColumnExpands = true;
            columns_->setStretchFactor(v, 1);
            for (QLayout* loose : expandingLoose_) {
                v->setStretchFactor(loose, 1);  // does nothing for grids of other columns
            }
        } else {
            v->addStretch(1);
        }
    }
    if (!anyColumnExpands) {
        columns_->addStretch(1);
    }
}

}  // namespace

BuiltTemplate TemplateBuilder::Build(const DialogTemplate& t, QWidget* host) {
    return Builder(t, host).Run();
}

std::map<int, QAction*> TemplateBuilder::BuildMenu(const MenuTemplate& m, QMenuBar* bar) {
    std::map<int, QAction*> commands;
    auto fill = [&commands](auto& self, QMenu* menu, const MenuItemTemplate& popup) -> void {
        for (const MenuItemTemplate& item : popup.items) {
            const QString text = QString::fromStdString(item.text);
            if (item.IsPopup()) {
                self(self, menu->addMenu(text), item);
            } else {
                QAction* a = menu->addAction(item.asks ? text + QStringLiteral("\u2026") : text);
                if (!item.shortcut.empty()) {
                    a->setShortcut(QKeySequence(QString::fromStdString(item.shortcut),
                                                QKeySequence::PortableText));
                }
                a->setProperty("cmdId", item.commandId);
                a->setData(item.commandId);
                commands.emplace(item.commandId, a);
            }
        }
    };
    for (const MenuItemTemplate& popup : m.popups) {
        fill(fill, bar->addMenu(QString::fromStdString(popup.text)), popup);
    }
    return commands;
}

}  // namespace tx
