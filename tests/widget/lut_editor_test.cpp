// The LUT editors against the simulated camera: which editors a model shows, the table
// transfers of their buttons and of the LUT menu, the mouse on the plot, and LUT data files.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <functional>

#include "ToolHarness.h"
#include "app/qt/CCtrlToolDlg.h"
#include "engine/CameraEngine.h"
#include "engine/PtyServer.h"
#include "lut/qt/CLUTDlg.h"
#include "model/FactoryAControls.h"
#include "resources/LutEditorControls.h"
#include "resources/MenuIds.h"
#include "resources/qt/TemplateBuilder.h"
#include "resources/qt/UpDownButton.h"
#include "support/TempDir.h"
#include "ui/qt/ToolServices.h"

namespace {

using tx::CCtrlToolDlg;
using tx::CLUTDlg;
using txtest::HarnessOptions;
using txtest::ToolHarness;
using Lines = std::vector<std::string>;

namespace menu = tx::menu;

// Options that differ from the defaults only in the model the simulated camera reports, so a case
// can set a colour or a monochrome camera and keep everything else the same.
HarnessOptions Model(const std::string& model) {
    HarnessOptions options;
    options.model = model;
    return options;
}

// n copies of each line in turn.
Lines Repeated(std::initializer_list<std::string> lines, std::size_t n) {
    Lines all;
    for (const std::string& line : lines) {
        // Each line is appended n times before the next one starts: {"a", "b"} with n = 2 gives a,
        // a, b, b. This matches editors that read one whole table before the next. An n of zero
        // leaves the result empty.
        all.insert(all.end(), n, line);
    }
    return all;
}

void Click(CLUTDlg& editor, int buttonId) {
    // The button is found by the object name the template builder gives its control id. ASSERT_NE
    // returns only from this helper, so a missing button fails the test, but the caller still goes
    // on.
    auto* button = editor.findChild<QPushButton*>(tx::ControlObjectName(buttonId));
    ASSERT_NE(button, nullptr) << buttonId;
    button->click();
}

// The mouse moves over the plot with `buttons` held, at plot pixel `at`.
void Drag(CLUTDlg& editor, Qt::MouseButtons buttons, QPoint at) {
    // The move is sent straight to the plot frame, with buttons held and no press or release, so
    // each call is one drag step as the editor sees it.
    auto* plot = qobject_cast<QFrame*>(editor.Plot());
    ASSERT_NE(plot, nullptr);
    // Plot pixels count from the contents rectangle, so its top-left corner is added to get widget
    // coordinates. A point {0, 0} is the contents' top-left corner, not the frame's.
    const QPointF local = at + plot->contentsRect().topLeft();
    QMouseEvent move(QEvent::MouseMove, local, plot->mapToGlobal(local), Qt::NoButton, buttons,
                     Qt::NoModifier);
    // sendEvent delivers the event synchronously, so the editor's points and table are already
    // updated when Drag returns.
    QApplication::sendEvent(plot, &move);
}

// Reads the 256 entries of one table straight from the simulated engine, without a serial
// exchange. The tests can then compare what the camera holds with what an editor shows.
tx::LutTable CameraTable(ToolHarness& harness, int table) {
    // Value-initialised, so any entry the loop did not set would read as zero.
    tx::LutTable levels{};
    harness.Camera().Port().WithEngine([&](txsim::CameraEngine& e) {
        for (int i = 0; i < 256; ++i) {
            levels[static_cast<std::size_t>(i)] = e.LutEntry(table, i);
        }
    });
    return levels;
}

TEST(LutEditors, AColourModelShowsThreeAMonochromeModelOne) {
    struct Case {
        const char* model;
        std::vector<bool> shown;
        const char* greenCaption;
    };
    // The shown flags are red, green and blue, in LutEditor's index order. A monochrome model
    // shows only the middle editor, and gives it its own caption.
    const Case cases[] = {
        {"TX-7340C-NRLX", {true, true, true}, "LUT Setting for Green"},
        {"TX-7340M-NRLX", {false, true, false}, "LUT Setting for Monochrome"},
    };
    for (const Case& c : cases) {
        ToolHarness harness(Model(c.model));
        CCtrlToolDlg& dialog = harness.Start();
        // Red's caption is checked before the editors are shown, and it is the same for both
        // models.
        EXPECT_EQ(dialog.LutEditor(0)->windowTitle(), QStringLiteral("LUT Setting for Red"));
        dialog.Context().ShowLutEditors();
        for (int colour = 0; colour < 3; ++colour) {
            EXPECT_EQ(dialog.LutEditor(colour)->isVisible(),
                      c.shown[static_cast<std::size_t>(colour)])
                << c.model << " " << colour;
        }
        EXPECT_EQ(dialog.LutEditor(1)->windowTitle().toStdString(), c.greenCaption);
        dialog.Context().HideLutEditors();
        EXPECT_FALSE(dialog.LutEditor(1)->isVisible());
    }
}

TEST(LutEditors, OpenEditorsFollowAModelChange) {
    // The model changes under the open editors: named on the factory page, or found by a reload.
    const std::function<void(ToolHarness&, CCtrlToolDlg&)> changes[] = {
        [](ToolHarness&, CCtrlToolDlg& dialog) {
            // This change picks the monochrome name in the factory page's model list and presses
            // the page's set button.
            auto* names =
                dialog.findChild<QComboBox*>(tx::ControlObjectName(tx::factoryA::kModelList));
            ASSERT_NE(names, nullptr);
            const int index = names->findText(QStringLiteral("TX-7340M-NRLX"));
            ASSERT_GE(index, 0);
            names->setCurrentIndex(index);
            auto* set =
                dialog.findChild<QPushButton*>(tx::ControlObjectName(tx::factoryA::kSetModel));
            ASSERT_NE(set, nullptr);
            set->click();
        },
        [](ToolHarness& harness, CCtrlToolDlg& dialog) {
            // This change alters only the simulated camera, so the tool learns of the new model
            // through Reload.
            harness.Camera().Port().WithEngine(
                [](txsim::CameraEngine& e) { e.SetModel("TX-7340M-NRLX"); });
            dialog.Operations().Reload();
        },
    };
    for (const auto& change : changes) {
        HarnessOptions options = Model("TX-7340C-NRLX");
        // Control mode 1 is the factory mode, in which the factory page and its model list are at
        // hand for the first change.
        options.controlMode = 1;
        ToolHarness harness(options);
        harness.Prepare();
        // The LUT selector at "UserLUT", which lets the editors be opened.
        harness.Camera().Port().WithEngine([](txsim::CameraEngine& e) { e.SetValue("LUTC", 2); });
        CCtrlToolDlg& dialog = harness.Start();
        dialog.Context().ShowLutEditors();
        ASSERT_TRUE(dialog.LutEditor(0)->isVisible());
        change(harness, dialog);
        // Guards the checks below: if the model did not change, the visibility checks would prove
        // nothing.
        ASSERT_TRUE(harness.Services().core.model.IsMonochromeModel());
        EXPECT_FALSE(dialog.LutEditor(0)->isVisible());
        EXPECT_TRUE(dialog.LutEditor(1)->isVisible());
        EXPECT_FALSE(dialog.LutEditor(2)->isVisible());
        EXPECT_EQ(dialog.LutEditor(1)->windowTitle(), QStringLiteral("LUT Setting for Monochrome"));
    }
}

TEST(LutEditors, AFreshEditorDrawsTheStraightLineAndWritesIt) {
    ToolHarness harness;
    CCtrlToolDlg& dialog = harness.Start();
    dialog.Context().ShowLutEditors();
    CLUTDlg& red = *dialog.LutEditor(0);
    red.grab();  // paints: in Edit Mode the table follows the points
    EXPECT_EQ(red.Mode(), CLUTDlg::kEditMode);
    EXPECT_EQ(red.Levels()[0], 0);
    EXPECT_EQ(red.Levels()[255], 4095);

    harness.Mark();
    Click(red, tx::lutEditor::kWriteButton);
    const Lines sent = harness.ReceivedSinceMark();
    // A fresh straight line is written as one LUTSR line per entry, 256 in all, from 0 up to 4095.
    ASSERT_EQ(sent.size(), 256u);
    EXPECT_EQ(sent.front(), "LUTSR=0");
    EXPECT_EQ(sent.back(), "LUTSR=4095");
    // The whole table reached the camera, entry for entry.
    EXPECT_EQ(CameraTable(harness, 0), red.Levels());
    // Both windows are enabled again once the transfer is over.
    EXPECT_TRUE(dialog.isEnabled());
    EXPECT_TRUE(red.isEnabled());
}

TEST(LutEditors, ReadTableDataShowsTheCameraTableInViewMode) {
    ToolHarness harness;
    harness.Camera().Port().WithEngine([](txsim::CameraEngine& e) {
        for (int i = 0; i < 256; ++i) {
            // Green is set descending: entry i holds 4095 - 16 * i, so entry 0 is 4095 and entry
            // 255 is 4095 - 4080 = 15.
            e.Handle("LUTSG=" + std::to_string(4095 - 16 * i));
        }
    });
    CCtrlToolDlg& dialog = harness.Start();
    dialog.Context().ShowLutEditors();
    CLUTDlg& green = *dialog.LutEditor(1);
    harness.Mark();
    Click(green, tx::lutEditor::kReadButton);
    // A read sends one query per entry and no other line.
    EXPECT_EQ(harness.ReceivedSinceMark(), Repeated({"LUTSG?"}, 256));
    EXPECT_EQ(green.Levels(), CameraTable(harness, 1));
    EXPECT_EQ(green.Levels()[0], 4095);
    EXPECT_EQ(green.Mode(), CLUTDlg::kViewMode);
    auto* modeLabel = green.findChild<QLabel*>(tx::ControlObjectName(tx::lutEditor::kModeLabel));
    ASSERT_NE(modeLabel, nullptr);
    EXPECT_EQ(modeLabel->text(), QStringLiteral("View Mode"));
    green.grab();  // in View Mode a paint leaves the table as it is
    EXPECT_EQ(green.Levels()[0], 4095);

    // Convert Editable with the spin button's count puts the points on that table.
    auto* spin = green.findChild<tx::UpDownButton*>();
    ASSERT_NE(spin, nullptr);
    // More steps than the count needs, so the test depends on the count stopping at its least.
    for (int i = 0; i < 10; ++i) {
        emit spin->stepped(-1);  // 8 down to the least, 2
    }
    EXPECT_EQ(green.PointCountToAdd(), 2);
    Click(green, tx::lutEditor::kConvertButton);
    EXPECT_EQ(green.Mode(), CLUTDlg::kEditMode);
    EXPECT_EQ(green.EditPoints().count, 2);
    EXPECT_EQ(green.EditPoints().points[0], (tx::PlotPoint{0, 0}));
}

TEST(LutEditors, TheMouseAddsMovesAndDeletesPointsButNeverAnEndPoint) {
    ToolHarness harness;
    CCtrlToolDlg& dialog = harness.Start();
    dialog.Context().ShowLutEditors();
    CLUTDlg& blue = *dialog.LutEditor(2);
    // A left drag away from any point adds one between the two end points. The count goes from 2
    // to 3, and the new point becomes index 1.
    Drag(blue, Qt::LeftButton, {128, 60});
    ASSERT_EQ(blue.EditPoints().count, 3);
    EXPECT_EQ(blue.EditPoints().points[1], (tx::PlotPoint{128, 60}));
    // The table rises strictly around entry 128, which shows it was rebuilt from the three points.
    EXPECT_LT(blue.Levels()[128], blue.Levels()[129]);
    EXPECT_GT(blue.Levels()[128], 128 * 16);  // the curve bends up towards the new point

    Drag(blue, Qt::LeftButton, {140, 70});  // near it: moved, not added
    EXPECT_EQ(blue.EditPoints().count, 3);
    EXPECT_EQ(blue.EditPoints().points[1], (tx::PlotPoint{140, 70}));
    Drag(blue, Qt::LeftButton | Qt::RightButton, {40, 200});  // two buttons: nothing
    EXPECT_EQ(blue.EditPoints().count, 3);
    Drag(blue, Qt::RightButton, {2, 254});  // an end point: never deleted
    EXPECT_EQ(blue.EditPoints().count, 3);
    // A right drag near the moved point deletes it, leaving only the two end points.
    Drag(blue, Qt::RightButton, {145, 75});
    EXPECT_EQ(blue.EditPoints().count, 2);
    Drag(blue, Qt::LeftButton, {300, 60});  // outside the plot: ignored
    EXPECT_EQ(blue.EditPoints().count, 2);

    Click(blue, tx::lutEditor::kClearButton);
    // Clear puts the points back at the two ends. The far end lies at x = 256, one past the last
    // table entry.
    EXPECT_EQ(blue.EditPoints().points[1], (tx::PlotPoint{256, 0}));
}

TEST(LutEditors, WriteToAllOtherTablesFollowsTheModel) {
    struct Case {
        const char* model;
        Lines sent;
    };
    const Case cases[] = {
        {"TX-7340C-NRLX", {"LUTSR=", "LUTSG=", "LUTSB="}},
        {"TX-7340M-NRLX", {"LUTSG="}},
    };
    for (const Case& c : cases) {
        ToolHarness harness(Model(c.model));
        CCtrlToolDlg& dialog = harness.Start();
        CLUTDlg& green = *dialog.LutEditor(1);
        // Clearing green first gives it a known table to send.
        green.ClearTable();
        harness.Mark();
        // Write-all sends green's table to every table the model has, each table complete before
        // the next.
        Click(green, tx::lutEditor::kWriteAllButton);
        Lines prefixes;
        for (const std::string& line : harness.ReceivedSinceMark()) {
            // Only the first six characters are kept, the mnemonic and '=', because the values are
            // not under test: "LUTSR=17" becomes "LUTSR=".
            prefixes.push_back(line.substr(0, 6));
        }
        Lines expected;
        for (const std::string& prefix : c.sent) {
            expected.insert(expected.end(), 256, prefix);
        }
        EXPECT_EQ(prefixes, expected) << c.model;
    }
}

TEST(LutMenu, LoadAllReadsTheModelsTablesInOrder) {
    struct Case {
        const char* model;
        Lines queries;
    };
    const Case cases[] = {
        {"TX-7340C-NRLX", Repeated({"LUTSR?", "LUTSG?", "LUTSB?"}, 256)},
        {"TX-7340M-NRLX", Repeated({"LUTSG?"}, 256)},
    };
    for (const Case& c : cases) {
        ToolHarness harness(Model(c.model));
        CCtrlToolDlg& dialog = harness.Start();
        harness.Mark();
        // The sleeps are cleared after Start, so only the load's pauses are recorded. The last of
        // them is 20 ms.
        harness.clock.sleeps.clear();
        dialog.MenuCommand(menu::kLoadAllLut)->trigger();
        EXPECT_EQ(harness.ReceivedSinceMark(), c.queries) << c.model;
        EXPECT_EQ(harness.clock.sleeps.back(), 20u) << c.model;
        EXPECT_TRUE(dialog.isEnabled());
    }
}

TEST(LutMenu, SaveReadsTheTablesFirstAndOpenFillsTheEditors) {
    ToolHarness harness(Model("TX-7340M-NRLX"));
    CCtrlToolDlg& dialog = harness.Start();
    txtest::TempDir dir;
    // The prompter hands this path to the save dialog in place of a user's choice.
    harness.prompter.files = {dir.File("mono.csv")};
    dialog.MenuCommand(menu::kSaveLutFile)->trigger();
    ASSERT_EQ(harness.prompter.fileRequests.size(), 1u);
    EXPECT_EQ(harness.prompter.fileRequests[0].filter, "Camera gamm data (*.csv)");
    EXPECT_EQ(harness.prompter.fileRequests[0].defaultSuffix, "csv");
    const Lines lines = txtest::FileLines(dir.File("mono.csv"));
    // One header line, then 256 entry lines.
    ASSERT_EQ(lines.size(), 257u);
    EXPECT_EQ(lines[0], "GammaData (R G B)");
    // lines[101] is entry 100, after the header. A monochrome model writes green's value in the
    // middle column and 0 for red and blue.
    EXPECT_EQ(lines[101], "0," + std::to_string(CameraTable(harness, 1)[100]) + ",0");

    // Opening fills the three editors and sends nothing.
    harness.prompter.files = {dir.Write("three.csv", "GammaData (R G B)\n1,2,3\n4,5,6\n")};
    harness.Mark();
    dialog.MenuCommand(menu::kOpenLutFile)->trigger();
    EXPECT_EQ(harness.prompter.fileRequests[1].filter, "Camera gamma data (*.csv)");
    EXPECT_TRUE(harness.ReceivedSinceMark().empty());
    for (int colour = 0; colour < 3; ++colour) {
        const CLUTDlg& editor = *dialog.LutEditor(colour);
        EXPECT_EQ(editor.Mode(), CLUTDlg::kViewMode);
        // The file's second data row is 4,5,6, so entry 1 of red, green and blue becomes 4 +
        // colour.
        EXPECT_EQ(editor.Levels()[1], 4 + colour);
    }
    // The file has only two rows. Green's entry 2 keeps what green already held: the camera table
    // read by the save.
    EXPECT_EQ(dialog.LutEditor(1)->Levels()[2], CameraTable(harness, 1)[2]);

    // A format error keeps the lines before it and the editors' mode.
    dialog.LutEditor(0)->ClearTable();
    harness.prompter.files = {dir.Write("bad.csv", "GammaData (R G B)\n9,9,9\n1,2,3,4\n")};
    dialog.MenuCommand(menu::kOpenLutFile)->trigger();
    EXPECT_EQ(harness.prompter.boxes.back().text, "Invaild data count format");
    EXPECT_EQ(dialog.LutEditor(0)->Mode(), CLUTDlg::kEditMode);
    // The 9,9,9 row comes before the four-field row, so it was still taken: blue's entry 0 is 9.
    EXPECT_EQ(dialog.LutEditor(2)->Levels()[0], 9);
}

}  // namespace
