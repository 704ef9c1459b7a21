#include "app/qt/QuitGuard.h"

#include <QTimer>
#include <QWidget>

#include "app/qt/PageInput.h"
#include "platform/Platform.h"
#include "protocol/Command.h"

namespace tx {
namespace {
// How soon a close asked during another window's exchange is asked again.
constexpr int kCloseRetryMs = 50;
}  // namespace

void QuitGuard::EndBusy() {
    if (--busy_ > 0 || !closePending_) {
        return;
    }
    closePending_ = false;
    // The close that came while the camera was talked to is offered now.
    QMetaObject::invokeMethod(&window_, &QWidget::close, Qt::QueuedConnection);
}

bool QuitGuard::MayClose() {
    if (closeWithoutConfirm_) {
        return true;
    }
    if (Busy()) {
        closePending_ = true;
        return false;
    }
    if (exchange_.Busy()) {
        // Another window's exchange (the terminal's, a LUT editor's) waits for the camera, and
        // the window system has its turn meanwhile: the question comes once it is over.
        QTimer::singleShot(kCloseRetryMs, &window_, &QWidget::close);
        return false;
    }
    input_.CommitTypedValue();
    return platform_.MessageBox("Are you sure to terminate the Camera Control Tool ?", "Confirm",
                                MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes;
}

void QuitGuard::CloseWithoutQuestion() {
    closeWithoutConfirm_ = true;
    window_.close();
}

}  // namespace tx
