#pragma once
// Page "User C": pulse generator, NAND inputs, TTL and user outputs, and the counters.

#include "pages/PageRules.h"

namespace tx {

class UserCPage : public PageRules {
  public:
    using PageRules::PageRules;

    bool OnButton(int ctrlId) override;

    void ResetCounter(int buttonId);
    void ReadCounter(int buttonId);
};

}  // namespace tx
