/*
 * Checks how breakables, grind rails, triggers, respawn zones and deformables behave once bound to
 * a built track piece. The view tests share one path: fill a data object, register templates under
 * the paths it names, bind with OnAppliedToTrackV2 and, where assets matter, call
 * UpdateAssetsInRangeV2 so that the view takes or returns them. A model or collision is looked at
 * after such a range update, and the data is filled before the binding that reads it. The
 * fixture's pool counts takes and returns, which lets tests prove that nothing extra was fetched
 * or kept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "run/player/CollisionEventListener.h"
#include "trackobjects/base/TrackObjectCollision.h"
#include "trackobjects/base/TrackObjectModel.h"
#include "trackobjects/base/TrackObjectTrackView.h"
#include "trackobjects/base/TrackObjectTrackViewFactory.h"
#include "trackobjects/breakable/BreakableObjectCollision.h"
#include "trackobjects/breakable/BreakableObjectData.h"
#include "trackobjects/breakable/BreakableObjectModel.h"
#include "trackobjects/breakable/BreakableObjectTrackView.h"
#include "trackobjects/deformable/DeformableObjData.h"
#include "trackobjects/deformable/DeformableObjModel.h"
#include "trackobjects/deformable/DeformableObjTrackView.h"
#include "trackobjects/grindrail/GrindObjectCollision.h"
#include "trackobjects/grindrail/GrindObjectData.h"
#include "trackobjects/grindrail/GrindObjectModel.h"
#include "trackobjects/grindrail/GrindObjectTrackView.h"
#include "trackobjects/moving/MovingFixture.h"
#include "trackobjects/trigger/RespawnTriggerData.h"
#include "trackobjects/trigger/RespawnTriggerTrackView.h"
#include "trackobjects/trigger/TriggerObjectData.h"
#include "trackobjects/trigger/TriggerObjectTrackView.h"

namespace {

// Just under the largest float, about 3.4028e38, so the literal stays finite while no distance on
// a piece can reach it.
constexpr float kNoFarLimit = 3.4e38f;

// A crate 20 m along the Align spline, left unbound so that a test can still change its data
// before calling Bind. The data and view members are made in the world of the base class, which
// C++ constructs before them.
struct Breakable : test::MovingFixture {
    game::BreakableObjectData& data = world.Make<game::BreakableObjectData>("Crate");
    game::BreakableObjectTrackView& view = world.Make<game::BreakableObjectTrackView>("View");

    explicit Breakable(bool withBrokenPart = true) {
        game::BreakableObjectModel& model = Template<game::BreakableObjectModel>("Crate.model.template");
        // Each part is a separate child of the model's object, so one can be hidden without
        // touching the other or the model itself.
        model.original =
            engine::SceneObject::Create("Intact", engine::Ref<engine::SceneObject>(&model.GetSceneObject()));
        if (withBrokenPart) {
            model.broken =
                engine::SceneObject::Create("Shards", engine::Ref<engine::SceneObject>(&model.GetSceneObject()));
        }
        game::BreakableObjectCollision& collision =
            Template<game::BreakableObjectCollision>("Crate.collision.template");
        // The template must already have a child at index 0. The listener belongs on that child,
        // because the test looks for it among the children and sends its contacts through it.
        engine::Ref<engine::SceneObject> box(&collision.GetSceneObject().GetChild(0));
        box->AddComponent<game::CollisionEventListener>();
        data.splineName("Align");
        data.layerSplineDist(20);
        // Both paths must equal the names passed to Template above; they are what ties the data to
        // its assets.
        data.modelTemplatePath("Crate.model.template");
        data.collisionTemplatePath("Crate.collision.template");
        data.SetPoolingRangeMax(2);
    }
    void Bind() { view.OnAppliedToTrackV2(*piece, pool, nullptr, data, 0, kNoFarLimit, 1); }
    void InRange() { view.UpdateAssetsInRangeV2(0, 150, 20); }
    // At 500 the crate lies far more than 20 m behind, so its assets go back to the pool.
    void OutOfRange() { view.UpdateAssetsInRangeV2(500, 150, 20); }
    // Reads through the model held at the moment, so call it while the assets are in range:
    // breakableModel() is null otherwise.
    bool IntactShown() const { return view.breakableModel()->original->IsActiveSelf(); }
    bool CollisionOn() const { return view.breakableCollision()->GetSceneObject().IsActiveSelf(); }
};

// Takes one crate through three stages: broken by contact, streamed out and in again, then removed
// and bound afresh. The broken state belongs to the binding and not to the streamed model, which
// is why it outlives the second stage but not the third.
TEST(BreakableObjectTrackView, BreaksOnceAndStaysBrokenUntilBoundAgain) {
    Breakable b;
    b.Bind();
    b.InRange();
    ASSERT_NE(b.view.breakableModel(), nullptr);
    ASSERT_NE(b.view.breakableCollision(), nullptr);
    EXPECT_TRUE(b.IntactShown());
    EXPECT_FALSE(b.view.breakableModel()->broken->IsActiveSelf());

    int raised = 0;
    b.view.breakableCollision()->OnBreakableCollision.Add([&](game::BreakableObjectCollision&) { ++raised; });
    // The player's trigger message reaches a child collider's listener; a second contact changes nothing.
    auto* listener =
        b.view.breakableCollision()->GetSceneObject().FindComponentInChildren<game::CollisionEventListener>(true);
    ASSERT_NE(listener, nullptr);
    listener->OnTriggerEnter({});
    listener->OnCollisionEnter(engine::Collision{});  // a solid contact breaks it the same way
    b.view.breakableCollision()->OnChildContact();
    // One trigger, one solid contact and one direct call make three events. The event is raised
    // for each contact, even when the crate is already broken.
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(b.view.state(), game::BreakableObjectTrackView::eState::Broken);
    EXPECT_FALSE(b.IntactShown());
    EXPECT_TRUE(b.view.breakableModel()->broken->IsActiveSelf());
    EXPECT_FALSE(b.CollisionOn());

    // Out of asset range and back within the same binding: still broken, still without collision.
    b.OutOfRange();
    EXPECT_EQ(b.view.breakableModel(), nullptr);
    b.InRange();
    // The assets were taken anew, so the view has to apply its kept Broken state to them;
    // otherwise the crate would look whole again.
    EXPECT_FALSE(b.IntactShown());
    EXPECT_FALSE(b.CollisionOn());

    b.view.OnRemovalFromTrackV2();
    b.Bind();
    b.InRange();
    EXPECT_EQ(b.view.state(), game::BreakableObjectTrackView::eState::Original);
    EXPECT_TRUE(b.IntactShown());
    EXPECT_TRUE(b.CollisionOn());
}

TEST(BreakableObjectTrackView, WithoutABrokenPartBreakingOnlyHidesTheIntactOne) {
    Breakable b(false);
    b.Bind();
    b.InRange();
    b.view.breakableCollision()->OnChildContact();
    EXPECT_FALSE(b.IntactShown());
    // One model and one collision make the 2, so breaking took no further asset.
    EXPECT_EQ(b.pool.taken, 2);
}

TEST(BreakableObjectData, ValidationNeedsBothTemplates) {
    Breakable b;
    // The unchanged fixture has to pass first, so that the exception below can be put down to the
    // changed path.
    EXPECT_NO_THROW(b.data.RunValidation());
    b.data.collisionTemplatePath("");
    EXPECT_THROW(b.data.RunValidation(), std::exception);
}

// Binds three rails from one template, each with data and a view of its own. Earlier views are not
// removed, so both Chain7 rails are on the piece at the same time.
TEST(GrindObjectTrackView, PiecesOfOneGroupReportOneGroupAndAnEmptyGroupNone) {
    test::MovingFixture f;
    f.Template<game::GrindObjectCollision>("Rail.collision.template");
    struct Case {
        const char* group;
        std::optional<std::string> reported;
    };
    for (const Case& c : {Case{"Chain7", "Chain7"}, Case{"Chain7", "Chain7"}, Case{"", std::nullopt}}) {
        auto& data = f.world.Make<game::GrindObjectData>("Rail");
        data.splineName("Lane1");
        data.collisionTemplatePath("Rail.collision.template");
        data.contiguousGroup(c.group);
        auto& view = f.world.Make<game::GrindObjectTrackView>("View");
        view.OnAppliedToTrackV2(*f.piece, f.pool, nullptr, data, 0, kNoFarLimit, 1);
        view.UpdateAssetsInRangeV2(0, 150, 20);
        ASSERT_NE(view.collision(), nullptr);
        // The lookup gets just the collider, so the group has to be readable from it without the
        // view or the data.
        EXPECT_EQ(game::TrackObjectCollision::FindGrindGroup(*view.collision()->colliders().at(0)), c.reported);
    }
}

TEST(GrindObjectTrackView, ACopyOfAnInactiveTemplateIsNamedOnItsFirstTake) {
    test::MovingFixture f;
    // The template is switched off before a view asks for a copy, so naming the colliders may not
    // depend on the template being active.
    f.Template<game::GrindObjectCollision>("Rail.collision.template").GetSceneObject().SetActive(false);
    auto& data = f.world.Make<game::GrindObjectData>("Rail");
    data.splineName("Lane1");
    data.collisionTemplatePath("Rail.collision.template");
    data.contiguousGroup("Chain3");
    auto& view = f.world.Make<game::GrindObjectTrackView>("View");
    view.OnAppliedToTrackV2(*f.piece, f.pool, nullptr, data, 0, kNoFarLimit, 1);
    view.UpdateAssetsInRangeV2(0, 150, 20);
    ASSERT_NE(view.collision(), nullptr);
    ASSERT_EQ(view.collision()->colliders().size(), 1u);
    EXPECT_EQ(game::TrackObjectCollision::FindGrindGroup(*view.collision()->colliders()[0]), "Chain3");
    // A copy that kept Chain3 after use would carry the old group into its next one, so the reset
    // has to bring back the name Box.
    view.collision()->ResetColliderNames();
    EXPECT_EQ(view.collision()->colliders()[0]->GetSceneObject().GetName(), "Box");
}

// Drives the model by hand, with no view or pool: OnCreated, then ApplyTrickMaterial, then
// OnReturnToPool make up one use. The target list is filled before OnCreated, which reads it.
TEST(GrindObjectModel, ReturningToThePoolRestoresTheAuthoredMaterials) {
    test::TestWorld world;
    engine::Ref<engine::SceneObject> root = engine::SceneObject::Create("Rail");
    engine::MeshRenderer& mesh = *engine::SceneObject::Create("Bar", root)->AddComponent<engine::MeshRenderer>();
    const auto authored = std::make_shared<engine::Material>();
    mesh.SetSharedMaterial(authored);
    root->SetActive(false);
    game::GrindObjectModel& model = *root->AddComponent<game::GrindObjectModel>();
    model.trickMeshTargets.push_back(engine::Ref<engine::MeshRenderer>(&mesh));
    model.OnCreated();
    model.ApplyTrickMaterial(std::make_shared<engine::Material>());
    // Shared pointers compare by address, so two default-made materials still count as different.
    EXPECT_NE(mesh.GetSharedMaterial(), authored);
    model.OnReturnToPool();
    EXPECT_EQ(mesh.GetSharedMaterial(), authored);

    // A missing target is reported about the model's own object, and the others keep their materials.
    model.trickMeshTargets.insert(model.trickMeshTargets.begin(), engine::Ref<engine::MeshRenderer>());
    // The null entry at index 0 has pushed the real mesh to index 1, so saving and restoring must
    // agree on how they skip it. The mesh wears its authored material again by now, which lets a
    // second OnCreated start from the right one.
    model.OnCreated();
    const auto& entries = world.Log().Entries();
    const auto missing = std::ranges::find_if(entries, [](const engine::LogEntry& entry) {
        return entry.level == engine::LogLevel::Error &&
               entry.text == "TrickMeshTargets has null elements! Clear or set these in the GrindObjectModel:Rail";
    });
    ASSERT_NE(missing, entries.end());
    EXPECT_EQ(missing->context, "Rail");
    model.ApplyTrickMaterial(std::make_shared<engine::Material>());
    model.OnReturnToPool();
    EXPECT_EQ(mesh.GetSharedMaterial(), authored);
}

// Binds one view three times to show that name, tag, layer, size and visibility follow the data
// bound last.
TEST(TriggerObjectTrackView, PlacesItsOwnBoxNamedTaggedAndLayered) {
    test::MovingFixture f;
    game::TriggerObjectData& plain = f.world.Make<game::TriggerObjectData>("Zone");
    plain.splineName("Align");
    plain.layerSplineDist(30);
    auto& view = f.world.Make<game::TriggerObjectTrackView>("View");
    view.OnAppliedToTrackV2(*f.piece, f.pool, nullptr, plain, 0, kNoFarLimit, 2);
    ASSERT_NE(view.trigger(), nullptr);
    EXPECT_EQ(view.trigger()->GetSize(), engine::Vector3(20, 50, 0.1f));  // not stretched by the layer
    EXPECT_EQ(view.GetSceneObject().GetLayer(), 0);
    // The scale of 2 moves the trigger from 30 to 60 m, while its box keeps a depth of 0.1.
    EXPECT_NEAR(view.GetTransform().GetPosition().z, 60, 1e-2);
    EXPECT_TRUE(view.GetSceneObject().IsActiveSelf());
    // The box sits on the view's own object, so binding takes nothing from the pool.
    EXPECT_EQ(f.pool.taken, 0);

    game::TriggerObjectData& knocker = game::TriggerObjectData::CreateKnocker(true);
    knocker.splineName("Align");
    knocker.splineOffsetPos(engine::Vector2(1.5f, 0));
    knocker.MirrorAboutSpline();
    EXPECT_EQ(knocker.triggerName, "Knocker Right");
    EXPECT_FLOAT_EQ(knocker.splineOffsetPos().x, -1.5f);
    view.OnRemovalFromTrackV2();
    view.OnAppliedToTrackV2(*f.piece, f.pool, nullptr, knocker, 0, kNoFarLimit, 1);
    EXPECT_EQ(view.GetSceneObject().GetName(), "Knocker Right");
    EXPECT_EQ(view.GetSceneObject().GetTag(), "Trigger_Knocker");
    EXPECT_EQ(view.GetSceneObject().GetLayer(), 14);
    EXPECT_EQ(view.trigger()->GetSize(), engine::Vector3(3, 50, 0.5f));

    // A rule that hides the trigger while no magnet runs leaves it inactive: the player passes through.
    knocker.pickupBehaviour.push_back(
        {game::eTrackObjectPickup::Magnet, 0, 5, game::eTrackObjectBehaviour::Show, false});
    // The rule was added while the view was bound, so the view is removed and bound again to take
    // it in.
    view.OnRemovalFromTrackV2();
    view.OnAppliedToTrackV2(*f.piece, f.pool, nullptr, knocker, 0, kNoFarLimit, 1);
    EXPECT_FALSE(view.GetSceneObject().IsActiveSelf());
}

TEST(RespawnTriggerTrackView, IsTheRespawnDataViewAndGivesItsPosition) {
    test::MovingFixture f;
    game::RespawnTriggerData& zone = game::RespawnTriggerData::CreateRespawnZone();
    EXPECT_EQ(zone.layer, 17);
    EXPECT_EQ(zone.tag, "Respawn");
    EXPECT_FALSE(zone.destroyOnBoostEnd());
    zone.splineName("Lane0");
    zone.layerSplineDist(12);
    engine::Ref<engine::SceneObject> holder = engine::SceneObject::Create("Holder");
    game::ITrackObjectTrackView* view = game::TrackObjectTrackViewFactory::Instance().AddViewForData(*holder, zone);
    // The factory returns the interface. The cast gives null if it added another kind of view, and
    // the assert then stops the test before the pointer is used.
    auto* respawn = dynamic_cast<game::RespawnTriggerTrackView*>(view);
    ASSERT_NE(respawn, nullptr);
    respawn->OnAppliedToTrackV2(*f.piece, f.pool, nullptr, zone, 0, kNoFarLimit, 1);
    // Lane0 supplies x = -3, and the layer distance supplies z = 12 at offset 0 and scale 1.
    EXPECT_NEAR(respawn->GetRespawnPoint().x, -3, 1e-3);
    EXPECT_NEAR(respawn->GetRespawnPoint().z, 12, 1e-2);
}

// A ramp 10 m along Align with a model and a collision template. The constructor does not bind, so
// a test can change a path first.
struct Deformable : test::MovingFixture {
    game::DeformableObjData& data = world.Make<game::DeformableObjData>("Ramp");
    game::DeformableObjTrackView& view = world.Make<game::DeformableObjTrackView>("View");
    Deformable() {
        Template<game::DeformableObjModel>("Ramp.model.template");
        Template<game::TrackObjectCollision>("Ramp.collision.template");
        data.splineName("Align");
        data.layerSplineDist(10);
        data.modelTemplatePath("Ramp.model.template");
        data.collisionTemplatePath("Ramp.collision.template");
        data.SetPoolingRangeMax(10);
    }
};

TEST(DeformableObjTrackView, StretchesModelAndCollisionWithTheLayer) {
    Deformable d;
    d.view.OnAppliedToTrackV2(*d.piece, d.pool, nullptr, d.data, 0, kNoFarLimit, 1.5f);
    EXPECT_EQ(d.view.GetSceneObject().GetName(), "Ramp");
    d.view.UpdateAssetsInRangeV2(0, 150, 20);
    ASSERT_NE(d.view.model(), nullptr);
    ASSERT_NE(d.view.collisionObject(), nullptr);
    // The layer's 1.5 goes into z alone: the ramp grows in length and keeps its width and height.
    EXPECT_EQ(d.view.model()->GetTransform().GetLocalScale(), engine::Vector3(1, 1, 1.5f));
    EXPECT_EQ(d.view.collisionObject()->GetTransform().GetLocalScale(), engine::Vector3(1, 1, 1.5f));
    EXPECT_TRUE(d.view.collisionObject()->IsActiveSelf());
    d.view.UpdateAssetsInRangeV2(500, 150, 20);
    EXPECT_FALSE(d.view.hasModel());
    EXPECT_EQ(d.pool.returned, 2);
}

TEST(DeformableObjTrackView, WithoutACollisionPathOnlyTheModelComesAndGoes) {
    Deformable d;
    d.data.collisionTemplatePath("");
    d.view.OnAppliedToTrackV2(*d.piece, d.pool, nullptr, d.data, 0, kNoFarLimit, 1);
    d.view.UpdateAssetsInRangeV2(0, 150, 20);
    EXPECT_EQ(d.view.collisionObject(), nullptr);
    // Removal comes here without a range update past the ramp, so the view must itself hand back
    // the model it still holds.
    d.view.OnRemovalFromTrackV2();
    EXPECT_EQ(d.pool.taken, 1);
    EXPECT_EQ(d.pool.returned, 1);
}

// Makes its own world and bent piece in place of the shared fixture. The refusal comes at binding,
// before assets are asked for, so no template is registered.
TEST(DeformableObjTrackView, RefusesACurvedSpline) {
    test::TestWorld world;
    test::FakeThemedPool pool;
    test::StraightRef bend;
    bend.outputHeading = 40;
    game::StaticTrack& piece = test::MakeBuiltPiece(test::MakeStraightRef(bend));
    auto& data = world.Make<game::DeformableObjData>("Ramp");
    data.splineName("Align");
    auto& view = world.Make<game::DeformableObjTrackView>("View");
    EXPECT_THROW(view.OnAppliedToTrackV2(piece, pool, nullptr, data, 0, kNoFarLimit, 1), std::logic_error);
}

}  // namespace
