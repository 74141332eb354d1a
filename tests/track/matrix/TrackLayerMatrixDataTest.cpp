/*
 * Checks that edits to the matrix data keep its lists in step. A layer's enabled flags are matched
 * to the track sets by position, so inserting, swapping or removing a set has to move the flags
 * with it. Layer lookups by path are then checked across a removal.
 */
#include "track/matrix/TrackLayerMatrixData.h"

#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace {

using Data = game::TrackLayerMatrixData;

TEST(TrackLayerMatrixData, TrackSetEditsKeepOneFlagPerSet) {
    test::TestWorld world;
    Data& data = world.Make<Data>("Matrix");
    for (const char* name : {"A", "B", "C"}) data.AddTrackSet({name, {std::string("Pieces/") + name}});
    data.AddLayer("Layers/One");
    data.layers[0].enabled = {true, false, true};

    // A new set starts switched off for existing layers: A, X, B, C now read true, false, false,
    // true.
    data.InsertTrackSet(1, {"X", {"Pieces/A", "Pieces/X"}});
    EXPECT_EQ(data.layers[0].enabled, (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(data.trackSets[1].name, "X");
    data.SwapTrackSet(0, 1);
    EXPECT_EQ(data.layers[0].enabled, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(data.trackSets[0].name, "X");
    // The order here is X, A, B, C, so index 2 is B and its false flag leaves with it.
    data.RemoveTrackSet(2);
    EXPECT_EQ(data.layers[0].enabled, (std::vector<bool>{false, true, true}));
    EXPECT_NO_THROW(data.RunValidation());

    data.layers[0].enabled = {true, true, false};  // X and A: the repeated piece stays repeated
    EXPECT_EQ(data.GetTracksForLayer("Layers/One"), (std::vector<std::string>{"Pieces/A", "Pieces/X", "Pieces/A"}));
    data.layers[0].ignoreLayer = true;
    EXPECT_TRUE(data.GetTracksForLayer("Layers/One").empty());
}

TEST(TrackLayerMatrixData, LookupsSurviveRemovingALayer) {
    test::TestWorld world;
    Data& data = world.Make<Data>("Matrix");
    data.AddTrackSet({"A", {"Pieces/A"}});
    for (const char* path : {"Layers/One", "Layers/Two", "Layers/Three"}) data.AddLayer(path);
    EXPECT_EQ(data.layers[2].enabled, std::vector<bool>{false});
    EXPECT_EQ(data.FindLayerEntry("Layers/Two"), &data.layers[1]);
    data.AddLayer("Layers/Late");
    EXPECT_EQ(data.FindLayerEntry("Layers/Late"), nullptr);  // the lookup is made once
    // Removal shifts the later entries down one place, so a position remembered from the earlier
    // lookup would give the wrong layer.
    data.RemoveLayer(data.layers[0]);
    ASSERT_NE(data.FindLayerEntry("Layers/Three"), nullptr);
    EXPECT_EQ(data.FindLayerEntry("Layers/Three")->trackLayerPath, "Layers/Three");
    EXPECT_EQ(data.FindLayerEntry("Layers/One"), nullptr);
    // Four layers less one. Layers count here even when their track set is switched off.
    EXPECT_EQ(data.GetTracksForAllLayers().size(), 3u);
}

}  // namespace
