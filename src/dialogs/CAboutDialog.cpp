/*
 * Fills the About dialog built from its template: the program title, version and link, a list of
 * help PDFs, the application icon, and camera fields that start as placeholders. OnInitDialog sets
 * all of this up and connects the buttons. It then queries the camera and applies the control
 * mode, so the answers replace the placeholders. The user id can be edited and saved only after
 * the edit radio is chosen. The device version fields can be edited and saved only in factory
 * mode. Files and the link open through opener_, and a failure is reported by message box.
 */
#include "dialogs/CAboutDialog.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <array>

#include "TxDocFolder.h"
#include "TxVersion.h"
#include "dialogs/ButtonActions.h"
#include "dialogs/UserIdWriter.h"
#include "dialogs/core/IdentificationText.h"
#include "platform/Platform.h"
#include "resources/AboutControls.h"
#include "resources/qt/TemplateBuilder.h"
#include "ui/qt/AppIcon.h"
#include "ui/qt/ToolServices.h"

namespace tx {
namespace {

// Each camera query waits this long; the device version write gets a longer time-out of its own.
constexpr std::uint32_t kQueryTimeoutMs = 2500;
constexpr std::uint32_t kDeviceVersionWriteTimeoutMs = 10000;

constexpr const char* kVersionPlaceholder = "?.??";
constexpr const char* kNamePlaceholder = "??????????";
constexpr const char* kXmlPlaceholder = "?.?.?";
constexpr int kIconSize = 48;

// The default opener_; its result is the desktop service's success flag.
bool OpenWithDesktop(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

// Resolves the documentation folder against the running program's folder and normalises the path.
QString InstalledDocFolder() {
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath())
                               .filePath(QString::fromLatin1(kDocFolderFromPrograms)));
}

// The template's picture has no id of its own: it is its one static label without text.
QLabel* FindPicture(const QWidget& dialog) {
    for (auto* label : dialog.findChildren<QLabel*>()) {
        // Every static label shares kStaticId, so the empty text is what singles out the picture.
        // The first such label found is used.
        if (label->property("ctrlId").toInt() == kStaticId && label->text().isEmpty()) {
            return label;
        }
    }
    return nullptr;
}

// The PDF files of the working folder, then those of the documentation folder, each shown by its
// name and opened by its full path, which its tooltip tells.
void FillHelpList(QListWidget& list, const QString& docFolder) {
    QStringList folders = {QDir::currentPath()};
    // Canonical paths are compared so the same folder reached two ways is listed once. A folder
    // that does not exist has an empty canonical path, is appended, and lists nothing.
    if (QDir(docFolder).canonicalPath() != QDir::current().canonicalPath()) {
        folders.append(docFolder);
    }
    for (const QString& folder : folders) {
        for (const QFileInfo& file :
             QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name)) {
            auto* item = new QListWidgetItem(file.fileName(), &list);
            // The full path is kept in UserRole, which OnViewHelpFile opens; the item text shows
            // only the name.
            item->setData(Qt::UserRole, file.absoluteFilePath());
            item->setToolTip(file.absoluteFilePath());
        }
    }
    if (list.count() > 0) {
        // Makes the first file current when any were found.
        list.setCurrentRow(0);
    }
}

}  // namespace

CAboutDialog::CAboutDialog(ToolServices& services, QWidget* parent)
    : ModalTemplateDialog(kTemplateId, services, parent),
      opener_(OpenWithDesktop),
      docFolder_(InstalledDocFolder()) {}

QLineEdit* CAboutDialog::Field(int id) const {
    return qobject_cast<QLineEdit*>(Control(id));
}

