// The template builder on real widgets (offscreen): every control is created with its id and
// type, spins sit beside their fields, labels beside theirs, and the pages fit 1280 x 800.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <map>
#include <memory>
#include <set>

#include "model/FactoryAControls.h"
#include "model/UserAControls.h"
#include "model/UserBControls.h"
#include "model/UserCControls.h"
#include "model/UserDControls.h"
#include "resources/AboutControls.h"
#include "resources/CameraIdControls.h"
#include "resources/DialogTemplate.h"
#include "resources/MainDialogControls.h"
#include "resources/qt/TemplateBuilder.h"
#include "resources/qt/UpDownButton.h"

namespace tx {
namespace {

// Maps each ControlKind to the Qt class the builder must create. Label and Picture both map to
// QLabel and Spin maps to UpDownButton; a kind outside the switch falls through to false.
bool HasType(ControlKind kind, QWidget* w) {
    switch (kind) {
        case ControlKind::Edit:
            return qobject_cast<QLineEdit*>(w) != nullptr;
        case ControlKind::Spin:
            return qobject_cast<UpDownButton*>(w) != nullptr;
        case ControlKind::List:
            return qobject_cast<QComboBox*>(w) != nullptr;
        case ControlKind::Check:
            return qobject_cast<QCheckBox*>(w) != nullptr;
        case ControlKind::Radio:
            return qobject_cast<QRadioButton*>(w) != nullptr;
        case ControlKind::PushButton:
            return qobject_cast<QPushButton*>(w) != nullptr;
        case ControlKind::Label:
        case ControlKind::Picture:
            return qobject_cast<QLabel*>(w) != nullptr;
        case ControlKind::Group:
            return qobject_cast<QGroupBox*>(w) != nullptr;
        case ControlKind::ListBox:
            return qobject_cast<QListWidget*>(w) != nullptr;
        case ControlKind::Progress:
            return qobject_cast<QProgressBar*>(w) != nullptr;
        case ControlKind::Tab:
            return qobject_cast<QTabWidget*>(w) != nullptr;
    }
    return false;
}

TEST(ResourcesBuilder, EveryControlIsCreatedWithItsIdAndType) {
    // Each template is built into its own fresh QDialog, so widgets from one template cannot
    // satisfy another template's checks.
    for (int id : DialogTemplateIds()) {
        SCOPED_TRACE(id);
        const DialogTemplate& t = *FindDialogTemplate(id);
        QDialog dialog;
        BuiltTemplate built = TemplateBuilder::Build(t, &dialog);
        for (const ControlTemplate& c : t.controls) {
            // Controls with the static id cannot be looked up by id, so only their effect on the
            // widget scan below is checked.
            if (c.id == kStaticId) {
                continue;
            }
            QWidget* w = built.Control(c.id);
            ASSERT_NE(w, nullptr) << c.id;
            if (w->property("ctrlId").toInt() != c.id) {
                continue;  // a repeated id: the first control keeps it
            }
            EXPECT_TRUE(HasType(c.kind, w)) << c.id;
            // The template's hidden and disabled flags must be reflected exactly in the widget's
            // state.
            EXPECT_EQ(w->isHidden(), c.Has(kHidden)) << c.id;
            EXPECT_EQ(w->isEnabled(), !c.Has(kDisabled)) << c.id;
            if (c.kind == ControlKind::List) {
                auto* combo = static_cast<QComboBox*>(w);
                // A list is filled with the template's entries, in the template's order.
                ASSERT_EQ(combo->count(), static_cast<int>(c.entries.size()));
                for (int i = 0; i < combo->count(); ++i) {
                    EXPECT_EQ(combo->itemText(i).toStdString(), c.entries[std::size_t(i)]);
                }
            }
            if (c.kind == ControlKind::Edit) {
                // The builder's pairing of a field with its up-down button must match the pairing
                // the template declares.
                EXPECT_EQ(built.SpinOf(c.id), t.SpinOf(c.id)) << c.id;
            }
            if (c.labelId != kStaticId) {
                // A control's label must be a QLabel with the template's text, and it carries its
                // own id as its ctrlId property.
                auto* label = qobject_cast<QLabel*>(built.Control(c.labelId));
                ASSERT_NE(label, nullptr) << c.labelId;
                EXPECT_EQ(label->text().toStdString(), c.label);
                EXPECT_EQ(label->property("ctrlId").toInt(), c.labelId);
            }
        }
        // Every widget of ours carries an id; the inner parts of Qt's composite widgets don't.
        auto insideComposite = [&dialog](QWidget* w) {
            for (QWidget* p = w->parentWidget(); p != nullptr && p != &dialog;
                 p = p->parentWidget()) {
                if (qobject_cast<QComboBox*>(p) || qobject_cast<QTabWidget*>(p) ||
                    qobject_cast<QMenuBar*>(p) || qobject_cast<UpDownButton*>(p) ||
                    qobject_cast<QListWidget*>(p)) {
                    return true;
                }
            }
            return false;
        };
        for (QWidget* w : dialog.findChildren<QWidget*>()) {
            if (!insideComposite(w)) {
                EXPECT_TRUE(w->property("ctrlId").isValid()) << w->metaObject()->className();
            }
        }
        // Templates that declare a status strip must have it built as a label under statusStripId.
        if (t.HasStatusStrip()) {
            EXPECT_NE(qobject_cast<QLabel*>(built.Control(t.statusStripId)), nullptr);
        }
    }
}

TEST(ResourcesBuilder, EveryInputControlIsNamedForScreenReaders) {
    // Misses are gathered as "template/control" strings, so one failure lists every unnamed input
    // at once.
    std::vector<std::string> unnamed;
    for (int id : DialogTemplateIds()) {
        const DialogTemplate& t = *FindDialogTemplate(id);
        QDialog dialog;
        BuiltTemplate built = TemplateBuilder::Build(t, &dialog);
        for (const ControlTemplate& c : t.controls) {
            QWidget* w = c.id != kStaticId ? built.Control(c.id) : nullptr;
            // Input controls are the kinds a user types into, picks from or toggles. Buttons,
            // labels and groups are left to the later tests.
            const bool input = c.kind == ControlKind::Edit || c.kind == ControlKind::Spin ||
                               c.kind == ControlKind::List || c.kind == ControlKind::Check ||
                               c.kind == ControlKind::Radio || c.kind == ControlKind::ListBox;
            if (w != nullptr && input && w->accessibleName().isEmpty()) {
                unnamed.push_back(std::to_string(id) + "/" + std::to_string(c.id));
            }
        }
    }
    EXPECT_TRUE(unnamed.empty()) << ::testing::PrintToString(unnamed);

    QDialog page;
    TemplateBuilder::Build(*FindDialogTemplate(userA::kPage), &page);
    // The Exposure Time name must occur exactly twice on the User A page.
    int named = 0;
    for (QWidget* w : page.findChildren<QWidget*>()) {
        named += w->accessibleName() == QStringLiteral("Exposure Time") ? 1 : 0;
    }
    EXPECT_EQ(named, 2);  // the field and its up-down button
}

// What a screen reader calls a widget: the name it is given, else what Qt makes of its text.
// (A drop-down list's name on this platform is its current entry; its given name stays the
// name tools find it by.)
QString SpokenName(QWidget* w) {
    if (!w->accessibleName().isEmpty()) {
        return w->accessibleName();
    }
    // A widget may have no accessibility interface, in which case the spoken name is empty.
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(w);
    return access != nullptr ? access->text(QAccessible::Name) : QString();
}

// The controls a user operates in a built template: those the template made, and the arrows of
// each up-down button.
std::vector<QWidget*> OperatedWidgets(QWidget& dialog) {
    std::vector<QWidget*> found;
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        const bool fromTemplate = w->property("ctrlId").isValid();
        // Arrows are recognised by their parent. As inner parts of an UpDownButton they carry no
        // ctrlId property of their own.
        const bool arrow = qobject_cast<UpDownButton*>(w->parentWidget()) != nullptr;
        // QAbstractButton covers push, check and radio buttons as well as the arrows themselves.
        const bool operated = qobject_cast<QLineEdit*>(w) != nullptr ||
                              qobject_cast<QComboBox*>(w) != nullptr ||
                              qobject_cast<QAbstractButton*>(w) != nullptr ||
                              qobject_cast<QListWidget*>(w) != nullptr;
        if (operated && (fromTemplate || arrow)) {
            found.push_back(w);
        }
    }
    return found;
}

// Returns the nearest group box between w and top, or top itself for a control that sits in no
// group.
QWidget* GroupOf(QWidget* w, QWidget* top) {
    for (QWidget* p = w->parentWidget(); p != nullptr && p != top; p = p->parentWidget()) {
        if (qobject_cast<QGroupBox*>(p) != nullptr) {
            return p;
        }
    }
    return top;
}

TEST(ResourcesBuilder, EveryOperatedControlHasANameOfItsOwnInItsGroup) {
    for (int id : DialogTemplateIds()) {
        SCOPED_TRACE(id);
        QDialog dialog;
        TemplateBuilder::Build(*FindDialogTemplate(id), &dialog);
        // Keying on group and name lets the same name occur once in each group; only a repeat
        // inside one group is counted as a clash.
        std::map<std::pair<QWidget*, QString>, int> uses;
        for (QWidget* w : OperatedWidgets(dialog)) {
            const QString name = SpokenName(w);
            EXPECT_FALSE(name.isEmpty())
                << w->metaObject()->className() << " " << w->property("ctrlId").toInt();
            // The first use of a name in a group counts 1. A second use makes seen 2 and fails,
            // naming the clashing control.
            const int seen = ++uses[{GroupOf(w, &dialog), name}];
            EXPECT_EQ(seen, 1) << name.toStdString() << " " << w->property("ctrlId").toInt();
        }
    }

    // Repeated controls take their group's caption and the headings of their row and column.
    struct Case {
        int page;
        int ctrlId;
        const char* name;
    };
    const Case cases[] = {
        {userB::kPage, tx::userB::kAlcAreaLast, "ALC Channel Area High Left"},
        {userB::kPage, tx::userB::kAlcAreaFirst, "ALC Channel Area Low Right"},
        {userB::kPage, tx::userB::kAwbAreaFirst + 10, "AWB Channel Area Mid-High Mid-Left"},
        {userB::kPage, tx::userB::kLutRRead, "LUT R Read"},
        {userB::kPage, tx::userB::kLutBWrite, "LUT B Write"},
        {userB::kPage, tx::userB::kLutRData, "LUT R Data"},
        {userD::kPage, tx::userD::Roi(tx::userD::RoiWidth, 0), "Multi ROI Width Index 1"},
        {userD::kPage, tx::userD::Roi(tx::userD::RoiVEnable, 3), "Multi ROI V Enable Index 4"},
        {userA::kPage, tx::userA::kExposureTime, "Exposure Time"},
        {userA::kPage, tx::userA::kExposureAutoMax, "Exposure time auto Max"},
        {about::kDialog, tx::about::kDeviceVersion[1], "Device Version, part 2"},
    };
    for (const Case& c : cases) {
        QDialog page;
        BuiltTemplate built = TemplateBuilder::Build(*FindDialogTemplate(c.page), &page);
        ASSERT_NE(built.Control(c.ctrlId), nullptr) << c.ctrlId;
        EXPECT_EQ(SpokenName(built.Control(c.ctrlId)).toStdString(), c.name);
    }
    QDialog page;
    BuiltTemplate built = TemplateBuilder::Build(*FindDialogTemplate(userA::kPage), &page);
    // The first arrow increases and the second decreases, and each takes its field's name with the
    // direction appended.
    auto arrows = built.Control(tx::userA::kExposureTimeSpin)->findChildren<QAbstractButton*>();
    ASSERT_EQ(arrows.size(), 2);
    EXPECT_EQ(SpokenName(arrows[0]), QStringLiteral("Exposure Time, increase"));
    EXPECT_EQ(SpokenName(arrows[1]), QStringLiteral("Exposure Time, decrease"));
}

// Alt and a letter presses each button: no two buttons of a window share a letter, and none takes
// one of the main menu's.
TEST(ResourcesBuilder, ButtonsHaveMnemonicsOfTheirOwn) {
    // These are the letters already claimed by the main menu's mnemonics, so no button may use
    // them.
    const std::set<QChar> menu = {'f', 's', 'u', 'l', 'h', 'q'};
    int marked = 0;
    for (int id : DialogTemplateIds()) {
        SCOPED_TRACE(id);
        QDialog dialog;
        TemplateBuilder::Build(*FindDialogTemplate(id), &dialog);
        std::set<QChar> taken;
        for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
            const QString text = b->text();
            // Only the first '&' is read, and a text without one, or ending in it, marks no
            // letter.
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            if (amp < 0 || amp + 1 >= text.size()) {
                continue;
            }
            ++marked;
            // The letter is lowered so that "&Ok" and "&ok" count as the same mnemonic.
            const QChar letter = text[amp + 1].toLower();
            EXPECT_EQ(menu.count(letter), 0u) << text.toStdString();
            // A failed insert means another button in the same window already took this letter.
            EXPECT_TRUE(taken.insert(letter).second) << text.toStdString();
            EXPECT_EQ(b->accessibleName().indexOf(QLatin1Char('&')), -1) << text.toStdString();
        }
    }
    // The count covers all templates and keeps the test from passing with few or no marked
    // buttons.
    EXPECT_GT(marked, 40);
    QDialog userId;
    BuiltTemplate built = TemplateBuilder::Build(*FindDialogTemplate(cameraId::kDialog), &userId);
    // In the camera ID dialog the OK button's mnemonic is the letter O.
    EXPECT_EQ(static_cast<QPushButton*>(built.Control(kIdOk))->text(), QStringLiteral("&OK"));
}

