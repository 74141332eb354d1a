/*
 * Checks how a track layer picks configurations, filters by theme and category, counts the assets
 * it needs, validates itself and bakes splines. The thread through many tests is the object mask:
 * bit n of m_Configs puts an object in configuration n, so an edit that moves configurations must
 * rewrite the masks too. Except for the static range test, each test opens a TestWorld before it
 * makes a layer. Validation and the pipe drawing find the player in that world without being
 * handed it, so the checks without a player come before one is made.
 */
#include "track/layer/TrackLayer.h"

#include <gtest/gtest.h>

#include "core/validation/ValidationException.h"
#include "engine/render/Gizmos.h"
#include "run/player/VrokController.h"
#include "spline/baked/IBakedSpline.h"
#include "support/TestWorld.h"
#include "track/TrackTestSupport.h"
#include "track/matrix/TrackLayerCache.h"
#include "track/piece/TrackPieceFixture.h"
#include "trackobjects/base/TrackObjectData.h"

namespace {

using game::LayerCategory;
using game::TrackLayer;

// Because both ends count, neighbouring ranges such as 0 to 5 and 5 to 10 leave no gap and both
// accept 5. Index 1 is past the single configuration here and throws.
TEST(TrackLayerTest, SpeedRangesIncludeBothEnds) {
    test::TestWorld world;
    TrackLayer& layer = test::MakeLayer(nullptr, {test::Config("A", 10, 20)});
    const auto& config = layer.GetConfiguration(0);
    EXPECT_TRUE(config.IsSpeedInRange(10));
    EXPECT_TRUE(config.IsSpeedInRange(20));
    EXPECT_FALSE(config.IsSpeedInRange(20.0001f));
    EXPECT_FALSE(config.IsSpeedInRange(9.999f));
    EXPECT_TRUE(layer.HasConfigurationsForSpeed(15));
    EXPECT_THROW(layer.GetConfiguration(1), std::out_of_range);
}

// MeetsLayerRequirements is content with one flag shared with its first argument, so Grind passes
// against Grind and Trains. HasCategories wants each flag it is given, so the same pair fails
// there, while None asks for nothing and passes. An empty first argument is no wildcard: it fails
// even when Grind is passed second.
TEST(TrackLayerTest, CategoryTestsDifferInStrength) {
    test::TestWorld world;
    TrackLayer& layer = test::MakeLayer(nullptr, {});
    layer.categoryFlags = LayerCategory::Grind;
    const LayerCategory both = LayerCategory::Grind | LayerCategory::Trains;
    EXPECT_TRUE(layer.MeetsLayerRequirements(both, LayerCategory::None));
    EXPECT_FALSE(layer.HasCategories(both));
    EXPECT_TRUE(layer.HasCategories(LayerCategory::None));
    EXPECT_FALSE(layer.MeetsLayerRequirements(LayerCategory::None, LayerCategory::Grind));
    EXPECT_FALSE(layer.MeetsLayerRequirements(LayerCategory::Trains, LayerCategory::None));
}

TEST(TrackLayerTest, ThemeRequirementsAndExclusions) {
    test::TestWorld world;
    TrackLayer& layer = test::MakeLayer(nullptr, {});
    const auto day = test::MakeContext({"Core", "Day"});
    const auto night = test::MakeContext({"Night", "Core"});
    // No theme lists are set yet, so the layer demands nothing and bars nothing.
    EXPECT_TRUE(layer.HasRequiredTheme(*day));
    EXPECT_FALSE(layer.HasExcludedTheme(*day));

    // One shared name is enough to exclude, wherever it stands: Core is first in the day context
    // and last in the night one.
    layer.excludeThemes = {"Core"};
    EXPECT_TRUE(layer.HasExcludedTheme(*day));
    EXPECT_TRUE(layer.HasExcludedTheme(*night));

    layer.excludeThemes.clear();
    layer.requiredThemes = {"Night"};
    EXPECT_FALSE(layer.HasRequiredTheme(*day));
    EXPECT_TRUE(layer.HasRequiredTheme(*night));
}

// Partial needs a real overlap and Complete needs both ends inside, and touching a limit fails
// either way. The scale applies to the span alone, not to the player: 15 to 20 becomes 30 to 40,
// while a player at 30 keeps the window 20 to 50.
TEST(TrackLayerTest, RangeTestsAreStrict) {
    struct Case {
        TrackLayer::RangeType type;
        float start, end, player;
        bool inRange;
    };
    // Window: player - 10 to player + 20; spans are scaled by 2.
    const Case cases[] = {
        {TrackLayer::RangeType::Partial, 5, 10, 0, true},     // 10..20 overlaps -10..20
        {TrackLayer::RangeType::Partial, 10, 15, 0, false},   // 20..30 only touches the end
        {TrackLayer::RangeType::Partial, -10, -5, 0, false},  // -20..-10 only touches the start
        {TrackLayer::RangeType::Complete, 0, 9, 0, true},     // 0..18 inside
        {TrackLayer::RangeType::Complete, 0, 10, 0, false},   // 0..20 reaches the end
        {TrackLayer::RangeType::Complete, 15, 20, 30, true},  // 30..40 inside 20..50
        {TrackLayer::RangeType::Complete, 5, 10, 30, false},  // 10..20 before 20..50
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrackLayer::IsInRange(c.start, c.end, 2, c.player, 20, 10, c.type), c.inRange)
            << c.start << ".." << c.end << " at " << c.player;
    }
}

