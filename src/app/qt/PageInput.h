#pragma once
// What the user does on the main dialog's pages, handed to their binding: the notifications of
// the page controls, and a value typed into a page field that is not yet committed.

#include "pages/ControlEvent.h"

namespace tx {

class CCtrlToolDlg;

class PageInput final : public ControlMessageSink {
  public:
    explicit PageInput(CCtrlToolDlg& dialog) : dialog_(dialog) {}

    // Not while an operation talks to the camera: then it is its own boxes and window changes
    // that notify, not the user.
    void HandleControlMessage(const ControlMessage& message) override;
    // A value typed into the focused page field and not yet committed is committed now, before
    // whatever the user asked for next could show the camera's value over it.
    void CommitTypedValue();

  private:
    // The spin's step starts from what the user typed into its own field, when that is a value
    // the field takes.
    void TakeTypedPosition(ControlMessage& message) const;

    CCtrlToolDlg& dialog_;
};

}  // namespace tx
