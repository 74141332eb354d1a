/*
 * Covers a signed duration held as ticks of 100 nanoseconds. Its parts split the total into days,
 * hours and smaller units, while the totals express all of it in one unit. Construction,
 * conversion from doubles and arithmetic throw on overflow instead of wrapping.
 */
#include "engine/time/TimeSpan.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(TimeSpan, PartsAndTotals) {
    TimeSpan span(1, 2, 3, 4, 5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 26 + 3 / 60.0 + 4.005 / 3600);
    EXPECT_EQ(static_cast<int>(span.TotalHours()), 26);
    // Three arguments are hours, minutes and seconds, so 100 hours give 4 days with 4 hours left
    // over.
    EXPECT_EQ(TimeSpan(100, 0, 5).Days(), 4);
    TimeSpan negative = -span;
    // Every part takes the sign of the whole, so the parts still add up to it.
    EXPECT_EQ(negative.Days(), -1);
    EXPECT_EQ(negative.Hours(), -2);
    EXPECT_EQ(negative.Duration(), span);
    EXPECT_EQ(TimeSpan(0, 90, 0), TimeSpan(1, 30, 0));  // parts may overflow their unit
}

TEST(TimeSpan, FromUnitsRoundToTheNearestTickAndRefuseNaNAndOverflow) {
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15'000'000);
    EXPECT_EQ(TimeSpan::FromDays(548).Days(), 548);
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00004).Ticks(), 0);
    // 0.00005 ms is half a tick and rounds away from zero to 1; 0.00004 ms is 0.4 of a tick and
    // rounds to 0.
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00005).Ticks(), 1);
    EXPECT_EQ(TimeSpan::FromHours(-1).Ticks(), -TimeSpan::kTicksPerHour);
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::invalid_argument);
    EXPECT_THROW(TimeSpan::FromDays(1e20), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromDays(std::numeric_limits<double>::infinity()), std::overflow_error);
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), std::overflow_error);
    // The smallest 64-bit value has no positive counterpart.
    EXPECT_THROW(-TimeSpan::MinValue(), std::overflow_error);
    EXPECT_THROW(TimeSpan(std::numeric_limits<int>::max(), 0, 0, 0), std::overflow_error);
}

TEST(TimeSpan, ToStringUsesTheConstantForm) {
    EXPECT_EQ(TimeSpan(1, 2, 3, 4).ToString(), "1.02:03:04");
    EXPECT_EQ(TimeSpan::FromSeconds(0.5).ToString(), "00:00:00.5000000");
    EXPECT_EQ((-TimeSpan(0, 0, 5)).ToString(), "-00:00:05");
    EXPECT_EQ(TimeSpan::Zero().ToString(), "00:00:00");
    // Printing the minimum cannot simply negate it first, as that would overflow.
    EXPECT_EQ(TimeSpan::MinValue().ToString(), "-10675199.02:48:05.4775808");
}

}  // namespace
}  // namespace engine
