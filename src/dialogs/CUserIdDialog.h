#pragma once
// The camera's user id, read when the dialog opens and written with "Save".

#include "resources/UserIdControls.h"
#include "ui/qt/ModalTemplateDialog.h"

class QLineEdit;

namespace tx {

class CUserIdDialog : public ModalTemplateDialog {
    Q_OBJECT

  public:
    static constexpr int kTemplateId = userId::kDialog;

    CUserIdDialog(ToolServices& services, QWidget* parent);

    void OnSave();
    QLineEdit* Field() const;

  protected:
    void OnInitDialog(const BuiltTemplate& built) override;
};

}  // namespace tx
