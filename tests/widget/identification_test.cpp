// The About, camera id and user id dialogs against the simulated camera: what they read, how
// they show it, and what they write.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <fstream>

#include "ToolHarness.h"
#include "app/qt/CCtrlToolDlg.h"
#include "dialogs/CAboutDialog.h"
#include "dialogs/CCameraIdDialog.h"
#include "dialogs/CUserIdDialog.h"
#include "engine/CameraEngine.h"
#include "engine/PtyServer.h"
#include "resources/AboutControls.h"
#include "resources/CameraIdControls.h"
#include "resources/MenuIds.h"
#include "resources/UserIdControls.h"
#include "settings/qt/QtSettingsStore.h"
#include "ui/qt/ToolServices.h"

namespace {

using tx::CAboutDialog;
using tx::CCameraIdDialog;
using tx::CUserIdDialog;
using txtest::HarnessOptions;
using txtest::ToolHarness;
using Lines = std::vector<std::string>;

// An ASSERT inside the lambda fails the test when the engine refuses the mnemonic, but it returns
// only from the lambda, so the caller carries on.
void SetCamera(ToolHarness& harness, const std::string& mnemonic, std::int32_t value) {
    harness.Camera().Port().WithEngine(
        [&](txsim::CameraEngine& e) { ASSERT_TRUE(e.SetValue(mnemonic, value)) << mnemonic; });
}

// Same as SetCamera, for values the engine keeps as text.
void SetCameraText(ToolHarness& harness, const std::string& mnemonic, const std::string& text) {
    harness.Camera().Port().WithEngine(
        [&](txsim::CameraEngine& e) { ASSERT_TRUE(e.SetText(mnemonic, text)) << mnemonic; });
}

// Returns the text of a line edit or a label; any other widget, or a null one, gives "<no field>",
// so a wrong id shows up in the failure message.
std::string Text(QWidget* widget) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        return edit->text().toStdString();
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->text().toStdString();
    }
    return "<no field>";
}

// The cast below runs only once the ASSERT has confirmed the widget is a button.
void Click(QWidget* button) {
    ASSERT_NE(qobject_cast<QAbstractButton*>(button), nullptr);
    static_cast<QAbstractButton*>(button)->click();
}

// The About dialog queries every identification value and shows each in its own format; in user
// mode the user id starts protected and the device version is read-only.
TEST(About, ReadsAndShowsEveryValueOfTheCamera) {
    ToolHarness harness;
    harness.Start();
    // The values are set after the start, so only the About dialog's queries read them.
    SetCamera(harness, "VN", 123);
    SetCamera(harness, "FPVN", 5);
    SetCamera(harness, "XMLVR", 7);
    SetCameraText(harness, "ID", "AB12CD34EF");
    SetCameraText(harness, "UD", "MYID");
    SetCameraText(harness, "DVW", "1.0.2.3");
    harness.Mark();
    CAboutDialog about(harness.Services(), &harness.Dialog());
    about.InitDialog();

    // Exactly these seven queries go out, in this order.
    EXPECT_EQ(harness.ReceivedSinceMark(),
              (Lines{"VN?", "MD?", "ID?", "FPVN?", "UD?", "DVW?", "XMLVR?"}));
    // A firmware value of 123 shows as "1.23" and an FPGA value of 5 as "0.05", with two digits
    // after the point; XML 7 shows as "0.0.7", and the device version reply is split at its dots
    // into four fields.
    const struct {
        int id;
        const char* shown;
    } fields[] = {{tx::about::kTitle, "TX-7340 Control Tool"},
                  {tx::about::kVersion, "0.23"},
                  {tx::about::kFirmware, "1.23"},
                  {tx::about::kModel, "TX-7340C-NRLX"},
                  {tx::about::kCameraId, "AB12CD34EF"},
                  {tx::about::kFpga, "0.05"},
                  {tx::about::kUserId, "MYID"},
                  {tx::about::kXml, "0.0.7"},
                  {tx::about::kDeviceVersion[0], "1"},
                  {tx::about::kDeviceVersion[1], "0"},
                  {tx::about::kDeviceVersion[2], "2"},
                  {tx::about::kDeviceVersion[3], "3"}};
    for (const auto& f : fields) {
        EXPECT_EQ(Text(about.Control(f.id)), f.shown) << f.id;
    }
    // User mode: the user id is protected and the device version cannot be written.
    EXPECT_FALSE(about.Control(tx::about::kUserId)->isEnabled());
    EXPECT_FALSE(about.Control(tx::about::kSaveUserId)->isEnabled());
    // The Protect radio button starts checked in user mode.
    EXPECT_TRUE(qobject_cast<QRadioButton*>(about.Control(tx::about::kProtect))->isChecked());
    EXPECT_FALSE(about.Control(tx::about::kDeviceVersion[0])->isEnabled());
    EXPECT_TRUE(about.Control(tx::about::kSaveDeviceVersion)->isHidden());
    EXPECT_TRUE(harness.prompter.boxes.empty());
}

