/*
 * Checks how a scatter turns a spline, a model footprint and a repeat gap into placements, and how
 * its view holds models only for those near the player. BoundScatter prepares piece, pool, data
 * and view but leaves them unbound, so that a test can change the data first. Bind then settles
 * the placements, and later range updates take models from the pool and give them back. Two tests
 * call the data directly, to count random draws and to compare offset splines.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/math/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "spline/baked/IBakedSpline.h"
#include "support/TestWorld.h"
#include "track/piece/StaticTrack.h"
#include "track/piece/TrackPieceFixture.h"
#include "trackobjects/base/FakeThemedPool.h"
#include "trackobjects/scatter/ScatterSplineData.h"
#include "trackobjects/scatter/ScatterSplineTrackView.h"

namespace {

using game::ScatterSplineData;
using game::ScatterSplineTrackView;

// A scatter of a 2 m long model, centred on its origin, every 5 m with nothing random, on a straight piece.
struct BoundScatter {
    test::TestWorld world;
    test::FakeThemedPool pool;
    game::StaticTrack* piece = nullptr;
    ScatterSplineData* data = nullptr;
    ScatterSplineTrackView* view = nullptr;

    explicit BoundScatter(float length) {
        test::StraightRef shape;
        shape.length = length;
        piece = &test::MakeBuiltPiece(test::MakeStraightRef(shape));
        pool.Register("Rock.template", *engine::SceneObject::Create("Rock"));
        data = &world.Make<ScatterSplineData>("Scatter");
        data->splineName("Align");
        data->modelPath = "Rock.template";
        // The z size is the length along the spline. With the bounds centred, an object's origin
        // lies 1 m after the start of its footprint.
        data->modelBounds = engine::Bounds(engine::Vector3(0), engine::Vector3(1, 1, 2));
        // No spread keeps the scale at 1, so the footprint stays exactly 2 m.
        data->uniformScaleRange = 0;
        view = &world.Make<ScatterSplineTrackView>("View");
    }
    // Call this after the data is final, since the placement count is settled by the time it
    // returns.
    void Bind() { view->OnAppliedToTrackV2(*piece, pool, nullptr, *data, 0, std::numeric_limits<float>::max(), 1); }
};

TEST(ScatterSplineData, PacksObjectsByTheirFootprintAndGap) {
    BoundScatter fixture(20);
    fixture.Bind();
    // Origins at 1, 8 and 15 m; a fourth would start at 21 m, past the spline.
    ASSERT_EQ(fixture.view->targetModelCount(), 3);
    // The step of 7 m is the 2 m footprint plus the 5 m gap, so footprints start at 0, 7 and 14 m.
    for (int32_t i = 0; i < 3; ++i) EXPECT_NEAR(fixture.view->localDistance(i), 1 + 7 * i, 1e-3) << i;
}

TEST(ScatterSplineData, DrawsTheGeneratorInTheSameOrderWhateverTheRanges) {
    BoundScatter fixture(20);
    std::shared_ptr<game::IBakedSpline> spline = fixture.piece->GetCachedSpline("Align");
    ASSERT_NE(spline, nullptr);
    // ScatterAlongSpline receives bare pointers and no capacity, so these arrays must have room
    // for whatever fits on the spline. Eight is ample for the three objects here.
    std::array<engine::Vector3, 8> positions;
    std::array<engine::Quaternion, 8> rotations;
    std::array<engine::Vector3, 8> scales;
    std::array<float, 8> distances;
    // Uniform scale, two position, three rotation and one gap draw per object: seven per placement.
    engine::Random random(7);
    const int32_t count = fixture.data->ScatterAlongSpline(positions.data(), rotations.data(), scales.data(),
                                                           distances.data(), *spline, 0, spline->Length(), random);
    ASSERT_EQ(count, 3);
    engine::Random expected(7);
    for (int i = 0; i < 7 * 4; ++i) expected.NextDouble();  // the fourth object is drawn before it is refused
    // Both generators start from the same seed, so an equal next value means that exactly 28 draws
    // were used. Ranges of zero still draw, which keeps later objects' numbers unchanged when a
    // range is edited.
    EXPECT_EQ(random.NextDouble(), expected.NextDouble());
    EXPECT_EQ(scales[0], engine::Vector3(1));
}

TEST(ScatterSplineData, ZeroBoundsScatterNothing) {
    BoundScatter fixture(20);
    // One zero side is enough to stop the scatter, even though the length along the spline is
    // still 2 m.
    fixture.data->modelBounds = engine::Bounds(engine::Vector3(0), engine::Vector3(1, 0, 2));
    fixture.Bind();
    EXPECT_EQ(fixture.view->targetModelCount(), 0);
}

TEST(ScatterSplineData, AFlatFootprintStandsAtItsStartEveryRepeatLength) {
    BoundScatter fixture(20);
    // Scaling the length to 0 differs from zero bounds: objects are still placed, 5 m apart with
    // no footprint, at 0, 5, 10 and 15 m. None stands at the 20 m end.
    fixture.data->objBoundsScale = engine::Vector3(1, 1, 0);
    fixture.Bind();
    ASSERT_EQ(fixture.view->targetModelCount(), 4);
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(fixture.view->localDistance(i), 5.0f * static_cast<float>(i)) << i;
}

TEST(ScatterSplineTrackView, HoldsThePlacementsNearThePlayerAndReturnsThemAll) {
    BoundScatter fixture(40);
    fixture.Bind();
    const int32_t placed = fixture.view->targetModelCount();
    ASSERT_EQ(placed, 6);  // origins at 1, 8, 15, 22, 29, 36
    // The player at 10 m with 10 m ahead and 5 m behind: 8 and 15 m are held.
    fixture.view->UpdateAssetsInRangeV2(10, 10, 5);
    EXPECT_EQ(fixture.view->actualModelCount(), 2);
    // The window is now 15 to 30 m: the model at 8 m goes back, the one at 15 m stays, and two are
    // taken.
    fixture.view->UpdateAssetsInRangeV2(20, 10, 5);
    EXPECT_EQ(fixture.view->actualModelCount(), 3);  // 15, 22 and 29 m
    fixture.view->OnRemovalFromTrackV2();
    EXPECT_EQ(fixture.view->actualModelCount(), 0);
    EXPECT_EQ(fixture.view->targetModelCount(), 0);
    // Covers both ways back to the pool, by leaving the window and by removal.
    EXPECT_EQ(fixture.pool.taken, fixture.pool.returned);
    // An unbounded range: the view lives as long as its node.
    EXPECT_TRUE(game::TrackLayer::IsInRange(*fixture.data, 1, 1e6f, 180, 30, game::TrackLayer::RangeType::Partial));
}

TEST(ScatterSplineData, OffsetScattersAlongAParallelLine) {
    BoundScatter fixture(20);
    fixture.data->splineOffsetPos = engine::Vector2(4, 0);
    std::shared_ptr<game::IBakedSpline> guide = fixture.piece->GetCachedSpline("Align");
    std::shared_ptr<game::IBakedSpline> offset = fixture.data->GetOffsetSpline(guide);
    ASSERT_NE(offset, nullptr);
    EXPECT_NE(offset, guide);
    EXPECT_NEAR(offset->InterpolateFast(0.5f).x, 4, 1e-3);
    fixture.data->splineOffsetPos = engine::Vector2(0, 0);
    // A zero offset hands back the guide itself, not an equal copy.
    EXPECT_EQ(fixture.data->GetOffsetSpline(guide), guide);
}

}  // namespace
