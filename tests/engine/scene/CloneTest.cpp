/*
 * Checks two things that rest on the descriptions of a component: copying a tree of objects, and
 * calling methods by their name. Clone carries over the described fields and points references to
 * objects of the tree at their copies, while references to objects elsewhere stay as they are.
 * Calls by name go to one component, to one object or down a subtree, at once or after a delay,
 * and Caller counts them in m_Pokes so that each test can add up what arrived.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/platform/AllocationCounter.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// A plain record inside a component, there to show that a copy reaches into nested described
// values.
struct Tuning {
    DESCRIBED_RECORD(Tuning);

public:
    float m_Speed = 1;
    std::vector<int> m_Lanes;
};
DESCRIBE(Tuning, void) {
    FIELD(m_Speed);
    FIELD(m_Lanes);
}

class Linker : public Component {
    DESCRIBED(Linker);

public:
    Ref<SceneObject> m_Inside;
    Ref<SceneObject> m_Outside;
    Ref<Transform> m_Self;
    std::array<Ref<SceneObject>, 2> m_Ends;
    Tuning m_Tuning;
    int m_RunState = 0;  // not described: a copy starts without it
};
// m_RunState is left out on purpose: the test sets it to 99 and expects the copy to hold its
// initial 0.
DESCRIBE(Linker, Component) {
    FIELD(m_Inside);
    FIELD(m_Outside);
    FIELD(m_Self);
    FIELD(m_Ends);
    FIELD(m_Tuning);
}

TEST(Clone, MovesReferencesInsideTheTreeAndKeepsThoseOutside) {
    test::TestWorld world;
    auto outside = SceneObject::Create("Outside");
    auto root = SceneObject::Create("Root");
    auto child = SceneObject::Create("Child", root);
    child->GetTransform().SetLocalPosition({1, 2, 3});
    auto& linker = *root->AddComponent<Linker>();
    linker.m_Inside = child;
    linker.m_Outside = outside;
    linker.m_Self = &root->GetTransform();
    // One end inside the tree and one outside, so a single array needs both treatments, element by
    // element.
    linker.m_Ends = {child, outside};
    linker.m_Tuning.m_Speed = 7;
    linker.m_Tuning.m_Lanes = {1, 2};
    linker.m_RunState = 99;

    Ref<SceneObject> copy = root->Clone();
    ASSERT_TRUE(copy);
    auto* copied = copy->FindComponent<Linker>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->m_Inside.Get(), copy->FindChild("Child"));
    EXPECT_EQ(copied->m_Outside, outside);
    EXPECT_EQ(copied->m_Self.Get(), &copy->GetTransform());
    EXPECT_EQ(copied->m_Ends[0].Get(), copy->FindChild("Child")) << "in a fixed-size list too";
    EXPECT_EQ(copied->m_Ends[1], outside);
    EXPECT_EQ(copied->m_Tuning.m_Speed, 7);
    EXPECT_EQ(copied->m_Tuning.m_Lanes, (std::vector<int>{1, 2}));
    EXPECT_EQ(copied->m_RunState, 0);
    EXPECT_EQ(copy->FindChild("Child")->GetTransform().GetLocalPosition(), glm::vec3(1, 2, 3));
}

TEST(Clone, CopiesInactiveObjectsAsInactiveAndUnderAParentKeepsTheLocalPose) {
    test::TestWorld world;
    auto source = SceneObject::Create("Source");
    auto hidden = SceneObject::Create("Hidden", source);
    hidden->SetActive(false);
    source->GetTransform().SetLocalPosition({5, 0, 0});
    auto holder = SceneObject::Create("Holder");
    holder->GetTransform().SetLocalPosition({0, 10, 0});

    Ref<SceneObject> copy = source->Clone(holder);
    EXPECT_EQ(copy->GetParent(), holder.Get());
    // The local position (5, 0, 0) is kept under a holder at (0, 10, 0), so the world position
    // becomes (5, 10, 0).
    EXPECT_EQ(copy->GetTransform().GetPosition(), glm::vec3(5, 10, 0));
    EXPECT_FALSE(copy->FindChild("Hidden")->IsActiveSelf());
    EXPECT_TRUE(copy->IsActiveInHierarchy());
}

class Caller : public Component {
    DESCRIBED(Caller);

public:
    virtual void Poke() { m_Pokes += 1; }
    void Add(int amount) { m_Pokes += amount; }
    void Named(std::string text) { m_Text = text; }
    int m_Pokes = 0;
    std::string m_Text;
};
DESCRIBE(Caller, Component) {
    METHOD(Poke);
    METHOD(Add);
    METHOD(Named);
}

class LoudCaller : public Caller {
    DESCRIBED(LoudCaller);

public:
    void Poke() override { m_Pokes += 100; }
};
// Describes no method of its own, so the names must be found through Caller's description, while
// Poke still has to run the override.
DESCRIBE(LoudCaller, Caller) {}

TEST(CallByName, DispatchesVirtuallyThroughBaseClassesAndConvertsTheArgument) {
    test::TestWorld world;
    auto& loud = world.Make<LoudCaller>();
    EXPECT_TRUE(loud.Call("Poke"));
    EXPECT_EQ(loud.m_Pokes, 100);
    // The float 2.0 becomes the int that Add takes: 100 from the loud Poke and 2 make 102.
    EXPECT_TRUE(loud.Call("Add", 2.0f));
    EXPECT_EQ(loud.m_Pokes, 102);
    EXPECT_TRUE(loud.GetSceneObject().SendMessage("Named", "hello"));
    EXPECT_EQ(loud.m_Text, "hello");
    EXPECT_FALSE(loud.Call("Missing"));
}

TEST(CallByName, AMessageSentEveryFrameAllocatesNothingOnceWarm) {
    test::TestWorld world;
    auto root = SceneObject::Create("Root");
    auto& top = *root->AddComponent<Caller>();
    // Empty and Middle carry no Caller, so the broadcast also has to pass through objects with
    // nothing to call.
    SceneObject::Create("Empty", root);
    auto& leaf = *SceneObject::Create("Leaf", SceneObject::Create("Middle", root))->AddComponent<Caller>();
    // This first broadcast is the warming up. It is left out of the allocation count but does add
    // one poke to each Caller.
    root->BroadcastMessage("Poke");
    const int64_t before = AllocationCounter::ThisThreadCount();
    for (int frame = 0; frame < 10; ++frame) {
        root->BroadcastMessage("Poke");
        leaf.GetSceneObject().SendMessage("Add", 2);
    }
    EXPECT_EQ(AllocationCounter::ThisThreadCount() - before, 0);
    EXPECT_EQ(top.m_Pokes, 11);
    // One poke from the warm-up, then ten frames of one poke and an Add of 2: 1 + 10 * 3 = 31. The
    // top gets the pokes alone, 1 + 10 = 11.
    EXPECT_EQ(leaf.m_Pokes, 31);
}

TEST(CallByName, BroadcastReachesTheSubtreeAndInvokeWaitsItsTime) {
    test::TestWorld world;
    auto root = SceneObject::Create("Root");
    auto& top = *root->AddComponent<Caller>();
    auto& below = *SceneObject::Create("Below", root)->AddComponent<Caller>();
    root->BroadcastMessage("Poke");
    EXPECT_EQ(top.m_Pokes + below.m_Pokes, 2);

    top.Invoke("Poke", 0.5f);
    EXPECT_TRUE(top.IsInvoking("Poke"));
    world.StepSeconds(0.4f);
    EXPECT_EQ(top.m_Pokes, 1);
    // 0.4 and 0.2 seconds make 0.6, past the delay of 0.5, so the waiting call has run once and is
    // no longer pending.
    world.StepSeconds(0.2f);
    EXPECT_EQ(top.m_Pokes, 2);
    EXPECT_FALSE(top.IsInvoking("Poke"));

    top.Invoke("Poke", 0.5f);
    top.CancelInvoke("Poke");
    world.StepSeconds(1);
    EXPECT_EQ(top.m_Pokes, 2);
}

}  // namespace
