#pragma once
// What every page's rules hold: the page context they reach the tool through, and the other
// pages, whose rules some of theirs run.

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

}  // namespace tx
