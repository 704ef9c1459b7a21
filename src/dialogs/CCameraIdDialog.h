#pragma once
// The camera id: ten characters, one per field. In factory mode it can be written; the camera
// takes a new id only after the unlock code (the saved setting [Factory] UnlockCode).

#include <array>

#include "resources/CameraIdControls.h"
#include "ui/qt/ModalTemplateDialog.h"

class QLineEdit;

namespace tx {

class CCameraIdDialog : public ModalTemplateDialog {
    Q_OBJECT

  public:
    static constexpr int kTemplateId = cameraId::kDialog;
    static constexpr std::array<int, 10> kFieldIds = std::to_array(cameraId::kCharacters);

    CCameraIdDialog(ToolServices& services, QWidget* parent);

    void OnSave();
    // The field of character `position` (0 to 9).
    QLineEdit* Field(int position) const;

  protected:
    void OnInitDialog(const BuiltTemplate& built) override;
};

}  // namespace tx
