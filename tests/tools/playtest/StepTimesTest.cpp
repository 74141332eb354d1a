/*
 * Feeds known frame times in and checks the percentiles read back, including the empty case and a
 * single very short frame.
 */
#include "playtest/StepTimes.h"

#include <gtest/gtest.h>

using playtest::StepTimes;

namespace {

TEST(StepTimes, GivesPercentilesByNearestRankToTheMicrosecondAndSlowFramesExactly) {
    StepTimes times;
    EXPECT_FALSE(times.Percentile(0.5)) << "no frame, no figure";
    for (int i = 1; i <= 1000; ++i) times.Add(i * 0.01);  // 0.01 ms to 10 ms
    times.Add(35.25);                                     // past the bins
    EXPECT_EQ(times.Count(), 1001);
    // With 1001 samples, rank 0.5 gives 500.5, rounded up to the 501st, 5.01 ms; 0.999 gives
    // 999.999, so the 1000th, 10 ms.
    const struct {
        double rank;
        double milliseconds;
    } kCases[] = {{0, 0.01}, {0.5, 5.01}, {0.999, 10}, {1, 35.25}};
    for (const auto& test : kCases) {
        ASSERT_TRUE(times.Percentile(test.rank));
        EXPECT_NEAR(*times.Percentile(test.rank), test.milliseconds, 0.001) << "rank " << test.rank;
    }
    EXPECT_EQ(*times.Percentile(1), 35.25);

    StepTimes quick;
    quick.Add(0.0004);
    EXPECT_EQ(*quick.Percentile(0.5), 0.0004) << "never past the longest frame";
}

}  // namespace
