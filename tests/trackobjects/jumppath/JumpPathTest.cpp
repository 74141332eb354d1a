/*
 * Covers jump arcs lined with pickups, from the geometry to the models held on a piece.
 * JumpPathData turns arc samples into local positions and rotations; JumpPathTrackView places them
 * around the data's spline distance when bound and holds a pooled model for each point that lies
 * on the piece and in range. Boost jumps also draw on PickupManager for their coin models and on
 * PlaceholderPickupMgr for a special pickup at the arc's end. BoundJump prepares all this, and a
 * test adjusts the data or creates the managers before calling BindAndUpdate.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "run/pickups/PickupManager.h"
#include "spline/pool/AssetToken.h"
#include "support/TestWorld.h"
#include "track/piece/StaticTrack.h"
#include "track/piece/TrackPieceFixture.h"
#include "trackobjects/base/FakeThemedPool.h"
#include "trackobjects/jumppath/JumpPathData.h"
#include "trackobjects/jumppath/JumpPathTrackView.h"
#include "trackobjects/placeholder/PlaceholderPickupMgr.h"

namespace {

using game::JumpPathData;
using game::JumpPathTrackView;
using State = JumpPathTrackView::PlaceholderPickupState;

// Passed as the maximum distance when binding, so the arc is cut only by the end of the piece.
constexpr float kUnbounded = std::numeric_limits<float>::max();

// A flat "jump" of the given length, sampled every half metre, so that the pickups' spacing is easy to read.
std::vector<engine::Vector3> FlatSamples(float length) {
    std::vector<engine::Vector3> samples;
    // The loop stops short of the length and the end is appended separately, so the last sample
    // lies exactly at the length and is never doubled. For 2.5 that gives 0, 0.5, 1, 1.5, 2 and
    // then 2.5.
    for (float z = 0; z < length; z += 0.5f) samples.emplace_back(0, 0, z);
    samples.emplace_back(0, 0, length);
    return samples;
}

TEST(JumpPathData, ItemCountIsOddAndTheArcsEndIsDropped) {
    test::TestWorld world;
    JumpPathData& data = world.Make<JumpPathData>("Jump");
    // With a spacing of 2, a length of 16 holds 8 spacings, 14 holds 7 and 2.5 holds 1.25. The
    // count is kept odd, and the last candidate is then dropped, so a count of 1 leaves nothing to
    // show.
    data.itemSpacing = 2;
    struct Case {
        float length;
        int32_t count;
        size_t shown;
    };
    // 8 spacings count 9, 7 count 7, under 1.5 spacings count 1; the candidate at the very end lies past 0.95.
    for (const Case& c : {Case{16, 9, 8}, Case{14, 7, 6}, Case{2.5f, 1, 0}}) {
        EXPECT_EQ(data.CalcItemCount(c.length), c.count) << c.length;
        std::vector<engine::Vector3> positions;
        std::vector<engine::Quaternion> rotations;
        data.CalcLocalJumpPositions(FlatSamples(c.length), positions, rotations);
        EXPECT_EQ(positions.size(), c.shown) << c.length;
        EXPECT_EQ(rotations.size(), c.shown) << c.length;
    }

    // origin 0.5 puts half the arc before the object; endTf above 0.95 counts as 0.95.
    std::vector<engine::Vector3> positions;
    std::vector<engine::Quaternion> rotations;
    // Were 1.5 taken literally, the ninth candidate at the arc's end would appear. With the cap at
    // 0.95 the last one shown is at 7/8 of the arc.
    data.endTf = 1.5f;
    data.CalcLocalJumpPositions(FlatSamples(16), positions, rotations);
    ASSERT_EQ(positions.size(), 8u);
    // The arc of 16 m is centred on the object, so it starts at 0 - 8 = -8, and the last shown
    // point is at 14 - 8 = 6. The samples are flat at height 0, so the 0.75 in y is a lift that
    // the calculation adds.
    EXPECT_NEAR(positions.front().z, -8, 1e-4);
    EXPECT_NEAR(positions.back().z, 6, 1e-4);
    EXPECT_NEAR(positions.front().y, 0.75f, 1e-4);
}

TEST(JumpPathData, OrientedPickupsKeepTheirHeadingAcrossASharpKink) {
    test::TestWorld world;
    JumpPathData& data = world.Make<JumpPathData>("Jump");
    data.itemSpacing = 1;
    data.orientatePickups = true;
    // Up a steep ramp, then flat: the turn between the two is about 84 degrees.
    std::vector<engine::Vector3> samples{{0, 0, 0}, {0, 10, 1}, {0, 10, 2}, {0, 10, 3}};
    std::vector<engine::Vector3> positions;
    std::vector<engine::Quaternion> rotations;
    data.CalcLocalJumpPositions(samples, positions, rotations);
    // Every rotation is compared with the first, so with a single one the loop would prove
    // nothing.
    ASSERT_GE(rotations.size(), 2u);
    for (const engine::Quaternion& rotation : rotations) {
        // Uses the absolute value because a quaternion and its negation describe the same
        // rotation; a dot product near 1 or -1 both mean an unchanged heading.
        EXPECT_NEAR(std::abs(glm::dot(rotation, rotations.front())), 1, 1e-5);
    }
}

// A straight piece, 40 m unless given, with a jump arc on its alignment spline at 20 m.
struct BoundJump {
    test::TestWorld world;
    test::FakeThemedPool pool;
    game::StaticTrack* piece = nullptr;
    JumpPathData* data = nullptr;
    JumpPathTrackView* view = nullptr;

    // The length matters because points past the end of the piece get no model, so long arcs need
    // a longer piece.
    explicit BoundJump(float length = 40) {
        test::StraightRef shape;
        shape.length = length;
        piece = &test::MakeBuiltPiece(test::MakeStraightRef(shape));
        // All the template paths the bound tests refer to are registered up front: the coin, the
        // special candidate and its fallback. A test then chooses among them only through the
        // data.
        for (const char* path : {"Coin.template", "Box.template", "Fallback.template"}) {
            pool.Register(path, *engine::SceneObject::Create(path));
        }
        data = &world.Make<JumpPathData>("Jump");
        data->splineName("Align");
        data->layerSplineDist(20);
        data->modelTemplatePath("Coin.template");
        view = &world.Make<JumpPathTrackView>("View");
    }

    // Binds and runs one range update, as both are needed before models can be counted. The
    // default puts the player 30 m before the arc's placement, well within the 150 m window.
    void BindAndUpdate(float playerDistance = -30) {
        view->OnAppliedToTrackV2(*piece, pool, nullptr, *data, 0, kUnbounded, 1);
        view->UpdateAssetsInRangeV2(playerDistance, 150, 20);
    }
};

TEST(JumpPathTrackView, HoldsAModelAtEveryArcPointInRangeAndReturnsThemAll) {
    BoundJump fixture;
    fixture.BindAndUpdate();
    // Copied before the removal, which empties the list of points.
    const size_t points = fixture.view->localJumpPos().size();
    ASSERT_GT(points, 2u);
    EXPECT_EQ(fixture.view->heldModels(), static_cast<int32_t>(points));
    const engine::Vector3 first = fixture.view->modelToken(0)->assetSceneObject()->GetTransform().GetPosition();
    // Arc points are local to the placement, so the world z is the spline distance of 20 plus the
    // point's own z.
    EXPECT_NEAR(first.z, 20 + fixture.view->localJumpPos()[0].z, 1e-2);

    fixture.view->OnRemovalFromTrackV2();
    EXPECT_EQ(fixture.view->heldModels(), 0);
    EXPECT_TRUE(fixture.view->localJumpPos().empty());
    // Comparing the two counters catches a model that was dropped without going back to the pool.
    EXPECT_EQ(fixture.pool.taken, fixture.pool.returned);
}

TEST(JumpPathTrackView, PointsBeyondThePieceStayEmpty) {
    BoundJump fixture;
    fixture.data->layerSplineDist(38);  // the arc's far half reaches past the 40 m piece
    fixture.BindAndUpdate();
    const std::vector<engine::Vector3>& points = fixture.view->localJumpPos();
    int32_t onPiece = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        // The placement is at 38 and the piece ends at 40, so only points with a local z of up to
        // 2 get a model. Slots keep the index of their point, and those beyond the end stay null
        // instead of being closed up.
        const bool inside = 38 + points[i].z <= 40;
        onPiece += inside ? 1 : 0;
        EXPECT_EQ(fixture.view->modelToken(i) != nullptr, inside) << i;
    }
    // These two checks make sure the arc really straddles the end of the piece; otherwise the loop
    // could pass with all points on one side.
    EXPECT_GT(onPiece, 0);
    EXPECT_LT(onPiece, static_cast<int32_t>(points.size()));
}

TEST(JumpPathTrackView, DenseArcsGetASlotForEveryPoint) {
    BoundJump fixture;
    fixture.data->itemSpacing = 0.05f;
    fixture.BindAndUpdate();
    // First establishes that the arc has more points than kMaxModels, without which the test would
    // say nothing. That constant must therefore not act as a cap on the slots.
    ASSERT_GT(fixture.view->localJumpPos().size(), static_cast<size_t>(JumpPathTrackView::kMaxModels));
    EXPECT_EQ(fixture.view->heldModels(), static_cast<int32_t>(fixture.view->localJumpPos().size()));
}

TEST(JumpPathTrackView, ArcWithoutPointsChoosesNoSpecialPickup) {
    BoundJump fixture;
    fixture.world.Make<game::PlaceholderPickupMgr>("Rationing");
    fixture.data->jumpType(JumpPathData::eJumpType::BoostJump);
    // A single item is also the candidate at the arc's end, which is dropped, so no point remains.
    // Even with a candidate and a fallback set, no special pickup may be chosen, as there is no
    // place for it.
    fixture.data->itemSpacing = 1000;  // a single item: no pickups at all
    fixture.data->placeholderPickups = {"Box.template"};
    fixture.data->fallbackPlaceholderPickup = "Fallback.template";
    fixture.BindAndUpdate();
    EXPECT_TRUE(fixture.view->localJumpPos().empty());
    EXPECT_EQ(fixture.view->pickupState(), State::NoPickup);
    EXPECT_EQ(fixture.pool.taken, 0);
}

TEST(JumpPathTrackView, CoinJumpLeavesAGapBeforeItsSpecialPickup) {
    struct Case {
        const char* fallback;
        State state;
        bool special;
    };
    // The candidate names no rationed kind, so the rationing answers "use the fallback".
    for (const Case& c : {Case{"", State::NoPickup, false}, Case{"Fallback.template", State::PickupChosen, true}}) {
        BoundJump fixture(100);  // a coin jump flies 64 m at the slowest speed
        // Placed at 40, the 64 m arc reaches from 8 to 72 and so fits on the 100 m piece. On the
        // default 40 m piece its end, where the special pickup stands, would be cut off.
        fixture.data->layerSplineDist(40);
        game::PickupManager& pickups = fixture.world.Make<game::PickupManager>("Pickups");
        game::PickupManager::CoinJumpUpgrade level;
        // With a single entry, the choice of coin model has only one possible outcome.
        level.m_Pickups = {{"Coin.template", 1}};
        pickups.m_CoinJumpUpgrades = {level};
        fixture.world.Make<game::PlaceholderPickupMgr>("Rationing");
        fixture.data->jumpType(JumpPathData::eJumpType::BoostJump);
        fixture.data->itemSpacing = 4;
        fixture.data->placeholderPickups = {"Box.template"};
        fixture.data->fallbackPlaceholderPickup = c.fallback;
        fixture.BindAndUpdate();
        EXPECT_EQ(fixture.view->pickupState(), c.state);
        const size_t points = fixture.view->localJumpPos().size();
        // Guards the unsigned subtractions below: with fewer than two points, points - 2 would
        // wrap around to a huge index.
        ASSERT_GE(points, 3u);
        for (size_t i = 0; i + 2 < points; ++i) EXPECT_NE(fixture.view->modelToken(i), nullptr) << i;
        // The point before the last stays empty in both rows, whether or not a special pickup
        // follows it. All the earlier points hold coins.
        EXPECT_EQ(fixture.view->modelToken(points - 2), nullptr);
        EXPECT_EQ(fixture.view->modelToken(points - 1) != nullptr, c.special);
    }
}

TEST(JumpPathTrackView, PoolRequirementsCoverEveryCoinJumpChoiceAndCandidate) {
    test::TestWorld world;
    game::PickupManager& pickups = world.Make<game::PickupManager>("Pickups");
    game::PickupManager::CoinJumpUpgrade low;
    low.m_Pickups = {{"Coin.template", 1}, {"Gem.template", 1}};
    game::PickupManager::CoinJumpUpgrade high;
    high.m_Pickups = {{"Coin.template", 1}};
    // The coin path occurs in both upgrade levels and the gem in one, yet both must reach the same
    // count: an arc may be filled from either, so each path needs enough for a full arc.
    pickups.m_CoinJumpUpgrades = {low, high};
    JumpPathData& data = world.Make<JumpPathData>("Jump");
    data.jumpType(JumpPathData::eJumpType::BoostJump);
    data.placeholderPickups = {"Box.template", "Box.template"};
    data.fallbackPlaceholderPickup = "Fallback.template";
    engine::OrderedMap<std::string, int32_t> counts;
    data.AddAssetPoolRequirements(counts, 150);
    ASSERT_NE(counts.Find("Coin.template"), nullptr);
    const int32_t items = *counts.Find("Coin.template");
    // An odd count also exposes double counting, since adding the coins once for each level would
    // give an even number.
    EXPECT_EQ(items % 2, 1);  // an arc's item count is odd, and each path counts once
    EXPECT_EQ(*counts.Find("Gem.template"), items);
    // Candidates are counted by listing, unlike the coin paths: naming the box twice requires two
    // of them, while the fallback needs one.
    EXPECT_EQ(*counts.Find("Box.template"), 2);
    EXPECT_EQ(*counts.Find("Fallback.template"), 1);
}

}  // namespace
