#pragma once
// Chooses one of the camera's flash areas (Factory, User 1 to 3) to load settings from or to
// store them into.

#include <QString>

#include "resources/FlashAreaControls.h"
#include "ui/qt/ModalTemplateDialog.h"

class QComboBox;

namespace tx {

class CParameterAreaSelectDialog : public ModalTemplateDialog {
    Q_OBJECT

  public:
    static constexpr int kTemplateId = flashArea::kDialog;
    enum Mode { ModeStore = 0, ModeLoad = 1 };

    CParameterAreaSelectDialog(QWidget* owner, int mode, ToolServices& services);

    // 0 Factory, 1..3 User 1..3, -1 when the chosen text is none of them.
    int AreaCode() const { return areaCode_; }
    QComboBox* AreaList() const;

  public slots:
    // OK: takes the chosen area.
    void accept() override;

  protected:
    void OnInitDialog(const BuiltTemplate& built) override;

  private:
    const int mode_;
    QString message_;
    int areaCode_ = -1;
};

}  // namespace tx
