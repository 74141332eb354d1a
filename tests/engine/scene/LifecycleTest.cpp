/*
 * Checks when the hooks of a component run and in what order: on creation, on enabling, in each
 * frame and on destruction. Recorder components append their hooks to the global g_Calls, which
 * the fixture empties before each test, and the tests compare that list with the order they
 * expect. Later tests use components that destroy themselves, throw, or add others at awkward
 * moments, and look at the world's exception count, its log and whether Refs have become empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.h"

using namespace engine;

namespace {

// Shared by the recorders of a test, so that the order between different objects can be read from
// one list.
std::vector<std::string> g_Calls;

/// Writes every hook it gets into g_Calls, as "name.Hook".
class Recorder : public Component {
    DESCRIBED(Recorder);

public:
    void OnCreated() override { Note("Created"); }
    void OnEnabled() override { Note("Enabled"); }
    void OnStarted() override { Note("Started"); }
    void OnFrame() override {
        // Noted before the throw and the destruction, so a frame that fails still counts as one
        // that ran.
        Note("Frame");
        if (m_ThrowInFrame) throw std::runtime_error("broken on purpose");
        if (m_DestroySelfInFrame) SceneObject::Destroy(&GetSceneObject());
    }
    void OnFrameEnd() override { Note("FrameEnd"); }
    void OnDisabled() override { Note("Disabled"); }
    void OnDestroyed() override { Note("Destroyed"); }

    bool m_ThrowInFrame = false;
    bool m_DestroySelfInFrame = false;

private:
    void Note(const char* hook) { g_Calls.push_back(GetName() + "." + hook); }
};
DESCRIBE(Recorder, Component) {}

/// Runs its frame hook before everyone else's.
class Early : public Recorder {
    DESCRIBED(Early);
};
DESCRIBE(Early, Recorder) {
    // The lower number goes first. It covers the Frame hook alone, so FrameEnd keeps to the order
    // in which the objects were made.
    ORDER(Frame, -10);
}

std::vector<std::string> Only(const std::string& hook) {
    std::vector<std::string> out;
    for (const std::string& call : g_Calls) {
        // The dot and the match at the end keep the hooks apart: "Frame" finds "A.Frame" but not
        // "A.FrameEnd".
        if (call.ends_with("." + hook)) out.push_back(call);
    }
    return out;
}

class Lifecycle : public ::testing::Test {
protected:
    // The world is a member and is built before SetUp runs, so the list starts empty with the
    // world already standing.
    void SetUp() override { g_Calls.clear(); }
    test::TestWorld world;
};

TEST_F(Lifecycle, CreatedAndEnabledRunAtOnceAndStartWaitsForTheFrame) {
    auto parent = SceneObject::Create("A");
    parent->SetActive(false);
    parent->AddComponent<Recorder>();
    auto child = SceneObject::Create("B", parent);
    child->AddComponent<Recorder>();
    EXPECT_TRUE(g_Calls.empty()) << "nothing runs under an inactive parent";

    // The whole subtree is created before any of it is enabled, so an OnEnabled hook may rely on
    // its neighbours having had OnCreated.
    parent->SetActive(true);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"A.Created", "B.Created", "A.Enabled", "B.Enabled"}));

    g_Calls.clear();
    world.Step();
    EXPECT_EQ(g_Calls,
              (std::vector<std::string>{"A.Started", "B.Started", "A.Frame", "B.Frame", "A.FrameEnd", "B.FrameEnd"}));
}

TEST_F(Lifecycle, TypeOrderComesBeforeSceneOrder) {
    world.Make<Recorder>("First");
    world.Make<Early>("Second");
    world.Step();
    EXPECT_EQ(Only("Frame"), (std::vector<std::string>{"Second.Frame", "First.Frame"}));
    EXPECT_EQ(Only("FrameEnd"), (std::vector<std::string>{"First.FrameEnd", "Second.FrameEnd"}));
}

TEST_F(Lifecycle, DisablingTheParentDisablesTheSubtreeAndAComponentFlagIsItsOwn) {
    auto parent = SceneObject::Create("A");
    auto& a = *parent->AddComponent<Recorder>();
    auto child = SceneObject::Create("B", parent);
    child->AddComponent<Recorder>();
    world.Step();
    g_Calls.clear();

    parent->SetActive(false);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"A.Disabled", "B.Disabled"}));
    // The child's own switch stays on while its parent is off, which is why it comes back by
    // itself when the parent does.
    EXPECT_TRUE(child->IsActiveSelf());
    EXPECT_FALSE(child->IsActiveInHierarchy());

    g_Calls.clear();
    // Switched off while the parent is inactive, so no second Disabled is noted, and waking the
    // parent then enables B alone.
    a.SetEnabled(false);
    parent->SetActive(true);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"B.Enabled"}));
    world.Step();
    EXPECT_EQ(Only("Frame"), (std::vector<std::string>{"B.Frame"}));
}

TEST_F(Lifecycle, AnObjectThatDestroysItselfInAHookGoesAtTheEndOfTheFrame) {
    auto& doomed = world.Make<Recorder>("Doomed");
    world.Make<Recorder>("Other");
    doomed.m_DestroySelfInFrame = true;
    // Taken before the step, because afterwards the plain reference must not be used, while a Ref
    // can still be asked whether its object lives.
    Ref<SceneObject> object(&doomed.GetSceneObject());
    Ref<Recorder> component(&doomed);

    world.Step();
    EXPECT_FALSE(object) << "destroyed by the end of the frame";
    EXPECT_FALSE(component);
    EXPECT_EQ(Only("FrameEnd"), (std::vector<std::string>{"Doomed.FrameEnd", "Other.FrameEnd"}))
        << "the rest of the frame still ran";
    EXPECT_EQ(Only("Destroyed"), (std::vector<std::string>{"Doomed.Destroyed"}));
    // Going through an empty Ref throws rather than reaching the dead component.
    EXPECT_THROW(component->OnFrame(), DeadRefError);
}

TEST_F(Lifecycle, AnExceptionEndsOneHookAndTheFrameGoesOn) {
    auto& broken = world.Make<Recorder>("Broken");
    world.Make<Recorder>("Fine");
    broken.m_ThrowInFrame = true;
    world.Step(2);
    // Two recorders over two frames give 4 calls of each hook. The broken one throws once a frame,
    // which gives 2 exceptions, and is still called in the second frame.
    EXPECT_EQ(Only("Frame").size(), 4u);
    EXPECT_EQ(Only("FrameEnd").size(), 4u);
    EXPECT_EQ(world->ExceptionCount(), 2);
}

TEST_F(Lifecycle, DestroyingAParentDestroysChildrenFirstAndLeavesNothing) {
    const size_t before = world->LiveReferents();
    auto parent = SceneObject::Create("A");
    parent->AddComponent<Recorder>();
    auto child = SceneObject::Create("B", parent);
    child->AddComponent<Recorder>();
    g_Calls.clear();
    SceneObject::DestroyImmediate(parent);
    EXPECT_EQ(Only("Destroyed"), (std::vector<std::string>{"B.Destroyed", "A.Destroyed"}));
    // Back to the count taken before the two objects were made, so neither they nor their
    // components are left behind.
    EXPECT_EQ(world->LiveReferents(), before);
}

TEST_F(Lifecycle, ARefFromAnEndedWorldFindsNothingInTheNext) {
    Ref<SceneObject> stale;
    {
        test::TestWorld first;
        stale = SceneObject::Create("Old");
    }
    test::TestWorld second;
    // New objects might take up the place the old one had, and the stale Ref must not mistake one
    // of them for its own.
    for (int i = 0; i < 4; ++i) SceneObject::Create("New");
    EXPECT_FALSE(stale);
}

/// Destroys its own object at once, then fails: the guard must still report it without touching it.
class SelfDestroyer : public Component {
    DESCRIBED(SelfDestroyer);

public:
    void OnFrame() override {
        SceneObject::DestroyImmediate(&GetSceneObject());
        // From here on this component is gone, so the throw uses none of its members.
        throw std::runtime_error("failed after destroying itself");
    }
    Task DestroyThenFail() {
        // Gives up control once, so the destruction happens when the world resumes the task and
        // not inside StartTask.
        co_yield NextFrame;
        SceneObject::DestroyImmediate(&GetSceneObject());
        throw std::runtime_error("task failed after destroying its owner");
    }
};
DESCRIBE(SelfDestroyer, Component) {}

/// Destroys itself while it is being created.
class ShortLived : public Component {
    DESCRIBED(ShortLived);

public:
    void OnCreated() override { Component::DestroyImmediate(this); }
};
DESCRIBE(ShortLived, Component) {}

TEST_F(Lifecycle, ACallbackThatDestroysItsOwnObjectAndThenThrowsIsReportedSafely) {
    world.Make<SelfDestroyer>("Hook");
    auto& tasker = *SceneObject::Create("Task")->AddComponent<SelfDestroyer>();
    // Kept inactive so that its frame hook does not run as well, which would make the exception
    // count 2.
    tasker.GetSceneObject().SetActive(false);
    world.Step();  // the hook: destroyed and reported
    EXPECT_EQ(world->ExceptionCount(), 1);
    // The log still names the type and the hook although the component no longer exists when the
    // exception is reported.
    EXPECT_TRUE(world.Log().Contains(LogLevel::Exception, "SelfDestroyer.OnFrame (destroyed by it)"));

    auto& other = *SceneObject::Create("Task2")->AddComponent<Recorder>();
    auto& destroyer = *other.GetSceneObject().AddComponent<SelfDestroyer>();
    (void)destroyer;
    SceneObject::DestroyImmediate(&other.GetSceneObject());
}

TEST_F(Lifecycle, ATaskThatDestroysItsOwnerAndThenThrowsIsReportedSafely) {
    auto object = SceneObject::Create("Owner");
    // Inactive while the component is added, so it can be switched off before it was ever enabled.
    object->SetActive(false);
    auto& owner = *object->AddComponent<SelfDestroyer>();
    owner.SetEnabled(false);  // no frame hook: only the task runs
    object->SetActive(true);
    owner.StartTask(owner.DestroyThenFail());
    world.Step();
    EXPECT_FALSE(object);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Exception, "of a destroyed component"));
}

TEST_F(Lifecycle, AComponentThatDestroysItselfWhileCreatedComesBackEmpty) {
    auto object = SceneObject::Create("Host");
    // The object is active, so OnCreated runs inside AddComponent and the component is already
    // gone when its Ref comes back.
    EXPECT_FALSE(object->AddComponent<ShortLived>());
    EXPECT_EQ(object->GetComponents().size(), 1u) << "only the transform is left";
}

int g_LateDestroyed = 0;

/// Counts its own end.
class LateComer : public Component {
    DESCRIBED(LateComer);

public:
    void OnDestroyed() override { ++g_LateDestroyed; }
};
DESCRIBE(LateComer, Component) {}

/// Adds components to its object as it goes, enough to move the object's list of them.
class GrowsWhenDestroyed : public Component {
    DESCRIBED(GrowsWhenDestroyed);

public:
    // Runs while the object is taking its components down, so the list being walked grows under
    // the walk.
    void OnDestroyed() override {
        for (int i = 0; i < kAdded; ++i) GetSceneObject().AddComponent<LateComer>();
    }
    static constexpr int kAdded = 16;
};
DESCRIBE(GrowsWhenDestroyed, Component) {}

TEST_F(Lifecycle, ComponentsAddedWhileAnObjectIsDestroyedGoWithIt) {
    // The counter is global and keeps its value between tests, so it is set back here.
    g_LateDestroyed = 0;
    auto object = SceneObject::Create("Growing");
    object->AddComponent<GrowsWhenDestroyed>();
    SceneObject::DestroyImmediate(object.Get());
    EXPECT_FALSE(object);
    EXPECT_EQ(g_LateDestroyed, 0) << "added to an object already inactive, they were never created";
}

}  // namespace
