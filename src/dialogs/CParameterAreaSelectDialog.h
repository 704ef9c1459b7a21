#pragma once
// Chooses one of the camera's flash areas (Factory, User 1 to 3) to load settings from or to
// store them into.

#include <QDialog>
#include <QPointer>
#include <QString>

#include "link/OnlineStatus.h"

class QComboBox;
class QLabel;

namespace tx {

class ToolServices;

class CParameterAreaSelectDialog : public QDialog, public COnlineStatusUpdater {
    Q_OBJECT

  public:
    static constexpr int kTemplateId = 106;
    enum Mode { ModeStore = 0, ModeLoad = 1 };

    CParameterAreaSelectDialog(QWidget* owner, int mode, ToolServices& services);
    ~CParameterAreaSelectDialog() override;

    // Builds and runs the dialog; QDialog::Accepted after OK.
    int DoModal();

    // 0 Factory, 1..3 User 1..3, -1 when the chosen text is none of them.
    int AreaCode() const { return areaCode_; }
    QComboBox* AreaList() const;

    bool HasStatusStrip() const override { return strip_ != nullptr; }
    void SetStatusStrip(int bitmapId) override;

  private:
    void OnInitDialog();
    void OnOK();

    ToolServices& services_;
    const int mode_;
    QString message_;
    int areaCode_ = -1;
    bool registered_ = false;
    QPointer<QComboBox> list_;
    QPointer<QLabel> text_;
    QPointer<QWidget> strip_;
};

}  // namespace tx
