#pragma once
// One page of the main dialog's tab control: the controls of one dialog template. The page
// keeps no state of its own; it forwards every notification of its controls to its owner (the
// main dialog), which binds them to the parameter database and the camera.

#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <QWidget>

#include "pages/ControlEvent.h"
#include "resources/qt/TemplateBuilder.h"

namespace tx {

class CTabSheetDialog : public QWidget {
    Q_OBJECT

  public:
    CTabSheetDialog(int templateId, const QString& title, int factoryOnly,
                    ControlMessageSink* owner);
    ~CTabSheetDialog() override;

    // Builds the page's controls as a hidden child of parent. False when the template is
    // missing; the page then stays empty.
    bool Create(QWidget* parent);

    // The page's control of that id, or nullptr.
    QWidget* Control(int id) const;

    // What the tab control shows: the page inside a scroll area, so that a screen smaller than
    // the page (a laptop's, or any at a large scale) still reaches every control. The page
    // itself until Create has run.
    QWidget* TabWidget();
    QScrollArea* ScrollArea() const { return scroll_.data(); }

    // The owner goes before its pages; from then on notifications go nowhere.
    void DetachOwner() { owner = nullptr; }

    const int templateId;
    const QString title;
    const int factoryOnly;
    ControlMessageSink* owner;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void OnInitDialog();
    void ConnectControls();
    void Forward(NotifyCode code, QWidget* sender, int delta = 0);

    BuiltTemplate built_;
    QPointer<QScrollArea> scroll_;
    bool created_ = false;
};

}  // namespace tx
