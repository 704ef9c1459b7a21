// A device that went away is tried again every second while tries end quickly; tries that block
// come less and less often, and only the first of a run of them is reported.

#include <gtest/gtest.h>

#include <vector>

#include "link/RetryPacing.h"

namespace {

TEST(RetryPacing, BlockingTriesComeLessAndLessOftenAndAreReportedOnce) {
    struct Step {
        std::uint32_t tookMs;
        bool report;
        int nextMs;
    };
    const std::vector<Step> steps = {
        {20, false, 1000},
        {3000, true, 2000},
        {3000, false, 4000},
        {3000, false, 8000},
        {3000, false, 16000},
        {3000, false, 32000},
        {3000, false, 32000},
        // A quick try again: the usual pace, and the next slow run is news.
        {15, false, 1000},
        {1000, true, 2000},
    };
    tx::RetryPacing pacing;
    EXPECT_EQ(pacing.IntervalMs(), tx::RetryPacing::kRetryMs);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(pacing.Took(steps[i].tookMs), steps[i].report) << "step " << i;
        EXPECT_EQ(pacing.IntervalMs(), steps[i].nextMs) << "step " << i;
    }
}

}  // namespace
