/*
 * Runs PhysicsWorld's queries, touches and bodies in a live scene. Each test places colliders with
 * the fixture's Make, then either asks the world directly or steps it and reads what came of it.
 * Query tests change a collider and cast with no step in between, so the world must take up sizes,
 * poses, layers and activity by itself. Touch tests attach components that append to one list
 * shared by the whole file, and they clear it between phases. Expected distances follow from
 * shapes of known size, so changing a collider's default size shifts many of the numbers.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/AllocationCounter.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Shared by every TouchRecorder, so the order of the entries is also the order in which hooks ran
// across different objects.
std::vector<std::string> g_Touches;

/// Writes each trigger touch its object gets as "object+other" or "object-other".
class TouchRecorder : public Component {
    DESCRIBED(TouchRecorder);

public:
    void OnTriggerEnter(Ref<Collider> other) override { Note('+', other); }
    void OnTriggerExit(Ref<Collider> other) override { Note('-', other); }
    // A solid contact gets its own sign, '*', so a test can tell it from a trigger touch.
    void OnCollisionEnter(const Collision& collision) override { Note('*', collision.collider); }

private:
    void Note(char sign, const Ref<Collider>& other) {
        // A null collider is written as "?" instead of being followed, so a touch whose other side
        // has gone still leaves an entry.
        g_Touches.push_back(GetName() + sign + (other ? other->GetName() : std::string("?")));
    }
};
DESCRIBE(TouchRecorder, Component) {}

/// Destroys its own object at the first touch, then fails.
class TouchAndVanish : public Component {
    DESCRIBED(TouchAndVanish);

public:
    void OnTriggerEnter(Ref<Collider>) override {
        // This component goes away with its object while its own hook is still running. Nothing
        // after this line may use a member, and the throw needs only a literal.
        SceneObject::DestroyImmediate(&GetSceneObject());
        throw std::runtime_error("vanished on touch");
    }
};
DESCRIBE(TouchAndVanish, Component) {}

class Physics : public ::testing::Test {
protected:
    // The list is global and outlives a test; without this, entries of an earlier test in the same
    // process would be compared here.
    void SetUp() override { g_Touches.clear(); }

    // Sets layer and position before the collider is added, so the collider enters the world
    // already in its place. The result is a plain reference: it does not notice when the object is
    // destroyed, so a test that destroys one has to watch it through a Ref.
    template <class T = BoxCollider>
    T& Make(const char* name, const glm::vec3& position, int layer = 0) {
        Ref<SceneObject> object = SceneObject::Create(name);
        object->SetLayer(layer);
        object->GetTransform().SetPosition(position);
        return *object->AddComponent<T>();
    }

    PhysicsWorld& physics() { return PhysicsWorld::Get(); }

    // gtest builds a new fixture for each test, so each one starts with its own world and an empty
    // hit list.
    test::TestWorld world{test::TestWorld::Options{.withSystems = true}};
    std::vector<RaycastHit> hits;
};

// Keeps the order of the hits, which is what most callers compare. Each hit must still hold a live
// collider.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits) names.push_back(hit.collider->GetName());
    return names;
}

TEST_F(Physics, AContactPassedOnByNameReachesTheTriggerHook) {
    BoxCollider& gate = Make<BoxCollider>("Gate", {0, 0, 0});
    gate.GetSceneObject().AddComponent<TouchRecorder>();
    BoxCollider& other = Make<BoxCollider>("Player", {0, 0, 5});
    // The result says whether some component took the message. Gate has a recorder and answers
    // true; Player has none, so the same call on it at the end must answer false.
    EXPECT_TRUE(gate.GetSceneObject().SendMessage("OnTriggerEnter", Ref<Collider>(&other)));
    EXPECT_TRUE(gate.GetSceneObject().BroadcastMessage("OnTriggerExit", Ref<Collider>(&other)));
    EXPECT_EQ(g_Touches, (std::vector<std::string>{"Gate+Player", "Gate-Player"}));
    EXPECT_FALSE(other.GetSceneObject().SendMessage("OnTriggerEnter", Ref<Collider>(&gate))) << "no receiver";
}

TEST_F(Physics, ACollidersNewSizeCountsAtOnceWithoutAMove) {
    BoxCollider& wall = Make<BoxCollider>("Wall", {0, 0, 10});
    // A depth of 12 around z = 10 spans 4 to 16. The ray from 0 meets the face at 4, and the one
    // from 20 looking back meets the face at 16, so both distances are 4. The old box ended at
    // 10.5.
    wall.SetSize({1, 1, 12});
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_NEAR(hit.distance, 4, 1e-3f);
    ASSERT_TRUE(physics().Raycast({0, 0, 20}, {0, 0, -1}, 100, hit)) << "found beyond its old box";
    EXPECT_NEAR(hit.distance, 4, 1e-3f);
}

TEST_F(Physics, CastsMeetTheNearSurfaceOfEachShape) {
    Make<BoxCollider>("Box", {0, 0, 10});
    RaycastHit hit;
    // An unscaled box is 1 wide, so its near face lies at 10 - 0.5 = 9.5, and its normal points
    // back at the caster.
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.collider->GetName(), "Box");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 9.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);

    // The direction has length 2, yet the distance counts world units along it: the sphere's
    // centre stops at 9.5 - 0.5 = 9. Measured in multiples of the direction it would be 4.5.
    ASSERT_TRUE(physics().SphereCast({0, 0, 0}, 0.5f, {0, 0, 2}, 100, hit));
    EXPECT_NEAR(hit.distance, 9.0f, 2e-2f);
    EXPECT_LT(hit.normal.z, -0.99f);

    // The capsule stands upright, so only its radius shortens the way: 9.5 - 0.25 = 9.25.
    ASSERT_TRUE(physics().CapsuleCast({0, -1, 0}, {0, 1, 0}, 0.25f, {0, 0, 1}, 100, hit));
    EXPECT_NEAR(hit.distance, 9.25f, 2e-2f);

    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 9, hit)) << "stops short of the box";
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, -1}, 100, hit));
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 0}, 100, hit)) << "no direction, nothing met";
    // An origin that is not a number must end as a plain miss.
    EXPECT_FALSE(physics().Raycast({0, 0, NAN}, {0, 0, 1}, 100, hit));
}

TEST_F(Physics, AnUnlimitedCastReachesEveryColliderAndKeepsItsDistances) {
    Make<BoxCollider>("Near", {0, 0, 10});
    Make<BoxCollider>("Far", {0, 0, 5000});
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, INFINITY, hit));
    EXPECT_EQ(hit.collider->GetName(), "Near");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-2f);

    // The return value is the number of hits, and the list comes nearest first although the cast
    // has no end.
    EXPECT_EQ(physics().RaycastAll({0, 0, 0}, {0, 0, 1}, INFINITY, hits), 2u);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Near", "Far"}));
    // The far face is at 5000 - 0.5 = 4999.5. The tolerance is wider than for the near box, as a
    // float resolves less at this size.
    EXPECT_NEAR(hits[1].distance, 4999.5f, 0.1f);
    // The box reaches up to y = 0.5 and the sphere down to 0.8 - 0.5 = 0.3, so they meet, while a
    // ray at y = 0.8 would pass above.
    ASSERT_TRUE(physics().SphereCast({0, 0.8f, 0}, 0.5f, {0, 0, 1}, INFINITY, hit)) << "grazes the box beside the ray";
    EXPECT_FALSE(physics().SphereCast({0, 0.8f, 0}, 0.5f, {0, 1, 0}, INFINITY, hit));

    // Of the non-finite lengths only positive infinity means "no limit"; negative infinity and NaN
    // meet nothing.
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, -INFINITY, hit));
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, NAN, hit));
}

TEST_F(Physics, LayerMaskAndTriggerFlagChooseWhatIsMet) {
    BoxCollider& near = Make("Near", {0, 0, 5}, 3);
    near.SetTrigger(true);
    Make("Far", {0, 0, 10}, 8);
    // With no further arguments the query takes both layers and includes triggers. Each of the
    // next two narrows one thing: the mask 1u << 8 leaves out layer 3, and Ignore leaves out the
    // trigger, so both lose Near.
    physics().RaycastAll({0, 0, 0}, {0, 0, 1}, 100, hits);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Near", "Far"}));
    physics().RaycastAll({0, 0, 0}, {0, 0, 1}, 100, hits, 1u << 8);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Far"}));
    physics().RaycastAll({0, 0, 0}, {0, 0, 1}, 100, hits, PhysicsWorld::kAllLayers, QueryTriggers::Ignore);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Far"}));

    // The layer is read when the query runs, and a destroyed collider is gone at once.
    near.GetSceneObject().SetLayer(8);
    SceneObject::DestroyImmediate(&Make("Gone", {0, 0, 7}).GetSceneObject());
    physics().RaycastAll({0, 0, 0}, {0, 0, 1}, 100, hits, 1u << 8);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Near", "Far"}));
}

TEST_F(Physics, CollidersFollowTransformsScaleAndActivity) {
    BoxCollider& box = Make("Box", {0, 0, 10});
    RaycastHit hit;
    Transform& transform = box.GetTransform();

    transform.SetPosition({0, 0, 20});  // no physics step in between
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);

    // A scale of 4 stretches the unit box to a depth of 4, so its near face moves to 20 - 2 = 18.
    transform.SetLocalScale({1, 1, 4});
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_NEAR(hit.distance, 18, 1e-3f);

    // A parent's move and scale carry the collider too, and so does its centre.
    Ref<SceneObject> parent = SceneObject::Create("Parent");
    box.GetSceneObject().SetParent(parent, false);
    // The 31 expected below needs the box's own scale to be back at 1 after this call, which
    // passes none. Under the parent the centre is then 30 + 2 * 1 = 32 and the half depth 2 * 0.5
    // = 1. With the old scale of 4 the face would be at 34.
    transform.SetLocalPose({0, 0, 0}, glm::quat(1, 0, 0, 0));
    box.SetCenter({0, 0, 1});
    parent->GetTransform().SetLocalPose({0, 0, 30}, glm::quat(1, 0, 0, 0), glm::vec3(2));
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_NEAR(hit.distance, 31, 1e-3f);

    box.SetEnabled(false);
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    box.SetEnabled(true);
    parent->SetActive(false);
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    // An inactive parent takes the collider out of the world altogether; it is not just skipped by
    // queries.
    EXPECT_EQ(physics().ColliderCount(), 0u);
    parent->SetActive(true);
    EXPECT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
}

TEST_F(Physics, CollidersSwitchedOffAndOnAgainAllocateNothingOnceWarm) {
    // As a streamed track piece does with its colliders, over and over through a run.
    BoxCollider& near = Make("Near", {0, 0, 10});
    BoxCollider& far = Make("Far", {0, 0, 20});
    RaycastHit hit;
    const auto cycle = [&] {
        near.SetEnabled(false);
        far.SetEnabled(false);
        far.SetEnabled(true);  // joins first this time, in the proxy the near one left
        near.SetEnabled(true);
    };
    // One round beforehand lets storage grow to its lasting size, so that the 20 counted rounds
    // show only what each switch costs. The counter covers this thread alone.
    cycle();
    const int64_t before = AllocationCounter::ThisThreadCount();
    for (int i = 0; i < 20; ++i) cycle();
    EXPECT_EQ(AllocationCounter::ThisThreadCount() - before, 0);

    // Each keeps its own shape and place in the proxy it now holds.
    far.SetSize({1, 1, 3});
    // Had the new size reached the wrong shape, Near would be 3 deep and met at 8.5 instead of
    // 9.5. The pointers are compared as well, so a mixed-up proxy cannot pass.
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.collider.Get(), &near);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    // With Near gone the ray goes on to Far, whose depth of 3 puts its face at 20 - 1.5 = 18.5.
    near.SetEnabled(false);
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.collider.Get(), &far);
    EXPECT_NEAR(hit.distance, 18.5f, 1e-3f);
    EXPECT_EQ(physics().ColliderCount(), 1u);
}

TEST_F(Physics, AllHitsReportEveryColliderTheCastStartsInsideAtDistanceZero) {
    // Bullet's sweeps alone miss most of these; each must come back at exactly 0.
    Make<BoxCollider>("Box", {0, 0, 0});
    Make<SphereCollider>("Sphere", {0.2f, 0, 0.1f});
    CapsuleCollider& capsule = Make<CapsuleCollider>("Capsule", {0, 0.3f, 0});
    capsule.SetDirection(2);
    BoxCollider& big = Make<BoxCollider>("Big", {0, 0, 0});
    big.SetSize({20, 20, 20});
    Make<BoxCollider>("Ahead", {0, 0, 5});

    // Written in the order of making, because hits that tie at distance 0 come back in that order.
    const std::vector<std::string> inside{"Box", "Sphere", "Capsule", "Big"};
    struct Case {
        const char* cast;
        std::function<size_t()> run;
    };
    const Case cases[] = {
        {"ray", [&] { return physics().RaycastAll({0, 0, 0}, {0, 0, 1}, 10, hits); }},
        {"sphere", [&] { return physics().SphereCastAll({0, 0, 0}, 0.2f, {0, 0, 1}, 10, hits); }},
        {"capsule", [&] { return physics().CapsuleCastAll({0, -0.1f, 0}, {0, 0.1f, 0}, 0.2f, {0, 0, 1}, 10, hits); }},
        {"no distance", [&] { return physics().SphereCastAll({0, 0, 0}, 0.2f, {0, 0, 1}, 0, hits); }},
    };
    for (const Case& each : cases) {
        each.run();
        std::vector<std::string> names = Names(hits);
        // Has to stop the test when too few hits come back, since the next line slices the first
        // four names.
        ASSERT_GE(names.size(), inside.size()) << each.cast;
        EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4), inside) << each.cast;
        // Compared exactly, not within a tolerance: a start inside a shape is reported as 0
        // itself, not as a small computed distance.
        for (size_t i = 0; i < inside.size(); ++i) EXPECT_EQ(hits[i].distance, 0.0f) << each.cast;
        // Ahead begins at z = 4.5, out of reach for a cast of length 0. The ray meets it at 4.5
        // and the round shapes at 4.5 - 0.2 = 4.3, so one loose bound of 3 serves all three.
        if (std::string(each.cast) != "no distance") {
            EXPECT_EQ(names.back(), "Ahead") << each.cast;
            EXPECT_GT(hits.back().distance, 3) << each.cast;
        }
    }

    // The first-hit form passes over what it starts inside.
    RaycastHit hit;
    ASSERT_TRUE(physics().SphereCast({0, 0, 0}, 0.2f, {0, 0, 1}, 10, hit));
    EXPECT_EQ(hit.collider->GetName(), "Ahead");
}

TEST_F(Physics, HitsAtEqualDistanceComeInTheOrderTheCollidersWereMade) {
    // Made right to left, so that neither position nor broadphase order could give the answer by chance.
    for (const char* name : {"C", "B", "A"}) {
        const float x = name[0] == 'A' ? -2.0f : name[0] == 'B' ? 0.0f : 2.0f;
        Make<BoxCollider>(name, {x, 0, 10});
    }
    for (int run = 0; run < 3; ++run) {
        // The capsule lies along x from -4 to 4 and meets all three boxes at once, at 9.5 - 0.1 =
        // 9.4. Repeating the cast shows that the order of the tie holds from run to run.
        physics().CapsuleCastAll({-4, 0, 0}, {4, 0, 0}, 0.1f, {0, 0, 1}, 100, hits);
        EXPECT_EQ(Names(hits), (std::vector<std::string>{"C", "B", "A"}));
    }
}

TEST_F(Physics, OverlapQueriesListTouchedCollidersInOrderOfMaking) {
    Make<SphereCollider>("Sphere", {1, 0, 0});
    Make<BoxCollider>("Box", {-1, 0, 0});
    Make<BoxCollider>("Away", {10, 0, 0});
    std::vector<Collider*> found;
    // Sphere comes as near as x = 0.5 and Box as x = -0.5, both within 0.75 of the origin; Away
    // begins at 9.5.
    physics().OverlapSphere({0, 0, 0}, 0.75f, found);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->GetName(), "Sphere");
    EXPECT_EQ(found[1]->GetName(), "Box");
    // Tall and deep but thin along x, this box fits in the gap from -0.5 to 0.5 and touches
    // neither neighbour.
    EXPECT_EQ(physics().OverlapBox({0, 0, 0}, {0.3f, 5, 5}, glm::quat(1, 0, 0, 0), found), 0u);
    EXPECT_EQ(physics().OverlapCapsule({9, 0, 0}, {11, 0, 0}, 0.1f, found), 1u);
    EXPECT_EQ(physics().OverlapSphere({0, 0, 0}, 5, found, 0), 0u) << "no layers";
}

TEST_F(Physics, TriggersTouchOnlyWhenOneSideHasABody) {
    BoxCollider& gate = Make("Gate", {0, 0, 5});
    gate.SetTrigger(true);
    gate.GetSceneObject().AddComponent<TouchRecorder>();
    SphereCollider& runner = Make<SphereCollider>("Runner", {0, 0, 0});
    runner.GetSceneObject().AddComponent<TouchRecorder>();

    // Two plain colliders pass through each other unnoticed.
    for (float z = 0; z <= 10; z += 0.5f) {
        runner.GetTransform().SetPosition({0, 0, z});
        world.Step();
    }
    EXPECT_TRUE(g_Touches.empty());

    Ref<Rigidbody> body = runner.GetSceneObject().AddComponent<Rigidbody>();
    body->SetKinematic(true);
    for (float z = 0; z <= 10; z += 0.5f) {
        // Moves of 0.5 are shorter than the stretch in which the two overlap, from z = 4 to 6, so
        // the runner cannot skip the gate. The first move is different: it takes the body from 10
        // back to 0 in one go, and the single enter and exit expected below mean that this jump
        // leaves no touch.
        body->MovePosition({0, 0, z});
        world.Step(2);
    }
    EXPECT_EQ(g_Touches, (std::vector<std::string>{"Gate+Runner", "Runner+Gate", "Gate-Runner", "Runner-Gate"}));

    // Layers that do not touch keep the body out.
    g_Touches.clear();
    runner.GetSceneObject().SetLayer(4);
    physics().SetLayerCollision(4, 0, false);
    // Set as (4, 0) and read as (0, 4): the rule belongs to the pair, whichever layer is named
    // first.
    EXPECT_FALSE(physics().GetLayerCollision(0, 4));
    // Puts the runner at the gate's centre, where it touched before, so only the layer rule can
    // keep the list empty.
    body->MovePosition({0, 0, 5});
    world.Step(2);
    EXPECT_TRUE(g_Touches.empty());
}

TEST_F(Physics, ABodyMeetingASolidColliderHearsOnlyTheBeginning) {
    BoxCollider& wall = Make("Wall", {0, 0, 5});
    wall.GetSceneObject().AddComponent<TouchRecorder>();
    SphereCollider& runner = Make<SphereCollider>("Runner", {0, 0, 0});
    runner.GetSceneObject().AddComponent<TouchRecorder>();
    Ref<Rigidbody> body = runner.GetSceneObject().AddComponent<Rigidbody>();
    // A kinematic body is not held up by the wall and goes through to z = 10, so it also leaves
    // the wall, and that must add no entry.
    body->SetKinematic(true);
    for (float z = 0; z <= 10; z += 0.5f) {
        body->MovePosition({0, 0, z});
        world.Step(2);
    }
    // Both sides hear the collision once, with the other side; a solid contact has no trigger hooks and no end.
    EXPECT_EQ(g_Touches, (std::vector<std::string>{"Wall*Runner", "Runner*Wall"}));
}

TEST_F(Physics, AColliderLeavingTheWorldEndsItsTouches) {
    BoxCollider& gate = Make("Gate", {0, 0, 0});
    gate.SetTrigger(true);
    gate.GetSceneObject().AddComponent<TouchRecorder>();
    SphereCollider& runner = Make<SphereCollider>("Runner", {0, 0, 0});
    runner.GetSceneObject().AddComponent<TouchRecorder>();
    // The runner never moves and rests inside the gate, so from here on only the gate's activity
    // starts and ends touches.
    runner.GetSceneObject().AddComponent<Rigidbody>()->SetKinematic(true);
    world.Step(2);
    ASSERT_EQ(g_Touches.size(), 2u);

    g_Touches.clear();
    gate.GetSceneObject().SetActive(false);  // the inactive side hears nothing
    world.Step(2);
    EXPECT_EQ(g_Touches, (std::vector<std::string>{"Runner-Gate"}));

    g_Touches.clear();
    gate.GetSceneObject().SetActive(true);
    world.Step(2);
    EXPECT_EQ(g_Touches.size(), 2u) << "touches again once back";
}

TEST_F(Physics, ATriggerHandlerThatDestroysItsObjectAndThenThrowsIsReportedSafely) {
    BoxCollider& gate = Make("Gate", {0, 0, 0});
    gate.SetTrigger(true);
    gate.GetSceneObject().AddComponent<TouchAndVanish>();
    // Taken before the step because the reference `gate` must not be used once the handler has
    // run. The Ref turns false when its object is destroyed.
    Ref<SceneObject> gateObject(&gate.GetSceneObject());
    SphereCollider& runner = Make<SphereCollider>("Runner", {0, 0, 0});
    runner.GetSceneObject().AddComponent<TouchRecorder>();
    runner.GetSceneObject().AddComponent<Rigidbody>()->SetKinematic(true);
    world.Step(2);
    EXPECT_FALSE(gateObject);
    // The exception is counted by the world and does not leave Step. The report still names
    // component and hook, although both are gone by the time it is written.
    EXPECT_EQ(world->ExceptionCount(), 1);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Exception, "TouchAndVanish.OnTriggerEnter (destroyed by it)"));
}

TEST_F(Physics, BodiesFlyBallisticallyAndStopWhenKinematic) {
    Ref<SceneObject> ball = SceneObject::Create("Ball");
    Ref<Rigidbody> body = ball->AddComponent<Rigidbody>();
    body->SetVelocity({1, 0, 0});
    world.StepSeconds(1.0f);
    const glm::vec3 flown = ball->GetTransform().GetPosition();
    EXPECT_NEAR(flown.x, 1, 0.05f);
    // Falling for 1 s covers 0.5 * 9.81 = 4.905. Steps of 0.02 s that update velocity before
    // position give about 5.0, which the tolerance of 0.3 allows.
    EXPECT_NEAR(flown.y, -0.5f * 9.81f, 0.3f);

    body->SetKinematic(true);
    world.StepSeconds(0.5f);
    // Compared exactly: the body was moving sideways and falling when it was switched, and none of
    // that may carry it on.
    EXPECT_EQ(ball->GetTransform().GetPosition(), flown);

    body->SetKinematic(false);
    body->SetUseGravity(false);
    body->SetMass(2);
    body->AddForce({0, 0, 100});  // one step of 0.02 s: 100 N / 2 kg gives 1 m/s
    world.Step(2);
    EXPECT_NEAR(body->GetVelocity().z, 1, 1e-4f);
}

TEST_F(Physics, TheBody2DIsPushedFallsAndStops) {
    Ref<SceneObject> token = SceneObject::Create("Token");
    Ref<Rigidbody2D> body = token->AddComponent<Rigidbody2D>();
    body->SetGravityScale(0);
    // One step of 0.02 s at mass 1 gives 50 * 0.02 = 1 and 100 * 0.02 = 2. With gravity scaled to
    // 0 the speed then stays the same, so a second carries the token about 1 along x.
    body->AddForce({50, 100});  // for one step
    // The spin must not bend the path or move the token out of its plane, hence the check on z
    // below.
    body->SetAngularVelocity(90);
    world.StepSeconds(1.0f);
    EXPECT_NEAR(body->GetVelocity().x, 1, 1e-4f);
    EXPECT_NEAR(body->GetVelocity().y, 2, 1e-4f);
    const glm::vec3 where = token->GetTransform().GetPosition();
    EXPECT_NEAR(where.x, 1, 0.05f);
    EXPECT_NEAR(where.z, 0, 1e-6f);

    body->SetBodyType(Rigidbody2D::BodyType::Kinematic);
    world.StepSeconds(0.5f);
    EXPECT_EQ(token->GetTransform().GetPosition(), where);
    // Turning kinematic clears the velocity too, so the old speed is not reported while the body
    // stands still.
    EXPECT_EQ(body->GetVelocity(), glm::vec2(0));
}

}  // namespace
