#pragma once
// The tabs of the control mode: the user pages, in factory mode the factory page as well; the
// lens page is never a tab. The tab chosen shows its page alone.

#include <QPointer>
#include <span>

class QTabWidget;

namespace tx {

class CTabSheetDialog;
class CoreServices;
class StartUpSequence;

class ModeTabs {
  public:
    ModeTabs(std::span<CTabSheetDialog* const> pages, CoreServices& core,
             const StartUpSequence& startUp)
        : pages_(pages), core_(core), startUp_(startUp) {}
    ~ModeTabs();
    ModeTabs(const ModeTabs&) = delete;
    ModeTabs& operator=(const ModeTabs&) = delete;

    // The tab control the pages go into, once the window has built it.
    void Attach(QTabWidget* tabs);
    // The tabs of the control mode, the first one current.
    void Rebuild();

  private:
    void OnTabSelChange(int tab);

    std::span<CTabSheetDialog* const> pages_;
    CoreServices& core_;
    const StartUpSequence& startUp_;
    QPointer<QTabWidget> tabs_;
    QMetaObject::Connection selection_;
};

}  // namespace tx