TEST(TrackLayerTest, SwappingConfigurationsSwapsMaskBits) {
    test::TestWorld world;
    TrackLayer& layer =
        test::MakeLayer(nullptr, {test::Config("A", 0, 5), test::Config("B", 5, 10), test::Config("C", 10, 15)});
    auto& first = test::AddObject(layer, 0b001);
    auto& second = test::AddObject(layer, 0b010);
    // Configurations 0 and 2 trade places, so bits 0 and 2 trade too and each object stays with
    // the configuration it had: the first goes from 0b001 to 0b100. Bit 1 is not involved, so the
    // second object keeps its mask.
    layer.SwapConfiguration(0, 2);
    EXPECT_EQ(first.m_Configs, 0b100u);
    EXPECT_EQ(second.m_Configs, 0b010u);
    EXPECT_EQ(layer.GetConfiguration(0).name, "C");
    // When both bits are set, a swap must change nothing. Bit 31 is the top bit of the mask, so
    // the values have to be unsigned.
    EXPECT_EQ(TrackLayer::SwapBit(0b1000'0000'0000'0000'0000'0000'0000'0001u, 0, 31),
              0b1000'0000'0000'0000'0000'0000'0000'0001u);
    EXPECT_EQ(TrackLayer::SwapBit(1u, 0, 31), 0x80000000u);
}

TEST(TrackLayerTest, AddAndRemoveConfigurationKeepMasksInStep) {
    test::TestWorld world;
    TrackLayer& layer = test::MakeLayer(nullptr, {test::Config("A", 0, 5), test::Config("B", 5, 10)});
    auto& object = test::AddObject(layer, 0b10);
    // Inserting at the front pushes A and B up by one. The object belonged to B at bit 1 and must
    // follow it to bit 2, or it would now show up in A. The new configuration starts without this
    // object.
    EXPECT_EQ(layer.AddConfiguration("New", 0), 0);
    EXPECT_EQ(layer.GetConfiguration(0).name, "New");
    EXPECT_EQ(layer.GetConfiguration(0).maxSpeed, 100);
    EXPECT_EQ(object.m_Configs, 0b100u);

    // Removing the front one moves the others back down, so the object's bit returns from 2 to 1
    // along with B.
    layer.RemoveConfiguration(0);
    EXPECT_EQ(layer.GetConfiguration(0).name, "A");
    // The removal marks the mask with bit 30, as stored layers expect.
    EXPECT_EQ(object.m_Configs, 0b10u | 0x40000000u);
}

TEST(TrackLayerTest, MirroringAddsOneConfigurationPerMirrorableOneAndSharesTwins) {
    test::TestWorld world;
    TrackLayer& layer = test::MakeLayer(nullptr, {test::Config("Slow", 0, 10, true), test::Config("Fast", 10, 20, true),
                                                  test::Config("Odd", 0, 20, false)});
    // Three kinds of object: one in both mirrorable configurations, one in a mirrorable
    // configuration but tied to a lane, and one used by the unmirrorable configuration alone.
    auto& both = test::AddObject(layer, 0b011);
    auto& onLane = test::AddObject(layer, 0b001, "Lane 1");
    auto& onlyOdd = test::AddObject(layer, 0b100);

    // Slow and Fast are mirrorable and Odd is not, hence 2. The copies go to the end, at 3 and 4,
    // so the existing indices and masks keep their meaning.
    EXPECT_EQ(layer.MirrorConfigs(), 2);
    ASSERT_EQ(layer.configurationCount(), 5);
    EXPECT_EQ(layer.GetConfiguration(3).name, "Slow(Mirrored)");
    EXPECT_EQ(layer.GetConfiguration(4).name, "Fast(Mirrored)");
    EXPECT_TRUE(layer.GetConfiguration(4).mirrorable);

    const auto all = layer.GetAllTrackData(false);
    ASSERT_EQ(all.size(), 4u);  // one twin, for the object on the central spline
    auto* twin = static_cast<test::FakeTrackObject*>(all[3]);
    // The twin of an object in configurations 0 and 1 serves both copies, so it carries bits 3 and
    // 4 instead of being made twice. The originals keep their masks and stay out of the mirrored
    // configurations.
    EXPECT_EQ(twin->m_Configs, (1u << 3) | (1u << 4));
    EXPECT_EQ(twin->m_Mirrored, 1);
    EXPECT_EQ(both.m_Configs, 0b011u);
    EXPECT_EQ(onLane.m_Configs, 0b001u);
    EXPECT_EQ(onlyOdd.m_Configs, 0b100u);
    // The lane object gets no twin, and the log tells why. The call carries on with the others.
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "is not a central alignment spline"));
}