// A device version reply with five or three dot-separated parts is not split up; each of the four
// fields shows "?".
TEST(About, ADeviceVersionOfFiveOrThreePartsLeavesTheFields) {
    ToolHarness harness;
    harness.Start();
    // Each reply gets a fresh dialog, so neither result depends on the other.
    for (const char* reply : {"1.0.2.3.4", "1.0.2"}) {
        SetCameraText(harness, "DVW", reply);
        CAboutDialog about(harness.Services(), &harness.Dialog());
        about.InitDialog();
        for (int id : {tx::about::kDeviceVersion[0], tx::about::kDeviceVersion[1],
                       tx::about::kDeviceVersion[2], tx::about::kDeviceVersion[3]}) {
            EXPECT_EQ(Text(about.Control(id)), "?") << reply << " " << id;
        }
    }
}

TEST(About, WithTheCameraOffOnlyTheFirmwareIsAsked) {
    HarnessOptions options;
    // With cameraAnswers off, the simulated camera logs what it receives but sends no replies.
    options.cameraAnswers = false;
    options.fakeClock = true;
    ToolHarness harness(options);
    harness.Start();
    // The start-up's one model query reaches the camera's log a moment later.
    harness.WaitForReceived(1);
    // The mark is taken only after the start's query has been logged, so that query is not
    // counted.
    harness.Mark();
    CAboutDialog about(harness.Services(), &harness.Dialog());
    about.InitDialog();

    // Waits until a second line has been logged, which is the About dialog's first query.
    harness.WaitForReceived(2);
    // After VN? gets no reply, no further query is sent.
    EXPECT_EQ(harness.ReceivedSinceMark(), Lines{"VN?"});
    for (const auto& [id, placeholder] :
         std::vector<std::pair<int, std::string>>{{tx::about::kFirmware, "?.??"},
                                                  {tx::about::kModel, "??????????"},
                                                  {tx::about::kCameraId, "??????????"},
                                                  {tx::about::kFpga, "?.??"},
                                                  {tx::about::kUserId, "????????????????"},
                                                  {tx::about::kXml, "?.?.?"},
                                                  {tx::about::kDeviceVersion[0], "?"},
                                                  {tx::about::kDeviceVersion[3], "?"}}) {
        EXPECT_EQ(Text(about.Control(id)), placeholder) << id;
    }
}

// Sixteen characters is the longest user id that is written; seventeen is refused with a Stop box
// before anything is sent.
TEST(About, UserIdOfSixteenIsWrittenSeventeenIsRefused) {
    ToolHarness harness;
    harness.Start();
    CAboutDialog about(harness.Services(), &harness.Dialog());
    about.InitDialog();
    // Enable Edit unlocks the user id field and its save button.
    Click(about.Control(tx::about::kEnableEdit));
    ASSERT_TRUE(about.Control(tx::about::kUserId)->isEnabled());
    ASSERT_TRUE(about.Control(tx::about::kSaveUserId)->isEnabled());
    auto* field = qobject_cast<QLineEdit*>(about.Control(tx::about::kUserId));

    harness.Mark();
    field->setText(QStringLiteral("ABCDEFGHIJKLMNOPQ"));
    Click(about.Control(tx::about::kSaveUserId));
    EXPECT_TRUE(harness.ReceivedSinceMark().empty());
    ASSERT_EQ(harness.prompter.boxes.size(), 1u);
    EXPECT_EQ(harness.prompter.boxes[0].text, "User ID string is too long !!");
    EXPECT_EQ(harness.prompter.boxes[0].icon, tx::MsgIcon::Stop);

    // Sixteen characters are written as a single line, and a completion box quotes the id.
    field->setText(QStringLiteral("ABCDEFGHIJKLMNOP"));
    Click(about.Control(tx::about::kSaveUserId));
    EXPECT_EQ(harness.ReceivedSinceMark(), Lines{"UD=ABCDEFGHIJKLMNOP"});
    ASSERT_EQ(harness.prompter.boxes.size(), 2u);
    EXPECT_EQ(harness.prompter.boxes[1].text,
              "Writing the User ID \"ABCDEFGHIJKLMNOP\" has been completed.");
    EXPECT_EQ(harness.prompter.boxes[1].icon, tx::MsgIcon::Information);

    // Protect locks the field and the save button again.
    Click(about.Control(tx::about::kProtect));
    EXPECT_FALSE(about.Control(tx::about::kUserId)->isEnabled());
    EXPECT_FALSE(about.Control(tx::about::kSaveUserId)->isEnabled());
}

