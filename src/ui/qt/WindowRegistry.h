#pragma once
// The dialogs that a full reload disables and enables together: every dialog with a status
// strip registers when it initialises and unregisters when it goes.

#include <QPointer>
#include <vector>

class QWidget;

namespace tx {

class WindowRegistry {
  public:
    void Register(QWidget* window);
    // Removes every entry of that window.
    void Unregister(QWidget* window);
    // Every registered window that still exists.
    void EnableAll(bool enable);

    int Count() const { return static_cast<int>(windows_.size()); }

  private:
    std::vector<QPointer<QWidget>> windows_;
};

}  // namespace tx
