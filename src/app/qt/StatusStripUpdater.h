#pragma once
// The main dialog's status strip as the online status sees it: the strip shows whether the
// camera answers.

#include <QPointer>
#include <QWidget>

#include "link/OnlineStatus.h"

namespace tx {

class StatusStripUpdater final : public COnlineStatusUpdater {
  public:
    explicit StatusStripUpdater(QWidget* strip) : strip_(strip) {}

    bool HasStatusStrip() const override { return strip_ != nullptr; }
    void SetStatusStrip(int bitmapId) override;

  private:
    QPointer<QWidget> strip_;
};

}  // namespace tx