// In factory mode the four device version fields are editable and the save button is shown.
TEST(About, FactoryModeWritesTheDeviceVersion) {
    HarnessOptions options;
    options.controlMode = 1;
    ToolHarness harness(options);
    harness.Start();
    CAboutDialog about(harness.Services(), &harness.Dialog());
    about.InitDialog();
    ASSERT_TRUE(about.Control(tx::about::kDeviceVersion[0])->isEnabled());
    ASSERT_FALSE(about.Control(tx::about::kSaveDeviceVersion)->isHidden());
    // The parts need not be digits: "B" is sent as it is, and the four parts are joined with dots.
    const char* parts[] = {"27", "B", "0", "9"};
    for (int i = 0; i < 4; ++i) {
        qobject_cast<QLineEdit*>(about.Control(tx::about::kDeviceVersion[i]))
            ->setText(QString::fromLatin1(parts[i]));
    }
    harness.Mark();
    Click(about.Control(tx::about::kSaveDeviceVersion));
    EXPECT_EQ(harness.ReceivedSinceMark(), Lines{"DVW=2.B.0.9"});
    ASSERT_EQ(harness.prompter.boxes.size(), 1u);
    EXPECT_EQ(harness.prompter.boxes[0].text, "Writing the Device Version has been completed.");
}

// Help files in the working folder are listed and opened through the injected opener, as is the
// About link; viewing with no row selected gives a box.
TEST(About, HelpFilesAndTheLinkOpenWithTheDesktop) {
    ToolHarness harness;
    harness.Start();
    // The help folder is created under the settings directory and becomes the working folder from
    // which the dialog lists files.
    const QString dir = harness.settingsDir + QStringLiteral("/help");
    QDir().mkpath(dir);
    // notes.txt is left out of the list and a.pdf comes before b.pdf, so only two rows are
    // expected.
    for (const char* name : {"b.pdf", "a.pdf", "notes.txt"}) {
        std::ofstream((dir + "/" + name).toStdString()) << "x";
    }
    // The working folder is restored after the block so that later tests are not affected.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir);
    std::vector<QUrl> opened;
    {
        CAboutDialog about(harness.Services(), &harness.Dialog());
        // The opener records each URL instead of opening it and reports success.
        about.SetDocumentOpener([&opened](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
        about.InitDialog();
        auto* list = qobject_cast<QListWidget*>(about.Control(tx::about::kHelpList));
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("a.pdf"));
        EXPECT_EQ(list->currentRow(), 0);
        // The first click opens the selected row, a.pdf; after clearSelection the second click
        // opens nothing and shows "No file was selected !!".
        Click(about.Control(tx::about::kViewHelp));
        list->clearSelection();
        Click(about.Control(tx::about::kViewHelp));

        auto* link = qobject_cast<QLabel*>(about.Control(tx::about::kLink));
        // The link is drawn as blue underlined text with a hand cursor.
        EXPECT_TRUE(link->text().contains(QStringLiteral("#0000ff")));
        EXPECT_TRUE(link->text().contains(QStringLiteral("underline")));
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
        // Activating the link passes the dialog's address to the opener, which records it as the
        // second URL.
        emit link->linkActivated(QString::fromLatin1(CAboutDialog::kLinkAddress));
    }
    QDir::setCurrent(previous);

    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(dir + QStringLiteral("/a.pdf")));
    EXPECT_EQ(opened[1], QUrl(QStringLiteral("https://www.quorvel.example/")));
    ASSERT_EQ(harness.prompter.boxes.size(), 1u);
    EXPECT_EQ(harness.prompter.boxes[0].text, "No file was selected !!");
}

