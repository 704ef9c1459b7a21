#pragma once
// Whether the camera answered the last exchange, shown by a strip along the bottom of every
// dialog that carries one. The current strip picture is the state: there is no separate flag.

#include <vector>

namespace tx {

inline constexpr int kBitmapOffline = 302;
inline constexpr int kBitmapOnline = 303;

class COnlineStatusUpdater {
  public:
    virtual ~COnlineStatusUpdater() = default;
    virtual void OnOnlineStatusChanged(bool /*online*/) {}
    // False while the dialog's strip window does not exist; such a dialog is skipped.
    virtual bool HasStatusStrip() const = 0;
    virtual void SetStatusStrip(int bitmapId) = 0;
};

class OnlineStatusNotifier {
  public:
    void Register(COnlineStatusUpdater* updater);
    void Unregister(COnlineStatusUpdater* updater);
    void SetOnline() { Notify(kBitmapOnline, true); }
    void SetOffline() { Notify(kBitmapOffline, false); }

    int CurrentBitmap() const { return bitmap_; }
    bool IsOnline() const { return bitmap_ == kBitmapOnline; }

  private:
    void Notify(int bitmap, bool online);

    std::vector<COnlineStatusUpdater*> updaters_;
    int bitmap_ = kBitmapOffline;
};

}  // namespace tx
