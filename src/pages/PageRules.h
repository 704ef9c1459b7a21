#pragma once
// What every page's rules hold: the page context they reach the tool through, and the other
// pages, whose rules some of theirs run. A page also says which of its controls its rules
// follow, and how: the page binding runs the generic steps of every control and asks each page
// for its own steps around them.

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "pages/PageSteps.h"

namespace tx {

class PageContext;
class PageSet;

class PageRules {
  public:
    PageRules(PageContext& context, PageSet& pages) : context_(context), pages_(pages) {}
    PageRules(const PageRules&) = delete;
    PageRules& operator=(const PageRules&) = delete;
    virtual ~PageRules() = default;

    // A push button: whether the page has a rule for it (and ran it).
    virtual bool OnButton(int /*ctrlId*/) { return false; }
    // An edit field left or confirmed that the page handles entirely: whether it did.
    virtual bool OnEditCommit(int /*ctrlId*/) { return false; }
    // A typed value, before the range check takes it.
    virtual void BeforeEditTaken(int /*ctrlId*/) {}
    // A typed value, after it was written (a spin step is not followed up).
    virtual void AfterEditWritten(int /*ctrlId*/) {}
    // Fields that hold a value until a button uses it: never written when they change.
    virtual bool IsDeferred(int /*ctrlId*/) const { return false; }
    // A spin step in one of the page's held fields.
    virtual void OnDeferredSpin(int /*spinId*/, int /*position*/) {}

    // A list change, in the binding's order: ignored altogether; the page's step before the
    // generic ones; the check that may refuse the choice before anything is stored; the
    // adjustments of other fields; then the generic steps (stored, shown, written unless the
    // page holds the list back, committed); then the page's step after them.
    virtual bool IgnoresListChange(int /*ctrlId*/) const { return false; }
    virtual void BeforeListChange(int /*ctrlId*/) {}
    virtual bool AcceptsListChange(int /*ctrlId*/) { return true; }
    virtual void AdjustForListChange(int /*ctrlId*/) {}
    virtual bool HoldsListBack(int /*ctrlId*/) const { return false; }
    virtual void AfterListChange(int /*ctrlId*/) {}
    // Lists whose item values are the values, 0 included.
    virtual bool SendsItemValue(int /*ctrlId*/) const { return false; }

    // A check box, after its value was written.
    virtual void AfterCheckToggle(int /*ctrlId*/) {}

    // For the rules a page's trigger table runs.
    PageContext& Context() { return context_; }
    PageSet& Pages() { return pages_; }

  protected:
    PageContext& context_;
    PageSet& pages_;
};

// A rule a page runs for one of its controls.
template <typename Page>
struct Trigger {
    int ctrlId;
    void (*run)(Page& page, int ctrlId);
};

// Runs the rules of `table` for the control; whether there was one.
template <typename Page, std::size_t N>
bool RunTriggers(const Trigger<Page> (&table)[N], Page& page, int ctrlId) {
    bool ran = false;
    for (const Trigger<Page>& trigger : table) {
        if (trigger.ctrlId == ctrlId) {
            trigger.run(page, ctrlId);
            ran = true;
        }
    }
    return ran;
}

template <std::size_t N>
bool Contains(const int (&ids)[N], int id) {
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// The first row of a page's table that `match` accepts, or nullptr.
template <typename Row, std::size_t N, typename Match>
const Row* FindRow(const Row (&rows)[N], Match match) {
    for (const Row& row : rows) {
        if (match(row)) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace tx