TEST(TrackLayerTest, AssetCountsScaleToTheViewableDistance) {
    test::TestWorld world;
    TrackLayer& layer = test::MakeLayer(nullptr, {test::Config("A", 0, 10), test::Config("B", 0, 10)});
    for (int i = 0; i < 5; ++i) test::AddObject(layer, 0b01);
    test::AddObject(layer, 0b10, "Align", "Models/Tree");

    // The trailing underscores are there because short and long are C++ keywords.
    auto& short_ =
        static_cast<test::TestPiece&>(*test::MakePool(nullptr, game::TrackCategory::Random, 30).trackTemplate.Get());
    test::TestPiece& long_ =
        static_cast<test::TestPiece&>(*test::MakePool(nullptr, game::TrackCategory::Random, 50).trackTemplate.Get());
    game::TrackLayerCache first("L", layer, "P1", &short_, short_);
    game::TrackLayerCache second("L", layer, "P2", &long_, long_);
    // Two passes over the 50 m piece double what it holds: the 5 rocks count as 10.
    second.iterations = 2;

    const auto counts = layer.ConstructAssetCounts(game::DecorationLevel::Good, {&first, &second}, 153);
    // 5 objects x 2 iterations / 50 m x 153 m, rounded up.
    ASSERT_NE(counts.Find("Models/Rock"), nullptr);
    // The neediest piece decides, and pieces are not added up: at one iteration the 30 m piece
    // would need 25.5, so 26, which is below 31. The tree gives 1 x 2 / 50 x 153 = 6.12, rounded
    // up to 7.
    EXPECT_EQ(*counts.Find("Models/Rock"), 31);
    EXPECT_EQ(*counts.Find("Models/Tree"), 7);

    const auto views = layer.ConstructObjectCounts(game::DecorationLevel::Good, {&first, &second}, 153);
    // Rocks and tree share this view but sit in different configurations, which are not added
    // together. All 6 objects at once would give 36.72, so 37.
    EXPECT_EQ(*views.Find("FakeView"), 31);
    EXPECT_EQ(TrackLayer::ConstructAssetCounts({}, {}, 153).size(), 0u);

    // A piece with no extent would divide by zero: it needs nothing rather than an undefined count.
    auto& flat =
        static_cast<test::TestPiece&>(*test::MakePool(nullptr, game::TrackCategory::Random, 0).trackTemplate.Get());
    game::TrackLayerCache none("L", layer, "P0", &flat, flat);
    EXPECT_EQ(*layer.ConstructAssetCounts(game::DecorationLevel::Good, {&none}, 153).Find("Models/Rock"), 0);
}

