/*
 * Tests the track objects that move as the player approaches: lane walkers, trains and side
 * poppers. Their models are placed from the player's distance to the meeting point, where 0 is the
 * meeting and negative values lie before it, while their collisions wait at that point, scaled or
 * spaced to suit the motion. Each kind has a fixture built on MovingFixture that registers
 * templates and fills the data; binding and range updates then drive the view. Data and pool have
 * to be set up before the binding. Further tests check derived values, mirroring, validation and
 * wheel rotation without a piece.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Quaternions.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "trackobjects/base/TrackObjectCollision.h"
#include "trackobjects/lanewalker/LaneWalkerDataV2.h"
#include "trackobjects/lanewalker/LaneWalkerModel.h"
#include "trackobjects/lanewalker/LaneWalkerTrackViewV2.h"
#include "trackobjects/moving/MovingFixture.h"
#include "trackobjects/sidepopper/SidePopperCollision.h"
#include "trackobjects/sidepopper/SidePopperData.h"
#include "trackobjects/sidepopper/SidePopperModel.h"
#include "trackobjects/sidepopper/SidePopperTrackView.h"
#include "trackobjects/train/TrainCarriageCollision.h"
#include "trackobjects/train/TrainCarriageModel.h"
#include "trackobjects/train/TrainDataV2.h"
#include "trackobjects/train/TrainTrackViewV2.h"

namespace {

// Close to the largest float, so the maximum distance passed when binding never cuts an object
// off.
constexpr float kNoMax = 3.4e38f;

// A lane walker whose meeting point with the player is 100 m along the piece. The base class is
// constructed first, which is why the member initialisers may already use its world.
struct Walker : test::MovingFixture {
    game::LaneWalkerDataV2& data = world.Make<game::LaneWalkerDataV2>("Car");
    game::LaneWalkerTrackViewV2& view = world.Make<game::LaneWalkerTrackViewV2>("View");
    Walker() {
        Template<game::LaneWalkerModel>("Car.model.template");
        Template<game::TrackObjectCollision>("Car.collision.template");
        data.splineName("Align");
        data.layerSplineDist(100);
        data.modelTemplatePath("Car.model.template");
        data.collisionTemplatePath("Car.collision.template");
    }
    void Bind() { view.OnAppliedToTrackV2(*piece, pool, nullptr, data, 0, kNoMax, 1); }
    // Valid only while the view holds its model, since the object is dereferenced unchecked.
    float ModelZ() const { return view.modelObject()->GetTransform().GetPosition().z; }
};

TEST(LaneWalkerDataV2, DerivedValuesOfTheDefaultWalker) {
    test::TestWorld world;
    auto& data = world.Make<game::LaneWalkerDataV2>();
    // The default walker covers 50 m towards the player while the player runs 62.5 m, which is 0.8
    // m for each metre. It starts 50 m beyond the meeting point, so the player sets it off 62.5 +
    // 50 = 112.5 m before its start.
    EXPECT_FLOAT_EQ(data.CalculateActivatorOffsetFromStart(), -112.5f);
    // The player's 112.5 m up to the walker's start plus the 50 m the walker covers.
    EXPECT_FLOAT_EQ(data.maxDistance(), 162.5f);
    EXPECT_FLOAT_EQ(data.poolingRangeMin(), -112.5f);
    EXPECT_FLOAT_EQ(data.poolingRangeMax(), 50);
    data.SetPoolingRangeMin(3);  // computed, never authored
    EXPECT_FLOAT_EQ(data.poolingRangeMin(), -112.5f);
    EXPECT_FALSE(data.destroyOnBoostEnd());

    engine::OrderedMap<std::string, int32_t> counts;
    data.modelTemplatePath("Car.model.template");
    data.AddAssetPoolRequirements(counts, 150);
    EXPECT_EQ(*counts.Find("Car.model.template"), 3);
    // Only a model path was set, so no entry may appear for the collision.
    EXPECT_EQ(counts.size(), 1u);

    data.splineOffsetPos(engine::Vector2(1.5f, 0));
    data.splineOffsetCurveX = engine::AnimationCurve{{0, 1}, {10, 2}};
    // Mirroring negates the lateral offset and also the values of the offset curve, but not its
    // keys: at 10 the curve goes from 2 to -2.
    data.MirrorAboutSpline();
    EXPECT_FLOAT_EQ(data.splineOffsetPos().x, -1.5f);
    EXPECT_FLOAT_EQ(data.splineOffsetCurveX.Evaluate(10), -2);
}

TEST(LaneWalkerTrackViewV2, ComesTowardsThePlayerAndMeetsItAtTheIntersection) {
    Walker w;
    w.Bind();
    // The walker takes its assets at binding, before any range update, unlike the plain track
    // object view.
    ASSERT_TRUE(w.view.HasModels());
    EXPECT_FLOAT_EQ(w.view.activatorDistance(), -62.5f);
    EXPECT_NEAR(w.ModelZ(), 150, 1e-2);  // the start, 50 m beyond the intersection
    engine::Transform& collision = w.view.collisionObject()->GetTransform();
    EXPECT_NEAR(collision.GetPosition().z, 100, 1e-2);
    // Walker and player close in at 1 + 0.8 = 1.8 m for each metre the player runs. The collision
    // stands still, so its length is divided by 1.8 to make the player pass it in the distance it
    // would take to pass the moving model.
    EXPECT_NEAR(collision.GetLocalScale().z, 1 / 1.8f, 1e-5);

    struct Step {
        float d;
        float z;
        float covered;
    };
    // At -31.25 the player has run half of the 62.5 m, so the walker has covered 31.25 * 0.8 = 25
    // m and stands at 150 - 25 = 125. At 0 it has covered all 50 m and reaches the collision at
    // 100.
    for (const Step& step : {Step{-62.5f, 150, 0}, Step{-31.25f, 125, 25}, Step{0, 100, 50}}) {
        w.view.UpdateAssetsInRangeV2(step.d, 150, 20);
        EXPECT_NEAR(w.ModelZ(), step.z, 1e-2) << step.d;
        EXPECT_NEAR(w.view.totalDistance(), step.covered, 1e-3) << step.d;
        EXPECT_NEAR(collision.GetPosition().z, 100, 1e-2);
    }

    // Out of asset range it stands still; back in range it jumps to where the player's distance puts it.
    w.view.UpdateAssetsInRangeV2(-31.25f, 150, 20);
    w.view.UpdateAssetsInRangeV2(-400, 150, 20);
    EXPECT_NEAR(w.ModelZ(), 125, 1e-2);
    // The position follows from the current distance and not from summed steps, so the skipped
    // stretch leaves no error behind.
    w.view.UpdateAssetsInRangeV2(0, 150, 20);
    EXPECT_NEAR(w.ModelZ(), 100, 1e-2);

    w.view.OnRemovalFromTrackV2();
    // One model and one collision in total, which also shows that leaving the range did not give
    // them back and take them again.
    EXPECT_EQ(w.pool.taken, 2);
    EXPECT_EQ(w.pool.returned, 2);
}

TEST(LaneWalkerTrackViewV2, ASlowerWalkerAheadIsCaughtAtTheIntersection) {
    Walker w;
    // A positive factor makes the walker move away from the player at half its speed. It covers 50
    // m while the player runs 100, so it starts at 100 - 50 = 50 and is set off at -100, which is
    // 50 m before its start.
    w.data.speedFactor = 0.5f;
    w.Bind();
    EXPECT_FLOAT_EQ(w.data.CalculateActivatorOffsetFromStart(), -50);
    EXPECT_FLOAT_EQ(w.view.activatorDistance(), -100);
    EXPECT_NEAR(w.ModelZ(), 50, 1e-2);
    // The player gains only 1 - 0.5 = 0.5 m for each metre run, so passing takes twice the
    // distance and the collision is stretched by 1 / 0.5 = 2.
    EXPECT_NEAR(w.view.collisionObject()->GetTransform().GetLocalScale().z, 2, 1e-5);
    w.view.UpdateAssetsInRangeV2(0, 150, 20);
    EXPECT_NEAR(w.ModelZ(), 100, 1e-2);
}

TEST(LaneWalkerTrackViewV2, MissingSplineIsLoggedAndNothingIsTaken) {
    Walker w;
    w.data.splineName("Nowhere");
    w.Bind();
    EXPECT_TRUE(w.world.Log().Contains(engine::LogLevel::Error, "could not find spline:'Nowhere'"));
    EXPECT_FALSE(w.view.GetSceneObject().IsActiveSelf());
    // Must cope with a view whose binding failed and which holds nothing.
    w.view.OnRemovalFromTrackV2();
    EXPECT_EQ(w.pool.taken, 0);
}

// A train that meets the player 60 m along the piece. Carriage registers a pair of templates under
// a name and Add appends a carriage that uses them, so one registered name can serve several
// carriages. Both have to be called before Bind.
struct Train : test::MovingFixture {
    game::TrainDataV2& data = world.Make<game::TrainDataV2>("Train");
    game::TrainTrackViewV2& view = world.Make<game::TrainTrackViewV2>("View");

    explicit Train(test::TestWorld::Options options = {}) : MovingFixture(200, std::move(options)) {
        data.splineName("Align");
        data.layerSplineDist(60);
    }
    /// A carriage of length `length` on trucks `spacing` apart.
    void Carriage(const std::string& name, float length, float spacing) {
        auto& model = Template<game::TrainCarriageModel>(name + ".template");
        engine::Ref<engine::SceneObject> root(&model.GetSceneObject());
        // The trucks and the body are children of the model's root, so they come along with each
        // instance taken from the pool.
        model.frontTruck = engine::Ref<engine::Transform>(&engine::SceneObject::Create("Front", root)->GetTransform());
        model.backTruck = engine::Ref<engine::Transform>(&engine::SceneObject::Create("Back", root)->GetTransform());
        model.carriageMeshes =
            engine::Ref<engine::Transform>(&engine::SceneObject::Create("Body", root)->GetTransform());
        model.truckSpacing = spacing;
        auto& collision = Template<game::TrainCarriageCollision>(name + ".collision.template");
        collision.carriageLength = length;
        collision.carriagePickupLength = length;
    }
    void Add(const std::string& name) {
        game::TrainDataV2::Carriage carriage;
        carriage.carriageModel = name + ".template";
        carriage.carriageCollision = name + ".collision.template";
        data.carriageData.push_back(carriage);
    }
    void Bind() { view.OnAppliedToTrackV2(*piece, pool, nullptr, data, 0, kNoMax, 1); }
    int Shown() const {
        int shown = 0;
        for (int32_t i = 0; i < view.heldCarriages(); ++i)
            shown += view.carriageModel(i)->GetSceneObject().IsActiveSelf();
        return shown;
    }
    // Reads the body and not the root, as the body is what the pitch between carriages is measured
    // on.
    float BodyZ(int32_t i) const { return view.carriageModel(i)->carriageMeshes->GetPosition().z; }
};

TEST(TrainTrackViewV2, SwitchesOnTwoCarriagesAtBindingAndThenTwoAFrame) {
    Train t;
    t.Carriage("Box", 8, 4);
    for (int i = 0; i < 5; ++i) t.Add("Box");
    t.Bind();
    // All five are held from the binding on; only switching them on is spread out, with 2 at
    // binding, 4 after one update and the last one after the next.
    EXPECT_EQ(t.view.heldCarriages(), 5);
    EXPECT_EQ(t.Shown(), 2);
    t.view.UpdateAssetsInRangeV2(-100, 150, 20);
    EXPECT_EQ(t.Shown(), 4);
    t.view.UpdateAssetsInRangeV2(-99, 150, 20);
    EXPECT_EQ(t.Shown(), 5);
    EXPECT_FLOAT_EQ(t.view.totalCarriageLength(), 40);
    // Equal carriages follow each other at a pitch of their length, trailing away from the player.
    for (int32_t i = 1; i < 5; ++i) EXPECT_NEAR(t.BodyZ(i) - t.BodyZ(i - 1), 8, 1e-2);

    t.view.OnRemovalFromTrackV2();
    // Five carriages with a model and a collision each.
    EXPECT_EQ(t.pool.taken, 10);
    EXPECT_EQ(t.pool.returned, 10);
}

// What a runner meets is there as soon as the train is bound, far ahead of the meeting, and it stays put while the
// model drives in: nothing about an oncoming train appears at the last moment.
TEST(TrainTrackViewV2, ItsCollisionsWaitAtTheMeetingPointFromTheBinding) {
    Train t(test::TestWorld::WithSystems());
    t.Carriage("Box", 8, 4);
    for (int i = 0; i < 3; ++i) t.Add("Box");
    t.Bind();
    t.view.UpdateAssetsInRangeV2(-150, 150, 20);  // the frame after: the third carriage is switched on

    // The same factor as for the lane walker: the train comes at 0.8 m for each metre the player
    // runs, so lengths along the track shrink by 1.8.
    const float z = 1 / 1.8f;
    // Where a ray down the lane meets carriage `i`'s collision (the test's models carry boxes of their own).
    const auto rayMeets = [&](int32_t i, float fromZ) {
        std::vector<engine::RaycastHit> hits;
        // Collects every hit instead of the nearest, because the models' own boxes can lie in
        // front of the collision that is sought.
        engine::PhysicsWorld::Get().RaycastAll(glm::vec3(0, 0, fromZ), glm::vec3(0, 0, 1), 100, hits);
        const engine::Transform& collision = t.view.carriageCollision(i)->GetTransform();
        for (const engine::RaycastHit& hit : hits) {
            if (hit.collider->GetTransform().IsChildOf(collision)) return fromZ + hit.distance;
        }
        // No expected position is negative, so a miss cannot pass for a hit.
        return -1.0f;
    };
    for (float d : {-150.0f, -60.0f, -1.0f}) {
        t.view.UpdateAssetsInRangeV2(d, 150, 20);
        for (int32_t i = 0; i < 3; ++i) {
            // The first carriage's centre lies an overhang of 2 and half a truck spacing of 2
            // behind the front, both shrunk: 60 + 4 / 1.8 = 62.22. The next ones follow 8 / 1.8 =
            // 4.44 further each, at 66.67 and 71.11, for each of the three player distances.
            const float body = t.view.carriageCollision(i)->GetTransform().GetPosition().z;
            // Centres 8 m apart, stretched, from just past the intersection at 60 m.
            EXPECT_NEAR(body, 60 + (2 + 2 + 8.0f * static_cast<float>(i)) * z, 1e-2) << d;
            // The ray starts 3 m before the centre and has to meet the near face of a box 1 m
            // deep, shrunk to half a depth of 0.28 m.
            EXPECT_NEAR(rayMeets(i, body - 3), body - 0.5f * z, 1e-2) << "carriage " << i << " at d " << d;
        }
    }
}

TEST(TrainTrackViewV2, CarriagesOfDifferentLengthsStandCentreToCentreByTheirOverhangs) {
    Train t;
    t.Carriage("Short", 8, 4);
    t.Carriage("Long", 12, 6);
    t.Add("Short");
    t.Add("Long");
    t.Bind();
    // Half the short carriage and half the long one, 4 + 6 = 10. In terms of trucks that is 2 + 2
    // for the short and 3 + 3 for the long.
    EXPECT_NEAR(t.BodyZ(1) - t.BodyZ(0), 10, 1e-2);
    // The stretched collisions lie at the intersection.
    EXPECT_NEAR(t.view.carriageCollision(0)->GetTransform().GetLocalScale().z, 1 / 1.8f, 1e-5);

    engine::OrderedMap<std::string, int32_t> views;
    // One view drives the whole train, however many carriages it has, so the count is 1 and not 2.
    t.data.AddObjectTypeRequirements(views, {});
    EXPECT_EQ(*views.Find("TrainTrackViewV2"), 1);
}

TEST(TrainTrackViewV2, ACarriageWithoutItsComponentIsLeftOutAndTheOthersCloseUp) {
    Train t;
    t.Carriage("Box", 8, 4);
    // This template carries the general collision component, not the train's own, so it can be
    // taken from the pool but cannot serve as a carriage.
    t.Template<game::TrackObjectCollision>("Plain.collision.template");
    t.Add("Box");
    game::TrainDataV2::Carriage broken;
    broken.carriageModel = "Box.template";
    broken.carriageCollision = "Plain.collision.template";
    // Placed between two good carriages, so that a gap left for it would show up in the distance
    // between them.
    t.data.carriageData.push_back(broken);
    t.Add("Box");
    t.Bind();
    const auto& entries = t.world.Log().Entries();
    const auto said = std::ranges::find_if(entries, [](const engine::LogEntry& entry) {
        return entry.text == "Expected train carriage collision to contain a TrainCarriageCollision object";
    });
    // Stops the test when the message is missing, as the end iterator must not be dereferenced
    // below.
    ASSERT_NE(said, entries.end());
    EXPECT_EQ(said->level, engine::LogLevel::Error);
    EXPECT_EQ(said->context, "Train") << "reported about the train's data";
    ASSERT_EQ(t.view.heldCarriages(), 2);
    EXPECT_TRUE(t.view.HasModels());
    // Three carriages took 6 assets and the broken one gave back its 2, the usable model included.
    EXPECT_EQ(t.pool.taken - t.pool.returned, 4) << "only the broken carriage's two assets went back";
    // Two carriages of 8 m; the one left out adds nothing to the length.
    EXPECT_FLOAT_EQ(t.view.totalCarriageLength(), 16);
    t.view.UpdateAssetsInRangeV2(-50, 150, 20);
    EXPECT_NEAR(t.BodyZ(1) - t.BodyZ(0), 8, 1e-2) << "no gap where the broken carriage would have stood";
    t.view.OnRemovalFromTrackV2();
    EXPECT_EQ(t.pool.taken, t.pool.returned);

    // A train whose every carriage is broken holds none and moves nothing.
    Train all;
    all.Carriage("Box", 8, 4);
    all.Template<game::TrackObjectCollision>("Plain.collision.template");
    all.data.carriageData.push_back(broken);
    all.Bind();
    EXPECT_EQ(all.view.heldCarriages(), 0);
    EXPECT_FALSE(all.view.HasModels());
    // Update and removal have to work with no carriages at all, and the counters must still
    // balance.
    all.view.UpdateAssetsInRangeV2(-50, 150, 20);
    all.view.OnRemovalFromTrackV2();
    EXPECT_EQ(all.pool.taken, all.pool.returned);
}

TEST(TrainDataV2, PickupRowAndValidation) {
    test::TestWorld world;
    auto& data = world.Make<game::TrainDataV2>();
    game::TrainDataV2::Carriage carriage;
    carriage.pickupCount = 1;
    // For a length of 10 the row runs from 3 to 9. A single pickup goes to the middle; three stand
    // at 3, 6 and 9, so index 2 gives the far end.
    EXPECT_FLOAT_EQ(carriage.GetPickupOffsetZ(0, 10), 6);  // the middle of 3..9
    carriage.pickupCount = 3;
    EXPECT_FLOAT_EQ(carriage.GetPickupOffsetZ(2, 10), 9);
    data.carriageData.push_back(carriage);
    try {
        // The carriage has no model path, and the error names it by its index, counted from 0.
        data.RunValidation();
        ADD_FAILURE() << "expected a validation error";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Train carriage 0 has not had a model set");
    }
}

// A chain of carriages that crosses the track 50 m along the piece. The pooling range reaches only
// 1 m to either side of that point.
struct Popper : test::MovingFixture {
    game::SidePopperData& data = world.Make<game::SidePopperData>("Cart");
    game::SidePopperTrackView& view = world.Make<game::SidePopperTrackView>("View");
    Popper() {
        data.splineName("Align");
        data.layerSplineDist(50);
        data.SetPoolingRangeMin(-1);
        data.SetPoolingRangeMax(1);
    }
    void Carriage(const std::string& name, float length) {
        Template<game::SidePopperModel>(name + ".model.template");
        // The collision component holds the carriage's length, which sets the spacing of models
        // and collisions alike.
        Template<game::SidePopperCollision>(name + ".collision.template").length = length;
        data.carriages.push_back({name + ".model.template", name + ".collision.template"});
    }
    float X(int32_t i) const { return view.carriageModel(i)->GetTransform().GetPosition().x; }
};

TEST(SidePopperTrackView, CrossesTheTrackWhileItsCollisionWaitsAtThePlacement) {
    Popper p;
    p.Carriage("Front", 6);
    p.Carriage("Back", 4);
    p.view.OnAppliedToTrackV2(*p.piece, p.pool, nullptr, p.data, 0, kNoMax, 1);
    p.view.UpdateAssetsInRangeV2(-20, 150, 20);
    ASSERT_EQ(p.view.heldCarriages(), 2);
    for (const auto& [d, x] : {std::pair{-20.0f, 20.0f}, std::pair{0.0f, 0.0f}, std::pair{10.0f, -10.0f}}) {
        // Moves the models alone, so the collisions checked afterwards must still be where they
        // were placed. The lead carriage moves 1 m sideways for each metre the player runs: at -20
        // it is at x = 20, at 10 it has passed on to -10.
        p.view.UpdateCarriages(d, game::SidePopperTrackView::Models);
        EXPECT_NEAR(p.X(0), x, 1e-3) << d;
        // Half of each length, 6 / 2 + 4 / 2 = 5, on the side the carriages come from.
        EXPECT_NEAR(p.X(1) - p.X(0), 5, 1e-3) << d;  // trails against the motion
    }
    EXPECT_NEAR(p.view.carriageCollision(0)->GetTransform().GetPosition().x, 0, 1e-3);
    EXPECT_TRUE(p.view.carriageCollision(0)->GetSceneObject().IsActiveSelf());
    EXPECT_NEAR(p.view.carriageCollision(1)->GetTransform().GetPosition().x, 5, 1e-3);

    // The range ended 1 m past the placement and the window reaches 20 m back, so at 500
    // everything is given back: two models and two collisions. The lane walker, by contrast, keeps
    // its assets until removal.
    p.view.UpdateAssetsInRangeV2(500, 150, 20);
    EXPECT_EQ(p.view.heldCarriages(), 0);
    EXPECT_EQ(p.pool.returned, 4);
}

TEST(SidePopperData, MirroringValidationAndPoolCounts) {
    test::TestWorld world;
    auto& data = world.Make<game::SidePopperData>();
    data.carriages.push_back({"A.model.template", "A.collision.template"});
    data.carriages.push_back({"A.model.template", ""});
    engine::OrderedMap<std::string, int32_t> counts;
    data.AddAssetPoolRequirements(counts, 150);
    // Counted for each carriage, so a path used by two of them needs two instances.
    EXPECT_EQ(*counts.Find("A.model.template"), 2);
    EXPECT_EQ(*counts.Find("A.collision.template"), 1);
    // Mirroring turns the crossing direction around, so the carriages come from the other side.
    data.MirrorAboutSpline();
    EXPECT_FLOAT_EQ(data.direction.x, 1);
    data.direction = engine::Vector3(0);
    EXPECT_THROW(data.RunValidation(), std::exception);
}

TEST(SidePopperModel, WheelsTurnWithTheDistanceMovedForward) {
    test::TestWorld world;
    auto& model = world.Make<game::SidePopperModel>("Cart");
    engine::Ref<engine::SceneObject> wheel =
        engine::SceneObject::Create("Wheel", engine::Ref<engine::SceneObject>(&model.GetSceneObject()));
    model.wheels.push_back(engine::Ref<engine::Transform>(&wheel->GetTransform()));
    model.wheelRadius = 0.5f;
    // The wheels turn by the distance from the stored last position, so it has to be set before
    // the model is moved.
    model.lastPosition = model.GetTransform().GetPosition();
    model.GetTransform().SetPosition(engine::Vector3(0, 0, 1));
    model.UpdateWheels();
    // Rolling 1 m on a radius of 0.5 m turns a wheel by 1 / 0.5 = 2 radians, about 114.59 degrees
    // around x.
    EXPECT_LT(
        engine::Quaternions::Angle(wheel->GetTransform().GetLocalRotation(), engine::Quaternions::Euler(114.59f, 0, 0)),
        0.05f);
}

}  // namespace
