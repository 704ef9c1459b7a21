#pragma once
// What every page's rules hold: the page context they reach the tool through, and the other
// pages, whose rules some of theirs run.

#include <cstddef>

namespace tx {

class PageContext;
class PageSet;

class PageRules {
  public:
    PageRules(PageContext& context, PageSet& pages) : context_(context), pages_(pages) {}
    PageRules(const PageRules&) = delete;
    PageRules& operator=(const PageRules&) = delete;

  protected:
    PageContext& context_;
    PageSet& pages_;
};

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