TEST(TrackLayerTest, ValidationWantsAConfigurationForEverySpeed) {
    test::TestWorld world;
    TrackLayer& covered = test::MakeLayer(nullptr, {test::Config("A", 10, 15), test::Config("B", 15, 19.6f)});
    // No player yet: nothing to hold the layers to.
    EXPECT_NO_THROW(covered.RunValidation());

    // Making the player in the world is enough for the layer to find it. Its velocity limits then
    // set the speeds that have to be covered.
    auto& player = world.Make<game::VrokController>("Player");
    player.m_MinVelocity = 10;
    player.m_MaxVelocity = 20;
    // The ranges end at 19.6, short of the limit of 20, and still pass, so coverage right up to
    // the top speed is not demanded.
    EXPECT_NO_THROW(covered.RunValidation());

    // The ranges meet at 15.2, so going by numbers alone they cover 10 to 20. The speed reported
    // below starts with 15 and is not in A, so it falls in B's range: B, made with its last
    // argument true, does not count as cover.
    TrackLayer& gap =
        test::MakeLayer(nullptr, {test::Config("A", 10, 15.2f), test::Config("B", 15.2f, 20, false, true)});
    // Caught by hand because the message matters, not just the type. FAIL ends the test if nothing
    // is thrown.
    try {
        gap.RunValidation();
        FAIL() << "expected a validation failure";
    } catch (const game::ValidationException& error) {
        EXPECT_NE(std::string(error.what()).find("between:10 and 20 But there was no config for speed: 15."),
                  std::string::npos)
            << error.what();
    }
}

TEST(TrackLayerTest, MissingAssetsAreListedPerUsableContext) {
    test::TestWorld world;
    TrackLayer& layer = test::MakeLayer(nullptr, {test::Config("A", 0, 10)});
    test::AddObject(layer, 1, "Align", "Models/Rock");
    test::AddObject(layer, 1, "Align", "Models/Tree");
    // This third object adds no entry to the lists below.
    test::AddObject(layer, 1, "Align", "");
    const auto day = test::MakeContext({"Day"});
    const auto night = test::MakeContext({"Night"});
    layer.excludeThemes = {"Night"};
    // The lookup is passed in, so the test decides which assets exist: the rock by day and nothing
    // else.
    const auto dayHasRock = [](const game::ResourceMan::Context& context, std::string_view path) {
        return context.toString == "Day" && path == "Models/Rock";
    };

    // FindMissingAssets itself pays no heed to exclusions: Night is excluded, yet both of its
    // missing models are listed.
    EXPECT_EQ(layer.FindMissingAssets(*night, dayHasRock), (std::vector<std::string>{"Models/Rock", "Models/Tree"}));
    try {
        // Here the exclusion does count, so Night is left out of the report. Day is passed twice
        // but listed once, and its rock exists, which leaves the tree as the one missing asset.
        layer.ValidateForThemes({day.get(), night.get(), day.get()}, dayHasRock);
        FAIL() << "expected a validation failure";
    } catch (const game::ValidationException& error) {
        EXPECT_EQ(std::string(error.what()), "Layer is missing 1 assets in themes:\nDay\n  Models/Tree\n");
    }
}

