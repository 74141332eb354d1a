/*
 * Checks the budget for enabling and disabling things within one frame, kept per kind index, and
 * the records that hold the highest counts seen. Callers ask first and count afterwards, and
 * stepping the world closes the frame.
 */
#include "track/node/TrackOptimiser.h"

#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace {

using game::TrackOptimiser;

TEST(TrackOptimiser, LimitsChangesPerKindWithinAFrame) {
    test::TestWorld world;
    TrackOptimiser& optimiser = world.Make<TrackOptimiser>();
    // Kind 0 may be enabled twice a frame and kind 1 without limit. The zero below refuses to
    // disable kind 0 before anything has been counted.
    optimiser.enableLimits = {2, TrackOptimiser::kNoLimit};
    optimiser.disableLimits = {0, 1};

    EXPECT_TRUE(optimiser.CanEnableThisFrame(0));
    optimiser.CountEnabled(0);
    optimiser.CountEnabled(0);
    EXPECT_FALSE(optimiser.CanEnableThisFrame(0));
    for (int i = 0; i < 5; ++i) optimiser.CountEnabled(1);
    EXPECT_TRUE(optimiser.CanEnableThisFrame(1));
    EXPECT_FALSE(optimiser.CanDisableThisFrame(0));
    optimiser.useLimits = false;
    EXPECT_TRUE(optimiser.CanDisableThisFrame(0));
    optimiser.useLimits = true;

    world.Step();  // the frame ends: its counts fold into the maximum and a fresh record starts
    EXPECT_TRUE(optimiser.CanEnableThisFrame(0));
    EXPECT_EQ(optimiser.currentFrame().totalEnabled, 0);
    // The total covers both kinds: 2 of kind 0 plus 5 of kind 1.
    EXPECT_EQ(optimiser.frameHistoryMax.totalEnabled, 7);
    EXPECT_EQ(optimiser.frameHistoryMax.enabled, (std::vector<int32_t>{2, 5}));

    optimiser.CountEnabled(0);
    world.Step();
    EXPECT_EQ(optimiser.frameHistoryMax.enabled, (std::vector<int32_t>{2, 5}));  // a maximum, not a sum
}

TEST(TrackOptimiser, RecordsRaiseSlotBySlotAndReset) {
    TrackOptimiser::FrameInfo a(2), b(3);
    a.enabled = {1, 4};
    b.enabled = {3, 2, 9};
    b.totalDisabled = 6;
    // Only slots that both records have are raised: {1, 4} against {3, 2, 9} gives {3, 4}, and a
    // keeps its two slots.
    a.Max(b);
    EXPECT_EQ(a.enabled, (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(a.totalDisabled, 6);
    a.Reset();
    EXPECT_EQ(a.enabled, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(a.totalDisabled, 0);

    TrackOptimiser::TypeCounts c(2), d(2);
    d.typeCounts = {5, 1};
    c.Max(d);
    EXPECT_EQ(c.typeCounts, (std::vector<int32_t>{5, 1}));
    c.Reset();
    EXPECT_EQ(c.typeCounts, (std::vector<int32_t>{0, 0}));
}

}  // namespace
