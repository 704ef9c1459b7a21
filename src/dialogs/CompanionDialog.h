#pragma once
// A modeless companion window of the main dialog with its caption and its online/offline strip.
// The object exists from the main dialog's construction on; its window contents, its strip and
// its registrations come with Create during the main dialog's initialisation.

#include <QDialog>
#include <QPointer>

#include "link/OnlineStatus.h"

namespace tx {

class ToolServices;

class CompanionDialog : public QDialog, public COnlineStatusUpdater {
    Q_OBJECT

  public:
    CompanionDialog(int templateId, ToolServices& services, QWidget* parent);
    ~CompanionDialog() override;

    // Builds the window from the template's caption and strip, hidden, and registers it.
    void Create();
    bool IsCreated() const { return created_; }
    int TemplateId() const { return templateId_; }

    bool HasStatusStrip() const override { return strip_ != nullptr; }
    void SetStatusStrip(int bitmapId) override;
    QWidget* StatusStrip() const { return strip_.data(); }

  protected:
    ToolServices& services_;

  private:
    const int templateId_;
    QPointer<QWidget> strip_;
    bool created_ = false;
};

}  // namespace tx
