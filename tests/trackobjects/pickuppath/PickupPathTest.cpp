/*
 * Checks a path of pickups laid along a spline: how many positions it has, how many models it asks
 * the pool for, and which of them are held as the player passes. Binding fixes the positions from
 * the path's length, its spacing and the spline left over; range updates then take and return one
 * pooled model per position. Distances given to the view count from the path's start, not from the
 * piece's.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "spline/pool/AssetToken.h"
#include "support/TestWorld.h"
#include "track/piece/StaticTrack.h"
#include "track/piece/TrackPieceFixture.h"
#include "trackobjects/base/FakeThemedPool.h"
#include "trackobjects/pickuppath/PickupPathData.h"
#include "trackobjects/pickuppath/PickupPathTrackView.h"

namespace {

using game::PickupPathData;
using game::PickupPathTrackView;

constexpr float kUnbounded = std::numeric_limits<float>::max();

// A straight 40 m piece with a coin path on its alignment spline at 10 m.
struct BoundPath {
    // Declared first, so the world exists before the pool and before the constructor body makes
    // objects in it.
    test::TestWorld world;
    test::FakeThemedPool pool;
    game::StaticTrack* piece = nullptr;
    PickupPathData* data = nullptr;
    PickupPathTrackView* view = nullptr;

    BoundPath() {
        piece = &test::MakeBuiltPiece(test::MakeStraightRef());
        engine::Ref<engine::SceneObject> coin = engine::SceneObject::Create("Coin.model");
        // The name must equal the modelTemplatePath set below, or the path would ask for an asset
        // that the pool was not given.
        pool.Register("Coin.template", *coin);
        data = &world.Make<PickupPathData>("Path");
        data->splineName("Align");
        data->layerSplineDist(10);
        data->modelTemplatePath("Coin.template");
        view = &world.Make<PickupPathTrackView>("View");
    }

    void Bind(float offset = 0, float scale = 1) {
        view->OnAppliedToTrackV2(*piece, pool, nullptr, *data, offset, kUnbounded, scale);
    }
};

TEST(PickupPathData, CountsPickupsAndPoolModelsApart) {
    struct Case {
        float spacing;
        int32_t pickups;
        int32_t pooled;
    };
    // 10 m at 4 m: pickups at 0, 4, 8 and three pooled; at 5 m: 0, 5, 10 but only two pooled.
    for (const Case& c : {Case{4, 3, 3}, Case{5, 3, 2}}) {
        // Each case gets a fixture of its own, so the counts of one cannot run into the next.
        BoundPath fixture;
        fixture.data->spacing = c.spacing;
        fixture.Bind();
        EXPECT_EQ(fixture.view->modelCount(), c.pickups) << c.spacing;
        engine::OrderedMap<std::string, int32_t> counts;
        fixture.data->AddAssetPoolRequirements(counts, 150);
        EXPECT_EQ(*counts.Find("Coin.template"), c.pooled) << c.spacing;
    }
}

TEST(PickupPathTrackView, CutsThePathToWhatIsLeftOfTheSpline) {
    BoundPath fixture;
    fixture.data->spacing = 1;
    fixture.Bind(35);  // 5 m of the 40 m spline left past the layer's offset
    // 5 m at 1 m spacing gives positions 0 to 5, which is six. Uncut, the 10 m path would give
    // eleven.
    EXPECT_EQ(fixture.view->modelCount(), 6);
}

TEST(PickupPathTrackView, HoldsAPickupPerPositionInTheWindowAndReturnsThemBehind) {
    BoundPath fixture;
    fixture.data->splineOffsetPos(engine::Vector2(3, 0));
    fixture.Bind();
    ASSERT_TRUE(fixture.view->GetSceneObject().IsActiveSelf());

    // The player 20 m before the path: everything is ahead within 150 m.
    fixture.view->UpdateAssetsInRangeV2(-20, 150, 20);
    EXPECT_EQ(fixture.view->activeModels(), 3);
    const engine::Vector3 second = fixture.view->modelToken(1)->assetSceneObject()->GetTransform().GetPosition();
    EXPECT_NEAR(second.x, 3, 1e-3);
    EXPECT_NEAR(second.y, 0.75f, 1e-3);  // the pickups' height above the floor
    // The path starts at 10 m and its second pickup sits 4 m further on.
    EXPECT_NEAR(second.z, 14, 1e-2);

    // 22 m past the path's start: the pickup at 0 m is more than 20 m behind, those at 4 and 8 m are not.
    fixture.view->UpdateAssetsInRangeV2(22, 150, 20);
    EXPECT_EQ(fixture.view->activeModels(), 2);
    // Tokens keep the index of their position: the first slot is emptied and the others do not
    // move up.
    EXPECT_EQ(fixture.view->modelToken(0), nullptr);

    fixture.view->OnRemovalFromTrackV2();
    EXPECT_EQ(fixture.view->activeModels(), 0);
    // One pickup went back during the update and two on removal, so the totals match only if each
    // was returned once.
    EXPECT_EQ(fixture.pool.taken, fixture.pool.returned);
    EXPECT_EQ(fixture.view->iData(), nullptr);
}

TEST(PickupPathTrackView, SkyPathStaysEmptyOutsideABoostStretch) {
    BoundPath fixture;
    fixture.data->skyPickup = true;
    EXPECT_EQ(fixture.data->skyMode(), game::eTrackObjectSkyMode::SkyPartial);
    EXPECT_TRUE(fixture.data->visibleDuringBoost());
    fixture.Bind();
    fixture.view->UpdateAssetsInRangeV2(-20, 150, 20);
    EXPECT_EQ(fixture.view->activeModels(), 0);
    EXPECT_EQ(fixture.pool.taken, 0);
}

TEST(PickupPathTrackView, TooManyPositionsAreLoggedAndCapped) {
    BoundPath fixture;
    fixture.data->zoneLength = 30;
    // 30 m at 0.2 m asks for about 150 positions. The 40 m spline has room for the whole path, so
    // it is the cap that limits the count and not the spline's end.
    fixture.data->spacing = 0.2f;
    fixture.Bind();
    EXPECT_TRUE(fixture.world.Log().Contains(engine::LogLevel::Error, "Maximum model count exceeeded"));
    EXPECT_EQ(fixture.view->modelCount(), PickupPathTrackView::kMaxModels);
    fixture.view->UpdateAssetsInRangeV2(-20, 150, 20);
    // The window reaches 130 m past the path's start, so all of the capped positions are in range
    // at once.
    EXPECT_EQ(fixture.view->activeModels(), PickupPathTrackView::kMaxModels);
}

}  // namespace