// Starts with the user id protected: the id field and its save button disabled and the Protect
// radio checked.
void CAboutDialog::OnInitDialog(const BuiltTemplate& /*built*/) {
    SetUserIdEditable(false);
    if (auto* title = qobject_cast<QLabel*>(Control(about::kTitle))) {
        title->setText(QString::fromLatin1(kAppTitle));
    }
    if (auto* version = qobject_cast<QLabel*>(Control(about::kVersion))) {
        version->setText(QString::fromLatin1(kProgramVersion));
    }
    if (auto* link = qobject_cast<QLabel*>(Control(about::kLink))) {
        const QString address = QString::fromLatin1(kLinkAddress);
        // The escaped address fills both the href and the visible text.
        link->setText(QStringLiteral("<a href=\"%1\" style=\"color:#0000ff; "
                                     "text-decoration:underline\">%1</a>")
                          .arg(address.toHtmlEscaped()));
        link->setTextFormat(Qt::RichText);
        link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        // The label does not open links itself; clicks go to OnLinkClicked so a failure can be
        // reported.
        link->setOpenExternalLinks(false);
        link->setCursor(Qt::PointingHandCursor);
        connect(link, &QLabel::linkActivated, this, &CAboutDialog::OnLinkClicked);
    }
    if (auto* help = qobject_cast<QListWidget*>(Control(about::kHelpList))) {
        FillHelpList(*help, docFolder_);
    }
    if (QLabel* picture = FindPicture(*this)) {
        // Passing the device pixel ratio gives a sharp 48-pixel icon on scaled screens.
        picture->setPixmap(AppIcon().pixmap(QSize(kIconSize, kIconSize), devicePixelRatioF()));
    }

    const struct {
        int id;
        const char* placeholder;
    } placeholders[] = {
        {about::kFirmware, kVersionPlaceholder}, {about::kModel, kNamePlaceholder},
        {about::kCameraId, kNamePlaceholder},    {about::kFpga, kVersionPlaceholder},
        {about::kUserId, kUnreadUserId},         {about::kXml, kXmlPlaceholder}};
    for (const auto& p : placeholders) {
        if (QLineEdit* field = Field(p.id)) {
            field->setText(QString::fromLatin1(p.placeholder));
        }
    }
    for (int id : about::kDeviceVersion) {
        if (QLineEdit* field = Field(id)) {
            // Device version fields start as a single question mark each, until a complete answer
            // splits into four parts.
            field->setText(QStringLiteral("?"));
        }
    }
    // The texts are wider than the numbers the template's fields are made for.
    for (int id : {about::kModel, about::kCameraId, about::kUserId}) {
        if (QLineEdit* field = Field(id)) {
            const QFontMetrics metrics = field->fontMetrics();
            // The width is the larger of a fixed sample model text and a run of zeros one longer
            // than the longest user id, plus 16 pixels.
            field->setFixedWidth(
                std::max(
                    metrics.horizontalAdvance(QStringLiteral("TX-7340C-NRLX-1")),
                    metrics.horizontalAdvance(QString(kMaxUserIdLength + 1, QLatin1Char('0')))) +
                16);
        }
    }

    using A = CAboutDialog;
    // ConnectButtons skips any id the template has no button for.
    ConnectButtons<A>(this, [this](int id) { return Control(id); },
                      {{about::kSaveUserId, &A::OnSaveUserId},
                       {about::kSaveDeviceVersion, &A::OnSaveDeviceVersion},
                       {about::kViewHelp, &A::OnViewHelpFile},
                       {about::kProtect, &A::OnProtectUserId},
                       {about::kEnableEdit, &A::OnEnableUserIdEdit}});

    // Queried after the placeholders are set, so only fields the camera answered lose them;
    // factory mode is applied last.
    ReadCameraValues();
    ApplyFactoryMode();
}

void CAboutDialog::ReadCameraValues() {
    Command& command = services_.core.command;
    const auto show = [this](int id, const std::string& text) {
        if (QLineEdit* field = Field(id)) {
            field->setText(QString::fromStdString(text));
        }
    };
    int value = 0;
    // A camera that does not tell its firmware is not asked anything else.
    if (!command.QueryValue(cmd::VN, value, kQueryTimeoutMs)) {
        return;
    }
    // Once the firmware has answered, each later query fills its field only on success and does
    // not stop the rest.
    show(about::kFirmware, FormatTwoDigitVersion(value));
    CameraModel& model = services_.core.model;
    if (model.Identify()) {
        show(about::kModel, model.modelName);
    }
    std::string text;
    if (command.QueryString(cmd::ID, text, kQueryTimeoutMs)) {
        // Only the first kCameraIdLength characters of the answer are shown.
        show(about::kCameraId, text.substr(0, kCameraIdLength));
    }
    if (command.QueryValue(cmd::FPVN, value, kQueryTimeoutMs)) {
        show(about::kFpga, FormatTwoDigitVersion(value));
    }
    if (command.QueryString(cmd::UD, text, kQueryTimeoutMs)) {
        show(about::kUserId, text);
    }
    std::array<std::string, 4> parts;
    // The four device version fields are filled only when the answer splits into its parts;
    // otherwise they keep their question marks.
    if (command.QueryString(cmd::DVW, text, kQueryTimeoutMs) && SplitDeviceVersion(text, parts)) {
        for (std::size_t i = 0; i < parts.size(); ++i) {
            show(about::kDeviceVersion[i], parts[i]);
        }
    }
    if (command.QueryValue(cmd::XMLVR, value, kQueryTimeoutMs)) {
        show(about::kXml, FormatXmlVersion(value));
    }
}

