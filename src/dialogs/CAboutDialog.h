#pragma once
// About: the tool's icon, name and version, the camera's model, firmware, FPGA, XML and device
// versions, camera id and user id, the help files of the working folder and of the package's
// documentation folder, and the maker's web address. The user id can be edited after "Enable To
// Edit User ID"; the device version only in factory mode.

#include <QUrl>
#include <functional>

#include "resources/AboutControls.h"
#include "ui/qt/ModalTemplateDialog.h"

class QLineEdit;

namespace tx {

class CAboutDialog : public ModalTemplateDialog {
    Q_OBJECT

  public:
    static constexpr int kTemplateId = about::kDialog;
    static constexpr const char* kLinkAddress = "https://www.quorvel.example/";

    // Opens a document or a web address with the desktop's default application; false when
    // that failed.
    using DocumentOpener = std::function<bool(const QUrl&)>;

    CAboutDialog(ToolServices& services, QWidget* parent);

    void SetDocumentOpener(DocumentOpener opener) { opener_ = std::move(opener); }
    // The folder listed after the working folder; the installed documentation folder unless set
    // before the window is initialised.
    void SetDocFolder(QString folder) { docFolder_ = std::move(folder); }

    void OnProtectUserId();
    void OnEnableUserIdEdit();
    void OnSaveUserId();
    void OnSaveDeviceVersion();
    void OnViewHelpFile();
    void OnLinkClicked();

    QLineEdit* Field(int id) const;

  protected:
    void OnInitDialog(const BuiltTemplate& built) override;

  private:
    void ReadCameraValues();
    void ApplyFactoryMode();
    void SetUserIdEditable(bool editable);
    void Open(const QUrl& url, const QString& shownAs);

    DocumentOpener opener_;
    QString docFolder_;
};

}  // namespace tx