TEST(ResourcesBuilder, SpinsStepOncePerClickAndSitBesideTheirFields) {
    QDialog dialog;
    BuiltTemplate built = TemplateBuilder::Build(*FindDialogTemplate(userA::kPage), &dialog);
    // The page is shown at a real size so its layout runs before positions are compared.
    dialog.resize(1280, 740);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    auto* spin = qobject_cast<UpDownButton*>(built.Control(tx::userA::kExposureAutoMaxSpin));
    auto* edit = qobject_cast<QLineEdit*>(built.Control(tx::userA::kExposureAutoMax));
    ASSERT_NE(spin, nullptr);
    ASSERT_NE(edit, nullptr);
    // The spin and its field point at each other both as objects and through their id properties.
    EXPECT_EQ(spin->Buddy(), edit);
    EXPECT_EQ(edit->property("spinId").toInt(), tx::userA::kExposureAutoMaxSpin);
    EXPECT_EQ(spin->property("buddyId").toInt(), tx::userA::kExposureAutoMax);

    QSignalSpy spy(spin, &UpDownButton::stepped);
    auto arrows = spin->findChildren<QAbstractButton*>();
    ASSERT_EQ(arrows.size(), 2);
    // One click on the increase arrow and two on the decrease arrow must give exactly three steps
    // of +1, -1 and -1.
    QTest::mouseClick(arrows[0], Qt::LeftButton);
    QTest::mouseClick(arrows[1], Qt::LeftButton);
    QTest::mouseClick(arrows[1], Qt::LeftButton);
    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(spy[0][0].toInt(), +1);
    EXPECT_EQ(spy[1][0].toInt(), -1);
    EXPECT_EQ(spy[2][0].toInt(), -1);
    edit->setFocus();
    // The Up key in the buddy field steps the spin as a click does, adding a fourth signal.
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(spy.count(), 4);
    EXPECT_EQ(spin->Position(), 0);  // a step leaves the position to the binding

    // The spin right of its field, on the same line; the label left of it.
    const QRect e(edit->mapTo(&dialog, QPoint(0, 0)), edit->size());
    const QRect s(spin->mapTo(&dialog, QPoint(0, 0)), spin->size());
    // The spin starts at or after the field's right edge, at most 4 pixels away, and the two
    // overlap vertically.
    EXPECT_GE(s.left(), e.right());
    EXPECT_LE(s.left() - e.right(), 4);
    EXPECT_TRUE(s.top() < e.bottom() && e.top() < s.bottom());
    auto* label = qobject_cast<QLabel*>(built.Control(tx::userA::kDigitalRedLabel));
    auto* digitalRed = built.Control(tx::userA::kDigitalRed);
    const QRect l(label->mapTo(&dialog, QPoint(0, 0)), label->size());
    const QRect f(digitalRed->mapTo(&dialog, QPoint(0, 0)), digitalRed->size());
    // The label ends before its field starts and the two share part of a line.
    EXPECT_LT(l.right(), f.left());
    EXPECT_TRUE(l.top() < f.bottom() && f.top() < l.bottom());
}

