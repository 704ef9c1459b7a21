#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include "ui/qt/Prompter.h"

namespace tx {
namespace {

QMessageBox::Icon ToQtIcon(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Exclamation:
            return QMessageBox::Warning;
        case MsgIcon::Stop:
            return QMessageBox::Critical;
        case MsgIcon::Information:
            return QMessageBox::Information;
        case MsgIcon::Question:
            return QMessageBox::Question;
        case MsgIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// Room beside a caption for the window's icon and its title bar's buttons.
constexpr int kTitleBarRoom = 160;

// A message box is as wide as its text asks, which for a short text is narrower than its
// caption; the window manager then cuts the caption short ("Commun…ion Error"). A spacer across
// the box's grid keeps it as wide as the caption.
void MakeRoomForCaption(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr || box.windowTitle().isEmpty()) {
        return;
    }
    QFont titleFont = box.font();
    titleFont.setBold(true);  // as title bars usually draw it
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarRoom;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

QtPrompter::~QtPrompter() {
    // Still up at the end, when no event loop is left to delete it once closed.
    delete notice_.data();
}

MsgAnswer QtPrompter::Ask(QWidget* parent, const MessageRequest& request) {
    QMessageBox box(ToQtIcon(request.icon), QString::fromStdString(request.caption),
                    QString::fromStdString(request.text), QMessageBox::NoButton, parent);
    if (request.buttons == MsgButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    MakeRoomForCaption(box);
    const int answer = box.exec();
    if (request.buttons == MsgButtons::YesNo) {
        return answer == QMessageBox::Yes ? MsgAnswer::Yes : MsgAnswer::No;
    }
    return MsgAnswer::Ok;
}

void QtPrompter::Notify(QWidget* parent, const MessageRequest& request) {
    CloseNotice();
    auto* box = new QMessageBox(ToQtIcon(request.icon), QString::fromStdString(request.caption),
                                QString::fromStdString(request.text), QMessageBox::Ok, parent);
    MakeRoomForCaption(*box);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
    notice_ = box;
}

void QtPrompter::CloseNotice() {
    if (notice_ != nullptr) {
        notice_->close();
    }
}

std::optional<std::string> QtPrompter::ChooseFile(QWidget* parent, const FileRequest& request) {
    QFileDialog dialog(parent, QString::fromStdString(request.caption),
                       QString::fromStdString(request.folder),
                       QString::fromStdString(request.filter));
    if (request.kind == FileRequest::Kind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The tool asks itself before it replaces a file.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (!request.fileName.empty()) {
            dialog.selectFile(QString::fromStdString(request.fileName));
        }
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!request.defaultSuffix.empty()) {
        dialog.setDefaultSuffix(QString::fromStdString(request.defaultSuffix));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().first().toStdString();
}

}  // namespace tx
