#include "dialogs/CParameterAreaSelectDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "app/qt/StatusStrip.h"
#include "app/qt/ToolServices.h"
#include "resources/DialogTemplate.h"
#include "resources/qt/TemplateBuilder.h"

namespace tx {
namespace {
constexpr int kListId = 1024;
constexpr int kTextId = 1071;
constexpr int kStripId = 1714;

const char* const kAreaNames[] = {"Factory", "User 1", "User 2", "User 3"};
}  // namespace

CParameterAreaSelectDialog::CParameterAreaSelectDialog(QWidget* owner, int mode,
                                                       ToolServices& services)
    : QDialog(owner), services_(services), mode_(mode) {}

CParameterAreaSelectDialog::~CParameterAreaSelectDialog() {
    if (registered_) {
        services_.core.status.Unregister(this);
        services_.windows.Unregister(this);
    }
}

int CParameterAreaSelectDialog::DoModal() {
    OnInitDialog();
    return exec();
}

void CParameterAreaSelectDialog::OnInitDialog() {
    if (const DialogTemplate* t = FindDialogTemplate(kTemplateId)) {
        const BuiltTemplate built = TemplateBuilder::Build(*t, this);
        list_ = qobject_cast<QComboBox*>(built.Control(kListId));
        text_ = qobject_cast<QLabel*>(built.Control(kTextId));
        strip_ = built.Control(kStripId);
        if (auto* ok = qobject_cast<QPushButton*>(built.Control(kIdOk))) {
            connect(ok, &QPushButton::clicked, this, &CParameterAreaSelectDialog::OnOK);
        }
        if (auto* cancel = qobject_cast<QPushButton*>(built.Control(kIdCancel))) {
            connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        }
    }
    services_.core.status.Register(this);
    services_.windows.Register(this);
    registered_ = true;

    if (list_ != nullptr) {
        list_->clear();
        // Storing into the factory area is for the factory only.
        if (mode_ == ModeLoad || services_.core.ControlMode() == 1) {
            list_->addItem(QString::fromLatin1(kAreaNames[0]));
        }
        for (int area = 1; area <= 3; ++area) {
            list_->addItem(QString::fromLatin1(kAreaNames[area]));
        }
        list_->setCurrentIndex(0);
    }
    if (mode_ == ModeLoad) {
        setWindowTitle(QStringLiteral("Load setting data"));
        message_ = QStringLiteral("Select the flash memory area to load setting data");
    } else {
        setWindowTitle(QStringLiteral("Store setting data"));
        message_ = QStringLiteral("Select the flash memory area to save setting data");
    }
    if (text_ != nullptr) {
        text_->setText(message_);
    }
}

void CParameterAreaSelectDialog::OnOK() {
    const QString chosen = list_ != nullptr ? list_->currentText() : QString();
    areaCode_ = -1;
    for (int area = 0; area < 4; ++area) {
        if (chosen == QLatin1String(kAreaNames[area])) {
            areaCode_ = area;
        }
    }
    accept();
}

QComboBox* CParameterAreaSelectDialog::AreaList() const {
    return list_.data();
}

void CParameterAreaSelectDialog::SetStatusStrip(int bitmapId) {
    ShowStatusStrip(strip_.data(), bitmapId);
}

}  // namespace tx
