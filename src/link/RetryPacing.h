#pragma once
// How often a device that went away is tried again. Every second while a try ends quickly; a try
// that blocks (a grabber maker's library whose open takes seconds) doubles the pause after it, up
// to kMaxMs, so that a library that blocks does not hold the tool in its open most of the time.
// The first slow try of a run of them is the one to report.

#include <cstdint>

namespace tx {

class RetryPacing {
  public:
    static constexpr int kRetryMs = 1000;
    // A try that takes this long blocks.
    static constexpr std::uint32_t kSlowMs = 1000;
    static constexpr int kMaxMs = 32000;

    // Takes how long the last try took; true when it is the first slow one since a quick one.
    bool Took(std::uint32_t ms);
    // The pause before the next try.
    int IntervalMs() const { return intervalMs_; }

  private:
    int intervalMs_ = kRetryMs;
    bool slowReported_ = false;
};

}  // namespace tx
