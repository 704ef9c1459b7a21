/*
 * Keeps the main dialog's tab control in step with its page list. Rebuild refills the tabs for the
 * current control mode, and each tab stores the index of its page. Selecting a tab shows that one
 * page and hides the rest. Attach must run before Rebuild does anything.
 */
#include "app/qt/ModeTabs.h"

#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>

#include "app/qt/StartUpSequence.h"
#include "camera/CoreServices.h"
#include "pages/qt/CTabSheetDialog.h"

namespace tx {
namespace {
// This position in pages_ is skipped by Rebuild, so it never becomes a tab.
constexpr std::size_t kLensPageIndex = 4;
}  // namespace

ModeTabs::~ModeTabs() {
    // The tab control outlives this object while the window's children are torn down.
    QObject::disconnect(selection_);
}

void ModeTabs::Attach(QTabWidget* tabs) {
    tabs_ = tabs;
    if (tabs_ != nullptr) {
        // The tab control is the connection's context, so the connection ends when the control is
        // destroyed. The destructor covers the case where this object goes first.
        selection_ = QObject::connect(tabs_.data(), &QTabWidget::currentChanged, tabs_.data(),
                                      [this](int tab) { OnTabSelChange(tab); });
    }
}

void ModeTabs::Rebuild() {
    if (tabs_ == nullptr) {
        return;
    }
    {
        // Blocks currentChanged while the tabs are cleared and added, so no page is shown halfway
        // through the rebuild. The page is shown once, after the blocker's scope ends.
        const QSignalBlocker quiet(tabs_.data());
        tabs_->clear();
        for (CTabSheetDialog* page : pages_) {
            page->hide();
        }
        // Control mode 0 is treated as user mode, and pages marked factoryOnly are left out.
        const bool userMode = core_.ControlMode() == 0;
        for (std::size_t i = 0; i < pages_.size(); ++i) {
            CTabSheetDialog* page = pages_[i];
            if (page->factoryOnly != 0 && userMode) {
                continue;
            }
            // Asked whether the lens page is to be shown; the camera's answer never shows it.
            if (startUp_.LinkGood()) {
                core_.model.Identify();
            }
            if (i == kLensPageIndex) {
                continue;
            }
            const int tab = tabs_->addTab(page->TabWidget(), page->title);
            // The tab stores its page's index because skipped pages make tab positions differ from
            // page indices. For example, with page 4 skipped, tab 4 holds page 5.
            tabs_->tabBar()->setTabData(tab, static_cast<int>(i));
        }
        tabs_->setCurrentIndex(0);
    }
    OnTabSelChange(tabs_->currentIndex());
}

void ModeTabs::OnTabSelChange(int tab) {
    if (tabs_ == nullptr || tab < 0 || tab >= static_cast<int>(pages_.size())) {
        return;
    }
    // Reads the page index from the tab's data, not from its position, and hides every other page.
    const int index = tabs_->tabBar()->tabData(tab).toInt();
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        pages_[i]->setVisible(static_cast<int>(i) == index);
    }
}

}  // namespace tx
