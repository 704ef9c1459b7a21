#pragma once
// A modal dialog built from its template, with its online/offline strip. It registers with the
// online status and the window registry when its window is initialised and unregisters when it
// goes.

#include <QDialog>
#include <QPointer>
#include <map>

#include "link/OnlineStatus.h"

namespace tx {

struct BuiltTemplate;
class ToolServices;

class ModalTemplateDialog : public QDialog, public COnlineStatusUpdater {
    Q_OBJECT

  public:
    ModalTemplateDialog(int templateId, ToolServices& services, QWidget* parent);
    ~ModalTemplateDialog() override;

    // Builds and initialises the window (once), then runs it modally.
    int DoModal();
    // Builds and initialises the window without running it.
    void InitDialog();

    // The control of that id, or nullptr.
    QWidget* Control(int id) const;

    bool HasStatusStrip() const override { return strip_ != nullptr; }
    void SetStatusStrip(int bitmapId) override;
    QWidget* StatusStrip() const { return strip_.data(); }

  protected:
    virtual void OnInitDialog(const BuiltTemplate& built) = 0;

    ToolServices& services_;

  private:
    const int templateId_;
    QPointer<QWidget> strip_;
    std::map<int, QPointer<QWidget>> controls_;
    bool initialised_ = false;
};

}  // namespace tx