TEST(ResourcesBuilder, PagesFitTheMainDialogAt1280x800) {
    QDialog main;
    BuiltTemplate body = TemplateBuilder::Build(*FindDialogTemplate(mainDialog::kDialog), &main);
    auto* tabs = qobject_cast<QTabWidget*>(body.Control(tx::mainDialog::kTabs));
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(body.menuBar, nullptr);
    EXPECT_EQ(body.commands.size(), 17u);  // the menu's commands, "Compare with file…" included
    // The third menu must carry the Utility title, with its mnemonic written in brackets.
    EXPECT_EQ(body.menuBar->actions().at(2)->text(), "Utility(&U)");
    for (int page : {userA::kPage, userB::kPage, userC::kPage, userD::kPage, factoryA::kPage}) {
        // addTab reparents each page to the tab widget, which then owns and deletes it with the
        // dialog.
        auto* w = new QWidget;
        TemplateBuilder::Build(*FindDialogTemplate(page), w);
        tabs->addTab(w, QString::number(page));
    }
    // The tab widget needs room for its largest page, the dialog for the menu bar and strip.
    const QSize need = main.minimumSizeHint();
    EXPECT_LE(need.width(), 1280);
    EXPECT_LE(need.height(), 800);
    main.resize(1280, 800);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    // The dialog must also accept exactly 1280 x 800 once shown, not only report a small enough
    // size hint.
    EXPECT_EQ(main.size(), QSize(1280, 800));
}

}  // namespace
}  // namespace tx