TEST(TrackLayerTest, BakesItsReferencesSplinesInItsOwnSpace) {
    test::TestWorld world;
    game::StaticTrackRef& reference = test::MakeStraightRef();
    // Moved off the origin on purpose: splines baked in world space would start at (5, 0, 10), not
    // at zero as checked below.
    reference.GetTransform().SetPosition(engine::Vector3(5, 0, 10));
    game::TrackLayer& layer = test::MakeLayer(&reference, {test::Config("Any", 0, 20)});
    EXPECT_EQ(layer.GetAllSplines().size(), 4u);
    EXPECT_EQ(layer.GetAllLaneSplines().size(), 3u);
    EXPECT_EQ(layer.GetDefaultSpline(), "Align");
    EXPECT_TRUE(layer.IsMirrorable());  // one input and one output on the same splines

    // Lookups read the cache alone, so nothing is found until BuildCachedSplines has run.
    EXPECT_EQ(layer.FindCachedLocalSpline("Align"), nullptr);
    layer.BuildCachedSplines();
    const game::IBakedSpline* align = layer.FindCachedLocalSpline("Align");
    ASSERT_NE(align, nullptr);
    test::ExpectNear(align->GetFirstControlPointPos(), engine::Vector3(0));
    test::ExpectNear(layer.FindCachedLocalSpline("Lane0")->GetLastControlPointPos(), engine::Vector3(-3, 0, 40));

    // A second spline of one name is left out, and said so.
    (*reference.GetConnections(game::TrackConnectionDirection::Input)[0]->laneCPs[1]->GetSpline())
        .GetSceneObject()
        .SetName("Lane0");
    // The rebuild has to drop the old entries first. A cache that merely added to itself would
    // still find Lane1 under its former name.
    layer.BuildCachedSplines();
    EXPECT_EQ(layer.FindCachedLocalSpline("Lane1"), nullptr);
    EXPECT_NE(layer.FindCachedLocalSpline("Lane0"), nullptr);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error,
                                     "Did not expect splines with duplicate names:Lane0 in refTrack:Straight"));

    layer.SetRefTrack(nullptr);
    // Without a reference there is nothing to bake, and the rebuild must leave the cache empty
    // rather than keep splines of the track just detached.
    layer.BuildCachedSplines();
    EXPECT_EQ(layer.FindCachedLocalSpline("Align"), nullptr);
    EXPECT_TRUE(layer.GetAllSplines().empty());
}

TEST(TrackLayerTest, PipeBendGizmoSpansThePlayersTiltBothWays) {
    test::TestWorld::Options withDrawing;
    // Has to be set before the world is built, since the options are handed to its constructor.
    withDrawing.withSystems = true;
    test::TestWorld world(withDrawing);
    game::TrackLayer& layer = test::MakeLayer(nullptr, {test::Config("Any", 0, 20)});
    layer.showPipeBend = true;
    // Counts are compared with this start value, so lines already in the list do no harm.
    const size_t before = engine::Gizmos::GetLines().size();
    layer.DrawGizmos(false);
    EXPECT_EQ(engine::Gizmos::GetLines().size(), before);  // no player, no pipe

    auto& player = world.Make<game::VrokController>("Player");
    layer.DrawGizmos(false);
    const auto& lines = engine::Gizmos::GetLines();
    // Thirty segments of the cross-section, each with its up line.
    ASSERT_EQ(lines.size(), before + 60);
    // GetPipeOffset writes its results into these. The roll is required by the call but not
    // compared, so the second call may overwrite it.
    engine::Vector3 left, right;
    engine::Quaternion roll;
    game::TrackObjectData::GetPipeOffset(-player.m_PipeTiltMax, left, roll);
    game::TrackObjectData::GetPipeOffset(player.m_PipeTiltMax, right, roll);
    test::ExpectNear(lines[before].from, left);
    // Lines come in pairs, a segment and then its up line. The thirtieth segment is therefore at 2
    // x 29 = 58, and its far end must reach the full tilt on the other side. The size assertion
    // above keeps these indices within the list.
    test::ExpectNear(lines[before + 58].to, right);
}

}  // namespace
