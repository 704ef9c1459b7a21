#pragma once
// A dialog window built from its template, with its caption and its online/offline strip: the
// modeless companion windows of the main dialog and, through ModalTemplateDialog, the modal
// ones. A companion exists from the main dialog's construction on; its window contents, its
// strip and its registrations come with Create during the main dialog's initialisation.

#include <QDialog>
#include <QPointer>

#include "link/OnlineStatus.h"

namespace tx {

struct BuiltTemplate;
struct DialogTemplate;
class ToolServices;

class CompanionDialog : public QDialog, public COnlineStatusUpdater {
    Q_OBJECT

  public:
    CompanionDialog(int templateId, ToolServices& services, QWidget* parent);
    ~CompanionDialog() override;

    // Builds the window from its template, hidden, registers it and initialises it.
    void Create();
    bool IsCreated() const { return created_; }
    int TemplateId() const { return templateId_; }

    bool HasStatusStrip() const override { return strip_ != nullptr; }
    void SetStatusStrip(int bitmapId) override;
    QWidget* StatusStrip() const { return strip_.data(); }

  protected:
    // The first time it opens the window takes the size its contents ask, as far as the screen
    // has room.
    void showEvent(QShowEvent* event) override;
    // Builds the window's controls; by default only the caption and the strip, for a window
    // whose controls come with its own code.
    virtual BuiltTemplate BuildWindow(const DialogTemplate& t);
    // The window initialisation, after the window is built and registered.
    virtual void OnInitDialog(const BuiltTemplate& /*built*/) {}

    ToolServices& services_;

  private:
    const int templateId_;
    QPointer<QWidget> strip_;
    bool created_ = false;
    bool fitted_ = false;
};

}  // namespace tx