void CAboutDialog::ApplyFactoryMode() {
    // Read through the core's cached mode, so the dialog follows the mode currently in force.
    const bool factory = services_.core.ControlMode() == 1;
    for (int id : about::kDeviceVersion) {
        if (QWidget* field = Control(id)) {
            field->setEnabled(factory);
        }
    }
    if (QWidget* save = Control(about::kSaveDeviceVersion)) {
        // Outside factory mode the save button is hidden, and the fields above are disabled.
        save->setVisible(factory);
    }
}

// The field and its save button follow editable, and the matching radio is checked, so calls from
// code keep the radios in step.
void CAboutDialog::SetUserIdEditable(bool editable) {
    for (int id : {about::kUserId, about::kSaveUserId}) {
        if (QWidget* w = Control(id)) {
            w->setEnabled(editable);
        }
    }
    if (auto* radio =
            qobject_cast<QRadioButton*>(Control(editable ? about::kEnableEdit : about::kProtect))) {
        radio->setChecked(true);
    }
}

void CAboutDialog::OnProtectUserId() {
    SetUserIdEditable(false);
}

void CAboutDialog::OnEnableUserIdEdit() {
    SetUserIdEditable(true);
}

void CAboutDialog::OnSaveUserId() {
    if (QLineEdit* field = Field(about::kUserId)) {
        SaveUserId(services_, field->text().toStdString());
    }
}

void CAboutDialog::OnSaveDeviceVersion() {
    std::vector<std::string> fields;
    for (int id : about::kDeviceVersion) {
        QLineEdit* field = Field(id);
        // A missing field adds an empty entry, so the list still has one entry per device version
        // id.
        fields.push_back(field != nullptr ? field->text().toStdString() : std::string());
    }
    const std::string version = FirstCharacters(fields, ".");
    // Which message appears depends only on the write's result; the fields are not read back from
    // the camera.
    if (services_.core.command.WriteString(cmd::DVW, version, kDeviceVersionWriteTimeoutMs)) {
        services_.platform.MessageBox("Writing the Device Version has been completed.", {},
                                      MsgIcon::Information, MsgButtons::Ok);
    } else {
        services_.platform.MessageBox("Couldn't write the Device Version.", {}, MsgIcon::Stop,
                                      MsgButtons::Ok);
    }
}

void CAboutDialog::OnViewHelpFile() {
    auto* help = qobject_cast<QListWidget*>(Control(about::kHelpList));
    QListWidgetItem* item = help != nullptr ? help->currentItem() : nullptr;
    // A current item that is not selected counts as no choice and is reported.
    if (item == nullptr || !item->isSelected()) {
        services_.platform.MessageBox("No file was selected !!", {}, MsgIcon::Stop, MsgButtons::Ok);
        return;
    }
    const QString path = item->data(Qt::UserRole).toString();
    // The stored full path is opened, and the same path names the file in any error.
    Open(QUrl::fromLocalFile(path), path);
}

void CAboutDialog::OnLinkClicked() {
    const QString address = QString::fromLatin1(kLinkAddress);
    // The link's address is opened as a URL and named in the error if opening fails.
    Open(QUrl(address), address);
}

void CAboutDialog::Open(const QUrl& url, const QString& shownAs) {
    // shownAs names the target in the message, and the message text says file for both files and
    // the link.
    if (!opener_(url)) {
        services_.platform.MessageBox(shownAs.toStdString() + "\nCouldn't open this file",
                                      "File Open Error", MsgIcon::Exclamation, MsgButtons::Ok);
    }
}

}  // namespace tx