// The documentation folder's files follow the working folder's, also where a name stands in
// both; a documentation folder that is the working folder or is missing adds nothing.
TEST(About, HelpListsTheWorkingFolderThenTheDocumentationFolder) {
    // The working folder's help files come first, then the documentation folder's, even when a
    // name is in both; a documentation folder that resolves to the working folder, or that does
    // not exist, adds no rows.
    ToolHarness harness;
    harness.Start();
    const QString work = harness.settingsDir + QStringLiteral("/work");
    const QString doc = harness.settingsDir + QStringLiteral("/doc");
    for (const auto& [folder, names] : std::vector<std::pair<QString, std::vector<const char*>>>{
             {work, {"b.pdf", "a.pdf"}}, {doc, {"manual.pdf", "a.pdf", "copyright"}}}) {
        QDir().mkpath(folder);
        for (const char* name : names) {
            std::ofstream((folder + "/" + name).toStdString()) << "x";
        }
    }
    const QString previous = QDir::currentPath();
    QDir::setCurrent(work);
    // Each case lists a documentation folder, the names expected in row order and the full path
    // behind each row.
    const struct {
        QString docFolder;
        QStringList listed;
        QStringList paths;
    } cases[] = {
        {doc,
         {"a.pdf", "b.pdf", "a.pdf", "manual.pdf"},
         {work + "/a.pdf", work + "/b.pdf", doc + "/a.pdf", doc + "/manual.pdf"}},
        {work + "/../work", {"a.pdf", "b.pdf"}, {work + "/a.pdf", work + "/b.pdf"}},
        {harness.settingsDir + "/missing", {"a.pdf", "b.pdf"}, {work + "/a.pdf", work + "/b.pdf"}},
    };
    for (const auto& c : cases) {
        std::vector<QUrl> opened;
        CAboutDialog about(harness.Services(), &harness.Dialog());
        about.SetDocumentOpener([&opened](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
        about.SetDocFolder(c.docFolder);
        about.InitDialog();
        auto* list = qobject_cast<QListWidget*>(about.Control(tx::about::kHelpList));
        QStringList listed;
        for (int row = 0; row < list->count(); ++row) {
            listed.append(list->item(row)->text());
            // Each row's tooltip is its full path, and clicking View opens that path, so the
            // opened list must equal the paths in order.
            EXPECT_EQ(list->item(row)->toolTip(), c.paths[row]) << c.docFolder.toStdString();
            list->setCurrentRow(row);
            Click(about.Control(tx::about::kViewHelp));
        }
        EXPECT_EQ(listed, c.listed) << c.docFolder.toStdString();
        std::vector<QUrl> expected;
        for (const QString& path : c.paths) {
            expected.push_back(QUrl::fromLocalFile(path));
        }
        EXPECT_EQ(opened, expected) << c.docFolder.toStdString();
    }
    QDir::setCurrent(previous);
    EXPECT_TRUE(harness.prompter.boxes.empty());
}

// The About dialog shows exactly one picture, the tool's icon, at least 32 pixels wide and to the
// left of the title at the same height.
TEST(About, ShowsTheToolsIconBesideTheTitle) {
    ToolHarness harness;
    harness.Start();
    CAboutDialog about(harness.Services(), &harness.Dialog());
    about.InitDialog();
    about.show();
    QLabel* icon = nullptr;
    for (auto* label : about.findChildren<QLabel*>()) {
        if (!label->pixmap().isNull()) {
            // A second label with a picture fails at once.
            ASSERT_EQ(icon, nullptr) << "a second picture";
            icon = label;
        }
    }
    ASSERT_NE(icon, nullptr);
    EXPECT_GE(icon->pixmap().deviceIndependentSize().width(), 32);
    EXPECT_TRUE(icon->isVisible());
    QWidget* title = about.Control(tx::about::kTitle);
    // Left edges and vertical centres are taken in the dialog's coordinates: the icon must lie
    // left of the title, with centres less than one icon height apart.
    const QPoint iconAt = icon->mapTo(&about, QPoint(0, icon->height() / 2));
    const QPoint titleAt = title->mapTo(&about, QPoint(0, title->height() / 2));
    EXPECT_LT(iconAt.x(), titleAt.x());
    EXPECT_LT(std::abs(iconAt.y() - titleAt.y()), icon->height());
}

// The About menu item opens the dialog modally; a timer closes it and records its caption.
TEST(About, TheMenuOpensItModally) {
    ToolHarness harness;
    tx::CCtrlToolDlg& dialog = harness.Start();
    harness.Mark();
    QString caption;
    // Timers run while the dialog's queries wait for the camera too: the box is looked for until
    // it is up.
    QTimer answer;
    // Polls every 5 ms, because the box is up only after the dialog's queries have been answered.
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        // activeModalWidget stays null until the About box runs modally, and the timer simply
        // returns until then.
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (modal == nullptr) {
            return;
        }
        // The timer is stopped first so that it cannot fire again on the closing box.
        answer.stop();
        caption = modal->windowTitle();
        // accept ends the modal loop, which lets trigger() below return.
        modal->accept();
    });
    answer.start();
    dialog.MenuCommand(tx::menu::kAbout)->trigger();
    EXPECT_EQ(caption, QStringLiteral("About This Control"));
    // The first line after the mark is the About dialog's firmware query.
    EXPECT_EQ(harness.ReceivedSinceMark().front(), "VN?");
}

