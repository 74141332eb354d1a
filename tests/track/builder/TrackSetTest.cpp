/*
 * Checks that looking up a path in a track set gives the index of its first exact match, or -1
 * when no entry has it.
 */
#include "track/builder/TrackSet.h"

#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace {

TEST(TrackSet, FindsTheFirstEntryOfAPath) {
    test::TestWorld world;
    game::TrackSet& set = world.Make<game::TrackSet>("Set");
    set.entries = {{"Pieces/Start.template", 4}, {"Pieces/A.template", 6}, {"Pieces/A.template", 2}};
    EXPECT_EQ(set.FindIndexOfTrack("Pieces/A.template"), 1);
    EXPECT_EQ(set.FindIndexOfTrack("Pieces/B.template"), -1);
    EXPECT_EQ(set.FindIndexOfTrack("Pieces/A"), -1);  // whole paths only
}

}  // namespace
