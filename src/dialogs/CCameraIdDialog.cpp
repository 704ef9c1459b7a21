/*
 * Shows the camera's id one character per field and, in factory mode, writes an edited id back.
 * OnInitDialog limits every field to one character, asks the camera for the id and fills the
 * fields from its characters in order. OnSave sends the unlock code first, then the id built from
 * the fields, and reports the outcome in a message box.
 */
#include "dialogs/CCameraIdDialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <vector>

#include "dialogs/core/IdentificationText.h"
#include "dialogs/core/UnlockCode.h"
#include "resources/CameraIdControls.h"
#include "ui/qt/ToolServices.h"

namespace tx {
namespace {
// Every query and write of this dialog waits at most this long for the camera's answer.
constexpr std::uint32_t kTimeoutMs = 2500;
}  // namespace

CCameraIdDialog::CCameraIdDialog(ToolServices& services, QWidget* parent)
    : ModalTemplateDialog(kTemplateId, services, parent) {}

QLineEdit* CCameraIdDialog::Field(int position) const {
    return position >= 0 && position < static_cast<int>(kFieldIds.size())
               ? qobject_cast<QLineEdit*>(Control(kFieldIds[static_cast<std::size_t>(position)]))
               : nullptr;
}

void CCameraIdDialog::OnInitDialog(const BuiltTemplate& /*built*/) {
    for (std::size_t i = 0; i < kFieldIds.size(); ++i) {
        if (QLineEdit* field = Field(static_cast<int>(i))) {
            field->setMaxLength(1);
        }
    }
    std::string id;
    if (services_.core.command.QueryString(cmd::ID, id, kTimeoutMs)) {
        // An id shorter than ten characters leaves the later fields empty, and characters past the
        // tenth are dropped.
        for (std::size_t i = 0; i < kFieldIds.size() && i < id.size(); ++i) {
            if (QLineEdit* field = Field(static_cast<int>(i))) {
                field->setText(QString(QChar::fromLatin1(id[i])));
            }
        }
    }
    if (auto* save = qobject_cast<QPushButton*>(Control(cameraId::kSave))) {
        save->setVisible(services_.core.ControlMode() == 1);
        connect(save, &QPushButton::clicked, this, &CCameraIdDialog::OnSave);
    }
}

void CCameraIdDialog::OnSave() {
    Platform& platform = services_.platform;
    Command& command = services_.core.command;
    // The id is written only after the camera accepted the unlock code. A refused unlock ends the
    // save with no id sent.
    if (!command.WriteValue(cmd::ULCK, ReadUnlockCode(services_.store), kTimeoutMs)) {
        platform.MessageBox("Couldn't save camera id.", {}, MsgIcon::Stop, MsgButtons::Ok);
        return;
    }
    std::vector<std::string> fields;
    for (std::size_t i = 0; i < kFieldIds.size(); ++i) {
        QLineEdit* field = Field(static_cast<int>(i));
        // A missing field counts as empty, so the list always has ten entries, one per position.
        fields.push_back(field != nullptr ? field->text().toStdString() : std::string());
    }
    const std::string id = FirstCharacters(fields);
    if (command.WriteString(cmd::ID, id, kTimeoutMs)) {
        platform.MessageBox("Completed saving camera id: " + id + ".", {}, MsgIcon::Information,
                            MsgButtons::Ok);
    } else {
        platform.MessageBox("Couldn't save the camera id.", {}, MsgIcon::Stop, MsgButtons::Ok);
    }
}

}  // namespace tx