// The camera id is shown one character per field, and in user mode the save button is hidden.
TEST(CameraId, ShowsTheIdOneCharacterAFieldAndSavesOnlyInFactoryMode) {
    ToolHarness harness;
    harness.Start();
    // A three-character id fills fields 0 to 2 with one character each, and fields 3 to 9 stay
    // empty.
    SetCameraText(harness, "ID", "XY7");
    CCameraIdDialog user(harness.Services(), &harness.Dialog());
    user.InitDialog();
    EXPECT_EQ(user.Field(0)->text(), QStringLiteral("X"));
    EXPECT_EQ(user.Field(2)->text(), QStringLiteral("7"));
    EXPECT_EQ(user.Field(3)->text(), QString());
    EXPECT_EQ(user.Field(9)->text(), QString());
    EXPECT_TRUE(user.Control(tx::cameraId::kSave)->isHidden());
}

// Saving the id first sends the unlock code kept in the settings store, then the id built from the
// non-empty fields.
TEST(CameraId, SaveUnlocksWithTheSavedCodeBeforeWritingTheId) {
    HarnessOptions options;
    options.controlMode = 1;
    ToolHarness harness(options);
    harness.Start();
    CCameraIdDialog dialog(harness.Services(), &harness.Dialog());
    dialog.InitDialog();
    ASSERT_FALSE(dialog.Control(tx::cameraId::kSave)->isHidden());
    const QString id = QStringLiteral("ABCDEFGHIJ");
    for (int i = 0; i < 10; ++i) {
        dialog.Field(i)->setText(id.mid(i, 1));
    }
    dialog.Field(4)->clear();  // an empty field shortens the id

    harness.Mark();
    Click(dialog.Control(tx::cameraId::kSave));
    // With field 4 empty, the id sent has nine characters and the fifth letter left out.
    EXPECT_EQ(harness.ReceivedSinceMark(), (Lines{"ULCK=7340", "ID=ABCDFGHIJ"}));
    ASSERT_EQ(harness.prompter.boxes.size(), 1u);
    EXPECT_EQ(harness.prompter.boxes[0].text, "Completed saving camera id: ABCDFGHIJ.");

    // Another site's code: the simulated camera refuses it, and no id is sent.
    harness.Store().Write("Factory/UnlockCode", "1234");
    harness.prompter.boxes.clear();
    harness.Mark();
    Click(dialog.Control(tx::cameraId::kSave));
    EXPECT_EQ(harness.ReceivedSinceMark(), Lines{"ULCK=1234"});
    // The ASSERT guards back(), which needs at least one box.
    ASSERT_FALSE(harness.prompter.boxes.empty());
    EXPECT_EQ(harness.prompter.boxes.back().text, "Couldn't save camera id.");
    EXPECT_EQ(harness.prompter.boxes.back().icon, tx::MsgIcon::Stop);
}

// The user id is sent as typed, but read back in the form the simulated camera keeps it.
TEST(UserId, ReadsWritesAndShowsTheIdAsTheCameraKeepsIt) {
    ToolHarness harness;
    harness.Start();
    {
        CUserIdDialog dialog(harness.Services(), &harness.Dialog());
        dialog.InitDialog();
        dialog.Field()->setText(QStringLiteral("my id 2"));
        harness.Mark();
        Click(dialog.Control(tx::userId::kSave));
        // Spaces and lower case go out unchanged.
        EXPECT_EQ(harness.ReceivedSinceMark(), Lines{"UD=my id 2"});
    }
    CUserIdDialog again(harness.Services(), &harness.Dialog());
    again.InitDialog();
    // A new dialog reads the stored form back: "my id 2" becomes "MYID2", upper case with the
    // spaces removed.
    EXPECT_EQ(again.Field()->text(), QStringLiteral("MYID2"));
}

// With no reply, the user id field shows sixteen question marks.
TEST(UserId, WithTheCameraOffShowsQuestionMarks) {
    HarnessOptions options;
    options.cameraAnswers = false;
    options.fakeClock = true;
    ToolHarness harness(options);
    harness.Start();
    CUserIdDialog dialog(harness.Services(), &harness.Dialog());
    dialog.InitDialog();
    EXPECT_EQ(dialog.Field()->text(), QStringLiteral("????????????????"));
}

}  // namespace
