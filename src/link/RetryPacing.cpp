/*
 * Each slow try doubles the pause, from 1000 to 2000, 4000 and up to 32000 ms; one quick try
 * resets it.
 */
#include "link/RetryPacing.h"

#include <algorithm>

namespace tx {

bool RetryPacing::Took(std::uint32_t ms) {
    if (ms < kSlowMs) {
        intervalMs_ = kRetryMs;
        slowReported_ = false;
        return false;
    }
    intervalMs_ = std::min(intervalMs_ * 2, kMaxMs);
    const bool first = !slowReported_;
    slowReported_ = true;
    return first;
}

}  // namespace tx
