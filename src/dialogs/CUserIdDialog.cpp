/*
 * Fills the user id field from the camera when the dialog is initialised and hands the field's
 * text to SaveUserId when Save is clicked. The controls are looked up by id through
 * ModalTemplateDialog's map each time they are needed.
 */
#include "dialogs/CUserIdDialog.h"

#include <QLineEdit>
#include <QPushButton>

#include "dialogs/UserIdWriter.h"
#include "dialogs/core/IdentificationText.h"
#include "resources/UserIdControls.h"
#include "ui/qt/ToolServices.h"

namespace tx {
namespace {
constexpr std::uint32_t kQueryTimeoutMs = 2500;
}  // namespace

CUserIdDialog::CUserIdDialog(ToolServices& services, QWidget* parent)
    : ModalTemplateDialog(kTemplateId, services, parent) {}

QLineEdit* CUserIdDialog::Field() const {
    return qobject_cast<QLineEdit*>(Control(userId::kField));
}

void CUserIdDialog::OnInitDialog(const BuiltTemplate& /*built*/) {
    std::string userId;
    // When the query fails or runs out its 2500 ms, whatever it left in userId is replaced by the
    // unread placeholder.
    if (!services_.core.command.QueryString(cmd::UD, userId, kQueryTimeoutMs)) {
        userId = kUnreadUserId;
    }
    if (QLineEdit* field = Field()) {
        field->setText(QString::fromStdString(userId));
    }
    // Without a Save control in the template, nothing is connected and the dialog only shows the
    // id.
    if (auto* save = qobject_cast<QPushButton*>(Control(userId::kSave))) {
        connect(save, &QPushButton::clicked, this, &CUserIdDialog::OnSave);
    }
}

void CUserIdDialog::OnSave() {
    if (QLineEdit* field = Field()) {
        // The length check and the messages come from SaveUserId; the dialog stays open either
        // way.
        SaveUserId(services_, field->text().toStdString());
    }
}

}  // namespace tx
