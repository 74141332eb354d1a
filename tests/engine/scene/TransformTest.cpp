/*
 * Checks that world rotations, which a transform keeps once read, do not go stale when the chain
 * of parents changes. WalkedRotation works the expected value out from the local rotations on
 * every call, and ExpectSameRotation compares it with what GetRotation returns. The first test
 * puts one hierarchy through a run of turns and moves; the second covers a single move to a new
 * parent.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/math/Quaternions.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

/// The world rotation from the chain itself, as nothing is kept: what a kept rotation must always equal.
glm::quat WalkedRotation(const Transform& transform) {
    const Transform* parent = transform.GetParent();
    // With the parent on the left, the local turn applies first; normalising at each level keeps
    // rounding from building up along a deep chain.
    return parent ? Quaternions::Normalized(WalkedRotation(*parent) * transform.GetLocalRotation())
                  : transform.GetLocalRotation();
}

void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped. For unit
    // quaternions it is the cosine of half the angle between them, so 1e-6 allows about 0.16
    // degrees.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1, 1e-6f) << "w " << a.w << " x " << a.x << " y " << a.y << " z " << a.z;
}

glm::quat Turn(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

// A world rotation read once is kept; whatever then moves the chain, the next read follows it.
TEST(Transform, AKeptWorldRotationFollowsEveryChangeAboveIt) {
    test::TestWorld world;
    Ref<SceneObject> root = SceneObject::Create("Root");
    Ref<SceneObject> arm = SceneObject::Create("Arm", root);
    Ref<SceneObject> hand = SceneObject::Create("Hand", arm);
    Ref<SceneObject> other = SceneObject::Create("Other");
    root->GetTransform().SetLocalRotation(Turn(30, {0, 1, 0}));
    arm->GetTransform().SetLocalRotation(Turn(45, {1, 0, 0}));
    hand->GetTransform().SetLocalRotation(Turn(60, {0, 0, 1}));
    other->GetTransform().SetLocalRotation(Turn(90, {1, 1, 0}));
    Transform& read = hand->GetTransform();

    // The entries run in order and build on each other: turning the root in the seventh reaches
    // the hand only because the sixth put it there.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"the root turns", [&] { root->GetTransform().SetLocalRotation(Turn(-70, {0, 1, 0})); }},
        {"the middle turns in the world", [&] { arm->GetTransform().SetRotation(Turn(10, {1, 2, 3})); }},
        {"the root's pose is set whole", [&] { root->GetTransform().SetLocalPose({1, 2, 3}, Turn(5, {1, 0, 0})); }},
        {"the child turns itself", [&] { read.Rotate({0, 20, 0}); }},
        {"the middle moves under another parent", [&] { arm->SetParent(other, false); }},
        {"the child moves up, keeping its world pose", [&] { hand->SetParent(root); }},
        {"the child's parent is turned after the move", [&] { root->GetTransform().Rotate({15, 0, 0}, true); }},
        {"the child goes to the root", [&] { hand->SetParent(Ref<SceneObject>(), false); }},
        {"the child goes under a turned object", [&] { hand->SetParent(other, false); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        (void)read.GetRotation();  // kept before the change
        change();
        ExpectSameRotation(read.GetRotation(), WalkedRotation(read));
        // No scale is set in this test, so the matrix's upper 3x3 part is a pure rotation and
        // gives a second value to check against.
        ExpectSameRotation(read.GetRotation(), glm::quat_cast(glm::mat3(read.GetLocalToWorld())));
    }
}

// Keeping the world pose through a move needs the kept rotation of the new parent, read before the move is done.
TEST(Transform, AMoveThatKeepsTheWorldPoseKeepsTheWorldRotation) {
    test::TestWorld world;
    Ref<SceneObject> from = SceneObject::Create("From");
    Ref<SceneObject> to = SceneObject::Create("To");
    Ref<SceneObject> child = SceneObject::Create("Child", from);
    from->GetTransform().SetLocalRotation(Turn(40, {0, 1, 0}));
    to->GetTransform().SetLocalRotation(Turn(-25, {1, 0, 1}));
    child->GetTransform().SetLocalRotation(Turn(75, {0, 0, 1}));
    const glm::quat before = child->GetTransform().GetRotation();

    child->SetParent(to);

    ExpectSameRotation(child->GetTransform().GetRotation(), before);
    // A kept value that was merely left as it was would pass the check above; this one shows that
    // the local rotation was rewritten to suit the new parent.
    ExpectSameRotation(child->GetTransform().GetRotation(), WalkedRotation(child->GetTransform()));
}

}  // namespace
