/*
 * Exercises the shared track-object parts, from authored data to pooled assets standing on a
 * piece. The data supplies a spline name, a distance, offsets, asset paths and pickup rules, and a
 * factory picks the view type from the data type's name. A view is bound with OnAppliedToTrackV2,
 * takes assets in UpdateAssetsInRangeV2 and gives them back in OnRemovalFromTrackV2. BoundObstacle
 * prepares such a view but leaves the binding to the test, so data has to be changed before Bind
 * is called. The pool's taken and returned counters show whether assets came back. Separate tests
 * cover the collision's grind groups, which live in collider names, and its validation messages.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Quaternions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "run/pickups/PickupManager.h"
#include "run/pickups/ePickups.h"
#include "support/TestWorld.h"
#include "track/piece/StaticTrack.h"
#include "track/piece/TrackPieceFixture.h"
#include "trackobjects/ITrackObjectData.h"
#include "trackobjects/base/FakeThemedPool.h"
#include "trackobjects/base/TrackObjectCollision.h"
#include "trackobjects/base/TrackObjectData.h"
#include "trackobjects/base/TrackObjectModel.h"
#include "trackobjects/base/TrackObjectTrackView.h"
#include "trackobjects/base/TrackObjectTrackViewFactory.h"

namespace {

using game::eTrackObjectBehaviour;
using game::eTrackObjectPickup;
using game::TrackObjectData;
using Rule = TrackObjectData::PickupBehaviour;

TEST(TrackObjectData, PickupRulesShowAndHideByRunningPower) {
    // The two ints exist only to provide two distinct addresses that act as track identities.
    // Neither is a TrackBase, so the cast pointers may be compared but must not be dereferenced. A
    // change that makes the evaluation read from the track would need real pieces here.
    const int piece = 0;
    const int otherPiece = 0;
    const auto* here = reinterpret_cast<const game::TrackBase*>(&piece);
    const auto* there = reinterpret_cast<const game::TrackBase*>(&otherPiece);
    const game::ePickups magnet = TrackObjectData::ConvertToPickup(eTrackObjectPickup::Magnet);
    ASSERT_EQ(magnet, game::ePickups::Magnet);
    // A multiplier has no pickup kind of its own, so the conversion yields None. The rows with
    // coinMultiplier below depend on this.
    EXPECT_EQ(TrackObjectData::ConvertToPickup(eTrackObjectPickup::CoinMultiplier), game::ePickups::None);

    // The two numbers bound the upgrade levels for which the rule applies: level 3 lies inside 0
    // to 5 and matches, level 6 lies outside and does not.
    const Rule showWithMagnet{eTrackObjectPickup::Magnet, 0, 5, eTrackObjectBehaviour::Show, false};
    struct Case {
        std::vector<Rule> rules;
        bool magnetOn;
        int level;
        const game::TrackBase* current;
        eTrackObjectBehaviour expected;
    };
    // Differs from the rule above only in the track limit, so its two rows, with the same power
    // and level, isolate the comparison of the object's track with the current one.
    Rule sameTrack = showWithMagnet;
    sameTrack.limitToSameTrack = true;
    // Asks for Hide, which makes the fallback observable: alone in the list it is skipped, and the
    // result is the opposite of Hide, which is Show.
    const Rule coinMultiplier{eTrackObjectPickup::CoinMultiplier, 0, 9, eTrackObjectBehaviour::Hide, false};
    // An empty rule list yields Show. Otherwise a matching rule decides, and without a match the
    // first rule's behaviour is inverted: showWithMagnet with the magnet off gives Hide.
    const std::vector<Case> cases{
        {{}, false, 0, here, eTrackObjectBehaviour::Show},
        {{showWithMagnet}, true, 3, here, eTrackObjectBehaviour::Show},
        {{showWithMagnet}, false, 3, here, eTrackObjectBehaviour::Hide},
        // An upgrade outside the rule falls back to the opposite of the first rule.
        {{showWithMagnet}, true, 6, here, eTrackObjectBehaviour::Hide},
        {{sameTrack}, true, 3, there, eTrackObjectBehaviour::Hide},
        {{sameTrack}, true, 3, here, eTrackObjectBehaviour::Show},
        // A rule naming a power without a pickup kind is skipped; the fallback still comes from it.
        {{coinMultiplier, showWithMagnet}, true, 0, here, eTrackObjectBehaviour::Show},
        {{coinMultiplier}, true, 0, here, eTrackObjectBehaviour::Show},
    };
    test::TestWorld world;
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Only the magnet can ever be running in this table. Both lambdas capture by reference,
        // which is fine because they are used only within the same loop pass as the row they read.
        const auto enabled = [&](game::ePickups kind) { return kind == magnet && c.magnetOn; };
        const auto upgrade = [&](game::ePickups) { return c.level; };
        EXPECT_EQ(TrackObjectData::EvaluateBehaviours(c.rules, here, c.current, enabled, upgrade), c.expected)
            << "case " << i;
    }
}

TEST(TrackObjectData, PoolRequirementsAndMirroring) {
    test::TestWorld world;
    TrackObjectData& data = world.Make<TrackObjectData>();
    data.modelTemplatePath("Walls/Ramp_Left.model.template");
    data.collisionTemplatePath("Walls/Ramp.collision.template");
    data.splineOffsetPos(engine::Vector2(2, 1));
    data.splineOffsetRot(engine::Vector3(0, 30, 0));

    engine::OrderedMap<std::string, int32_t> counts;
    // The counts accumulate over calls: one object adds 1 for its model and 1 for its collision,
    // so two calls on the same map leave 2 for each path.
    data.AddAssetPoolRequirements(counts, 150);
    data.AddAssetPoolRequirements(counts, 150);
    // Has to be an ASSERT, because the next lines dereference the result of Find and a missing key
    // would otherwise crash the test instead of failing it.
    ASSERT_NE(counts.Find("Walls/Ramp_Left.model.template"), nullptr);
    EXPECT_EQ(*counts.Find("Walls/Ramp_Left.model.template"), 2);
    EXPECT_EQ(*counts.Find("Walls/Ramp.collision.template"), 2);
    EXPECT_EQ(data.ViewType(), "TrackObjectTrackView");

    // Mirroring swaps the side in the asset name, so Ramp_Left becomes Ramp_Right, while a path
    // that names no side stays as it is. The lateral offset changes sign, 2 to -2, the height of 1
    // is kept, and the yaw of 30 degrees becomes -30.
    data.MirrorAboutSpline();
    EXPECT_EQ(data.modelTemplatePath(), "Walls/Ramp_Right.model.template");
    EXPECT_EQ(data.collisionTemplatePath(), "Walls/Ramp.collision.template");
    EXPECT_FLOAT_EQ(data.splineOffsetPos().x, -2);
    EXPECT_FLOAT_EQ(data.splineOffsetPos().y, 1);
    // Compares the angle between the two rotations rather than the Euler numbers, since different
    // triples, such as a yaw of -30 and one of 330, describe the same rotation.
    EXPECT_LT(engine::Quaternions::Angle(engine::Quaternions::Euler(data.splineOffsetRot()),
                                         engine::Quaternions::Euler(0, -30, 0)),
              0.01f);
}

TEST(TrackObjectTrackViewFactory, MatchesTheExactDataType) {
    test::TestWorld world;
    auto& factory = game::TrackObjectTrackViewFactory::Instance();
    EXPECT_EQ(factory.ViewTypeForData("RespawnTriggerData"), "RespawnTriggerTrackView");
    EXPECT_EQ(factory.ViewTypeForData("TrainDataV2"), "TrainTrackViewV2");
    // A type name without a row yields an empty view type rather than an error.
    EXPECT_EQ(factory.ViewTypeForData("TestPiece"), "");

    TrackObjectData& data = world.Make<TrackObjectData>();
    // The view is added to the very object that holds the data, and the cast below confirms its
    // concrete type behind the interface.
    game::ITrackObjectTrackView* view = factory.AddViewForData(data.GetSceneObject(), data);
    ASSERT_NE(view, nullptr);
    EXPECT_NE(dynamic_cast<game::TrackObjectTrackView*>(view), nullptr);
}

TEST(TrackObjectTrackViewFactory, EveryRowNamesADataTypeAndTheViewItGets) {
    test::TestWorld world;
    const auto& factory = game::TrackObjectTrackViewFactory::Instance();
    // Walks the factory's own table, so a new row is checked without touching this test. Each data
    // type has to be creatable by its name and implement ITrackObjectData, and the view made for
    // it has to report exactly the name in the row.
    for (const auto& [dataType, viewType] : factory.dataTypeMap) {
        engine::Ref<engine::SceneObject> object = engine::SceneObject::Create(dataType);
        auto* data = dynamic_cast<game::ITrackObjectData*>(object->AddComponent(dataType).Get());
        ASSERT_NE(data, nullptr) << dataType << " is not a track-object data type";
        auto* view = dynamic_cast<engine::Component*>(factory.AddViewForData(*object, *data));
        ASSERT_NE(view, nullptr) << viewType;
        EXPECT_EQ(view->GetType().Name(), viewType);
    }
}

// A straight built piece with a plain obstacle bound to its alignment spline at 10 m.
struct BoundObstacle {
    // Declared first, so it is constructed before the pool and the objects made in the
    // constructor, and destroyed after the pool.
    test::TestWorld world;
    test::FakeThemedPool pool;
    game::StaticTrack* piece = nullptr;
    TrackObjectData* data = nullptr;
    game::TrackObjectTrackView* view = nullptr;

    BoundObstacle() {
        piece = &test::MakeBuiltPiece(test::MakeStraightRef());
        engine::Ref<engine::SceneObject> model = engine::SceneObject::Create("Barrier.model");
        model->AddComponent<game::TrackObjectModel>();
        // The collider sits on a child of the collision root, not on the root itself; the grind
        // group test reads the group back through that collider.
        engine::Ref<engine::SceneObject> collision = engine::SceneObject::Create("Barrier.collision");
        collision->AddComponent<game::TrackObjectCollision>();
        engine::SceneObject::Create("Box", collision)->AddComponent<engine::BoxCollider>();
        pool.Register("Barrier.model.template", *model);
        pool.Register("Barrier.collision.template", *collision);

        data = &world.Make<TrackObjectData>("Data");
        data->splineName("Align");
        data->layerSplineDist(10);
        data->modelTemplatePath("Barrier.model.template");
        data->collisionTemplatePath("Barrier.collision.template");
        // The asset range relative to the object: 5 m before it to 10 m past it. It is stretched
        // by the scale given to Bind.
        data->SetPoolingRangeMin(-5);
        data->SetPoolingRangeMax(10);
        data->contiguousGroup("rail");
        view = &world.Make<game::TrackObjectTrackView>("View");
    }

    // Takes scale before offset, while the call below passes the offset first and the scale last.
    // The value between them lies just under the largest float, so it sets no practical maximum.
    void Bind(float scale, float offset = 0) {
        view->OnAppliedToTrackV2(*piece, pool, nullptr, *data, offset, 3.4e38f, scale);
    }
};

TEST(TrackObjectTrackView, StandsAtTheDataOffsetFromItsSplinePoint) {
    BoundObstacle fixture;
    fixture.data->splineOffsetPos(engine::Vector2(2, 1));
    fixture.Bind(2, 4);
    // The piece runs straight along +z, so the data offset shows up directly as x and y. The scale
    // of 2 acts on the distance only; the offset stays at 2 and 1.
    const engine::Vector3 at = fixture.view->GetTransform().GetPosition();
    EXPECT_NEAR(at.x, 2, 1e-3);
    EXPECT_NEAR(at.y, 1, 1e-3);
    EXPECT_NEAR(at.z, 24, 1e-2);  // 10 m scaled by 2, plus the repeat offset
    EXPECT_TRUE(fixture.view->GetSceneObject().IsActiveSelf());
    // Binding places and shows the view but takes no assets; that is left to the range update.
    EXPECT_FALSE(fixture.view->hasModels());
}

TEST(TrackObjectTrackView, HoldsAssetsWhileItsScaledRangeOverlapsTheWindow) {
    struct Case {
        float scale;
        float distance;
        bool held;
    };
    // Range [-5, 10] m against 150 m ahead and 20 m behind: held from 155 m before to 30 m past at scale 1,
    // from 160 m before to 40 m past at scale 2.
    for (const Case& c : {Case{1, -154.9f, true}, Case{1, -155.1f, false}, Case{1, 29.9f, true}, Case{1, 30.1f, false},
                          Case{2, -159.9f, true}, Case{2, 39.9f, true}, Case{2, 40.1f, false}}) {
        // A new fixture for each row, so that assets held from an earlier distance cannot affect
        // the result. Negative distances put the player before the object: at scale 1 and -155,
        // the range's near edge is 155 - 5 = 150 m ahead, exactly at the window's limit. At scale
        // 2 the range becomes -10 to 20, which moves the limits to -160 and 40.
        BoundObstacle fixture;
        fixture.Bind(c.scale);
        fixture.view->UpdateAssetsInRangeV2(c.distance, 150, 20);
        EXPECT_EQ(fixture.view->hasModels(), c.held) << c.scale << " at " << c.distance;
    }
}

TEST(TrackObjectTrackView, TakesStretchedModelAndGroupedCollisionAndReturnsBoth) {
    BoundObstacle fixture;
    fixture.Bind(2);
    fixture.view->UpdateAssetsInRangeV2(0, 150, 20);
    ASSERT_NE(fixture.view->model(), nullptr);
    ASSERT_NE(fixture.view->collision(), nullptr);
    // Only the model is stretched along z with the scale; the collision keeps its own size.
    EXPECT_EQ(fixture.view->model()->GetTransform().GetLocalScale(), engine::Vector3(1, 1, 2));
    EXPECT_EQ(fixture.view->collision()->GetTransform().GetLocalScale(), engine::Vector3(1));
    engine::Collider& box = *fixture.view->collision()->colliders().at(0);
    EXPECT_EQ(game::TrackObjectCollision::FindGrindGroup(box), "rail");

    // Removal gives back both assets and also drops the link to the data, so iData is null until
    // the view is bound again.
    fixture.view->OnRemovalFromTrackV2();
    EXPECT_EQ(fixture.pool.taken, 2);
    EXPECT_EQ(fixture.pool.returned, 2);
    EXPECT_FALSE(fixture.view->hasModels());
    EXPECT_EQ(fixture.view->iData(), nullptr);
}

TEST(TrackObjectTrackView, MissingSplineIsLoggedAndTheViewStaysHidden) {
    BoundObstacle fixture;
    fixture.data->splineName("Nowhere");
    fixture.Bind(1);
    EXPECT_TRUE(fixture.world.Log().Contains(engine::LogLevel::Error, "could not find spline:'Nowhere' on track:"));
    EXPECT_FALSE(fixture.view->GetSceneObject().IsActiveSelf());
    // Removal after a failed binding has to work too: nothing was taken, so there is nothing to
    // give back.
    fixture.view->OnRemovalFromTrackV2();
    EXPECT_EQ(fixture.pool.taken, 0);
}

TEST(TrackObjectCollision, GrindGroupsRenameCollidersUnlessPreserved) {
    test::TestWorld world;
    engine::Ref<engine::SceneObject> root = engine::SceneObject::Create("Rail");
    engine::BoxCollider& box = *engine::SceneObject::Create("Top", root)->AddComponent<engine::BoxCollider>();
    game::TrackObjectCollision& collision = *root->AddComponent<game::TrackObjectCollision>();
    // The group is stored in the name of the collider's object, as "Grind:" followed by the group,
    // so FindGrindGroup can recover it from a collider alone. Code that renames these objects
    // would lose the group.
    collision.SetGrindGroup("g1");
    EXPECT_EQ(box.GetSceneObject().GetName(), "Grind:g1");
    EXPECT_EQ(game::TrackObjectCollision::FindGrindGroup(box), "g1");
    collision.SetGrindGroup("");
    EXPECT_EQ(box.GetSceneObject().GetName(), "Top");
    EXPECT_EQ(game::TrackObjectCollision::FindGrindGroup(box), std::nullopt);
    box.GetSceneObject().SetName("Grind:");
    EXPECT_EQ(game::TrackObjectCollision::FindGrindGroup(box), "");
    // The colon is part of the prefix. Without it the name is an ordinary one and no group is
    // found.
    box.GetSceneObject().SetName("Grind");
    EXPECT_EQ(game::TrackObjectCollision::FindGrindGroup(box), std::nullopt);
}

TEST(TrackObjectCollision, ValidationNamesTheFirstProblem) {
    test::TestWorld world;
    engine::Ref<engine::SceneObject> root = engine::SceneObject::Create("Wall");
    game::TrackObjectCollision& collision = *root->AddComponent<game::TrackObjectCollision>();
    engine::Transform& inside = engine::SceneObject::Create("Marker", root)->GetTransform();
    engine::Transform& outside = engine::SceneObject::Create("Elsewhere")->GetTransform();
    // Each failing row breaks a single rule, so the expected text identifies which check fired.
    // The marker must be set for a Wall, must lie below the collision's own object, and must be
    // null for None.
    struct Case {
        game::eCollisionCutsceneType type;
        engine::Transform* marker;
        const char* death;
        const char* message;
    };
    for (const Case& c : {
             Case{game::eCollisionCutsceneType::Wall, nullptr, "wall", "Expected cutscene marker to be setup"},
             Case{game::eCollisionCutsceneType::Wall, &outside, "wall", "to be a child of this object"},
             Case{game::eCollisionCutsceneType::None, &inside, "wall", "to be null as it is NOT flagged"},
             Case{game::eCollisionCutsceneType::Wall, &inside, "", "Expected metricDeathName to be set"},
             Case{game::eCollisionCutsceneType::Wall, &inside, "wall", nullptr},
         }) {
        collision.cutsceneInfo.type = c.type;
        collision.cutsceneInfo.marker = engine::Ref<engine::Transform>(c.marker);
        collision.metricDeathName = c.death;
        // A null message marks the row that has to pass.
        if (c.message == nullptr) {
            EXPECT_NO_THROW(collision.RunValidation());
            continue;
        }
        try {
            collision.RunValidation();
            // Reached only when validation did not throw. It makes a silent pass visible, since
            // the catch block below would never run.
            ADD_FAILURE() << "expected: " << c.message;
        } catch (const std::exception& error) {
            // Looks for a fragment, because the row holds only the telling part of the message.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

}  // namespace

namespace {

TEST(TrackObjectTrackView, ARunningPowerShowsAndHidesTheViewsThatNameIt) {
    BoundObstacle fixture;
    game::PickupManager& pickups = fixture.world.Make<game::PickupManager>("Pickups");
    game::Pickup magnet;
    magnet.m_Name = "Pickup_Magnet";
    magnet.m_Type = game::ePickups::Magnet;
    magnet.m_Duration = 5;
    pickups.m_Pickups = {magnet};
    // The rule shows the view only while the magnet runs. At binding it does not, so the fallback
    // hides the view at once.
    fixture.data->pickupBehaviour = {Rule{eTrackObjectPickup::Magnet, 0, 5, eTrackObjectBehaviour::Show, false}};
    fixture.Bind(1);
    EXPECT_FALSE(fixture.view->GetSceneObject().IsActiveSelf());

    pickups.AddPickup(game::ePickups::Magnet, {}, 5, false, 0);
    // The manager's change notice makes the bound view evaluate its rules again, and with the
    // magnet running it becomes active.
    pickups.OnPickupChanged(game::ePickups::Magnet, true);
    EXPECT_TRUE(fixture.view->GetSceneObject().IsActiveSelf());

    // Unbound, the view no longer follows the power.
    fixture.view->OnRemovalFromTrackV2();
    // Hidden by hand first: the magnet is still running, so a view that still listened would
    // switch itself on again and fail the last check.
    fixture.view->GetSceneObject().SetActive(false);
    pickups.OnPickupChanged(game::ePickups::Magnet, true);
    EXPECT_FALSE(fixture.view->GetSceneObject().IsActiveSelf());
}

}  // namespace
