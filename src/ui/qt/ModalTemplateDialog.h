#pragma once
// A modal dialog built from its whole template, with its online/offline strip. It registers
// with the online status and the window registry when its window is initialised and unregisters
// when it goes. OK accepts it and Cancel rejects it.

#include <QPointer>
#include <map>

#include "ui/qt/CompanionDialog.h"

namespace tx {

class ModalTemplateDialog : public CompanionDialog {
    Q_OBJECT

  public:
    ModalTemplateDialog(int templateId, ToolServices& services, QWidget* parent);

    // Builds and initialises the window (once), then runs it modally.
    int DoModal();
    // Builds and initialises the window without running it.
    void InitDialog() { Create(); }

    // The control of that id, or nullptr.
    QWidget* Control(int id) const;

  protected:
    BuiltTemplate BuildWindow(const DialogTemplate& t) override;

  private:
    std::map<int, QPointer<QWidget>> controls_;
};

}  // namespace tx
