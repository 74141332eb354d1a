/*
 * Exercises the debugging components one by one, each in a small world of its own: the ring of
 * capsule queries, the camera filter switch, the timed spawner, the component that keeps its
 * object on, and the screen capture. Components that read their settings on starting are added to
 * an inactive object, set up, and only then activated. Ref handles show whether an object still
 * lives, since they test false once it is destroyed. Where destruction is deferred, the tests step
 * the world before looking.
 */
#include <gtest/gtest.h>

#include "core/CoreTest.h"
#include "core/debug/DebugCameraFXManager.h"
#include "core/debug/DisableError.h"
#include "core/debug/InstantiateTester.h"
#include "core/debug/PhysicsDebugger.h"
#include "core/debug/ScreenCapture.h"
#include "core/debug/WispcatHelper.h"
#include "core/wispcat/Wispcat.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"
#include "run/player/CapsuleCastQuery.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using game::CapsuleCastQuery;

class DebugToolsTest : public test::CoreTest {
protected:
    // Searches only the direct children and returns null if none has the name, so callers check
    // the result before use.
    static SceneObject* Holder(const game::PhysicsDebugger& debugger, std::string_view name) {
        for (SceneObject* child : debugger.GetSceneObject().GetChildren()) {
            if (child->GetName() == name) return child;
        }
        return nullptr;
    }
    // A null query counts as not under the holder, so an empty slot fails the check instead of
    // crashing the test.
    static bool Under(const CapsuleCastQuery* query, const SceneObject* holder) {
        return query && query->GetSceneObject().GetParent() == holder;
    }
};

TEST_F(DebugToolsTest, TheQueryRingKeepsTheLatestAndCountsFromTheOldest) {
    auto& debugger = world.Make<game::PhysicsDebugger>("Physics");
    SceneObject* active = Holder(debugger, "Active Queries");
    SceneObject* inactive = Holder(debugger, "Inactive Queries");
    ASSERT_TRUE(active && inactive);
    EXPECT_FALSE(inactive->IsActiveSelf());
    ASSERT_EQ(debugger.queries.size(), 4u);
    for (const auto& query : debugger.queries) EXPECT_TRUE(Under(query.Get(), inactive));

    std::vector<CapsuleCastQuery*> handed;
    // Six requests go to a ring of four, so the last two reuse the oldest slots and the count
    // stops at 4.
    for (int i = 0; i < 6; ++i) handed.push_back(debugger.GetNextQuery());
    EXPECT_EQ(debugger.queryCount, 4);
    // The four latest are the third to the sixth handed out.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(debugger.GetQuery(i), handed[static_cast<size_t>(i + 2)]) << i;
    // Index 0 is the oldest, so -1 lands on index 3, the sixth query handed out.
    EXPECT_EQ(debugger.GetQuery(-1), handed[5]) << "a negative index wraps into the ring";
    EXPECT_TRUE(Under(handed[5], active));
    // The name carries the frame in which the query was handed out. The world has not been stepped
    // since, so the current frame count still matches.
    EXPECT_EQ(handed[5]->GetSceneObject().GetName(), fmt::format("Query {}", engine::Time::FrameCount()));

    debugger.ClearQueries();
    EXPECT_EQ(debugger.queryCount, 0);
    // Clearing keeps the four query objects and only moves them back under the inactive holder,
    // ready for reuse.
    for (const auto& query : debugger.queries) EXPECT_TRUE(Under(query.Get(), inactive));
}

TEST_F(DebugToolsTest, ResizingTheRingKeepsTheFirstQueriesAndARingOfNoneHandsOutNothing) {
    auto& debugger = world.Make<game::PhysicsDebugger>("Physics");
    const Ref<CapsuleCastQuery> first = debugger.queries[0];
    const Ref<CapsuleCastQuery> last = debugger.queries[3];
    debugger.GetNextQuery();
    // Shrinking from four to two keeps slots 0 and 1 and also resets the count, although one query
    // had been handed out. The surplus is checked after a step, when its destruction has taken
    // effect.
    debugger.SetMaxQueries(2);
    world.Step();
    EXPECT_EQ(debugger.queries.size(), 2u);
    EXPECT_EQ(debugger.queries[0], first);
    EXPECT_FALSE(last) << "the surplus query is destroyed";
    EXPECT_EQ(debugger.queryCount, 0);

    debugger.SetMaxQueries(0);
    // A ring of size 0 has no slot to wrap an index into, so both calls must return null.
    EXPECT_EQ(debugger.GetNextQuery(), nullptr);
    EXPECT_EQ(debugger.GetQuery(0), nullptr);

    debugger.TestCast();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "TEST not defined in code"));
}

/// The filters need the render system, which knows the main camera.
class CameraFXTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so the world already exists. The tag is what
    // marks this camera as the main one, and it must be set before Start activates the manager.
    CameraFXTest() {
        camera = &world.Make<engine::Camera>("Main Camera");
        camera->GetSceneObject().SetTag("MainCamera");
    }

    // Gives one flag per name in AllFilters, in that order. A name without a component reads as
    // false, just like a disabled filter, so tests that care about the difference count the
    // components as well.
    std::vector<bool> Enabled() const {
        std::vector<bool> states;
        for (std::string_view name : manager->AllFilters) {
            bool enabled = false;
            for (const auto& component : camera->GetSceneObject().GetComponents()) {
                if (component->GetType().Name() == name) enabled = component->IsEnabled();
            }
            states.push_back(enabled);
        }
        return states;
    }

    // The list has to be in place before the manager starts, hence the inactive object. The names
    // are views, so their text must outlive the manager; the tests pass literals.
    void Start(std::vector<std::string_view> filters) {
        Ref<SceneObject> object = SceneObject::Create("FX");
        object->SetActive(false);
        manager = object->AddComponent<game::DebugCameraFXManager>().Get();
        manager->AllFilters = std::move(filters);
        object->SetActive(true);
        world.Step();
    }

    test::TestWorld world{test::TestWorld::WithSystems()};
    engine::Camera* camera = nullptr;
    game::DebugCameraFXManager* manager = nullptr;
};

TEST_F(CameraFXTest, StepsThroughTheFiltersWithExactlyOneOn) {
    Start({"SepiaFilter", "GreyscaleFilter", "OilPaintFilter"});
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, false}));
    // Four steps over three filters: the fourth wraps round to the first.
    const std::vector<std::vector<bool>> forward = {
        {true, false, false}, {false, true, false}, {false, false, true}, {true, false, false}};
    for (const auto& expected : forward) {
        manager->NextFilter();
        EXPECT_EQ(Enabled(), expected);
    }
    manager->ClearFilter();
    EXPECT_EQ(manager->_currentFilter, -1);
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, false}));
    // From -1, plain subtraction would give -2; the expected result is index 2, the last filter.
    manager->PrevFilter();
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, true})) << "previous from none is the last";
    manager->PrevFilter();
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, true, false}));
}

TEST_F(CameraFXTest, AnUnknownFilterAddsNothingAndTheSwitchRelabelsItself) {
    // The console is made and running before the manager, so the manager finds it when it starts.
    // It too is set up while inactive, so that its state is On from the beginning.
    Ref<SceneObject> consoleObject = SceneObject::Create("Console");
    consoleObject->SetActive(false);
    game::Wispcat& console = *consoleObject->AddComponent<game::Wispcat>();
    console.m_State = game::Wispcat::eBehaviors::On;
    consoleObject->SetActive(true);

    Start({"SepiaFilter", "NoSuchFilter"});
    EXPECT_EQ(camera->GetSceneObject().GetComponents().size(), 3u) << "transform, camera and one filter";
    manager->NextFilter();
    manager->NextFilter();  // the missing one: nothing to enable, nothing breaks
    // The second call moved to index 1, which has no component, yet it still switched the filter
    // at index 0 off.
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, false}));

    const auto& slot = (*console.m_CustomFunctions)[game::WispcatHelper::FuncId_CameraFXDebug];
    EXPECT_EQ(slot.m_DisplayName, "Camera Filter Test: OFF");
    slot.m_Callback();
    EXPECT_TRUE(manager->m_IsActive);
    // Looked up again instead of read through slot, so the check doesn't depend on that reference
    // surviving the relabelling done by the callback.
    EXPECT_EQ((*console.m_CustomFunctions)[game::WispcatHelper::FuncId_CameraFXDebug].m_DisplayName,
              "Camera Filter Test: ON");
}

TEST_F(CameraFXTest, WithoutAMainCameraItDoesNothing) {
    // Undoes the tag from the constructor before the manager starts. No filter is added, leaving
    // just transform and camera, but the index still advances from -1 to 0.
    camera->GetSceneObject().SetTag("Untagged");
    Start({"SepiaFilter"});
    EXPECT_EQ(camera->GetSceneObject().GetComponents().size(), 2u);
    manager->NextFilter();
    EXPECT_EQ(manager->_currentFilter, 0);
}

class InstantiateTesterTest : public test::CoreTest {
protected:
    // Sets up four inactive templates, T0 to T3, before the tester is activated. Its instances
    // copy the inactive state, which the first test asserts on every frame.
    InstantiateTesterTest() {
        Ref<SceneObject> object = SceneObject::Create("Tester");
        object->SetActive(false);
        tester = object->AddComponent<game::InstantiateTester>().Get();
        for (int i = 0; i < 4; ++i) {
            Ref<SceneObject> source = SceneObject::Create(fmt::format("T{}", i));
            source->SetActive(false);
            tester->objects.push_back(source);
        }
        object->SetActive(true);
        world.Step();
    }

    bool SpawnedInLog(int perFrame) const {
        return log.Contains(engine::LogLevel::Log, fmt::format("Instantiate Tester spawned this frame: {}", perFrame));
    }

    game::InstantiateTester* tester = nullptr;
};

TEST_F(InstantiateTesterTest, SpawnsTheTemplatesInTurnAndKeepsThreeSecondsOfThem) {
    std::vector<std::string> order;
    size_t most = 0;
    // Five seconds at 60 frames a second, longer than the three seconds of instances kept, so the
    // list reaches its full length and the oldest are dropped.
    for (int frame = 0; frame < 60 * 5; ++frame) {
        const int32_t before = tester->lastSpawnedIndex;
        world.Step();
        // A changed index marks a spawn. This works because four templates take turns, so two
        // spawns in a row never share an index; with a single template the index would stay the
        // same.
        if (tester->lastSpawnedIndex != before) order.push_back(tester->generated.back()->GetName());
        most = std::max(most, tester->generated.size());
        for (const auto& instance : tester->generated) ASSERT_FALSE(instance->IsActiveSelf());
    }
    ASSERT_GE(order.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 5),
              (std::vector<std::string>{"T0", "T1", "T2", "T3", "T0"}));
    EXPECT_EQ(most, 29u);
    EXPECT_EQ(tester->generated.front()->GetParent(), &tester->GetSceneObject());
}

TEST_F(InstantiateTesterTest, AStallIsCaughtUpAtMost501AFrame) {
    // At ten a second, 100 seconds owe about 1000 spawns. The first step makes 501, about 50
    // seconds' worth, and so remains some 50 seconds behind; the second step covers the rest.
    world.Clock().Advance(100);
    world.Step();
    EXPECT_TRUE(SpawnedInLog(501));
    // The limit on kept instances holds even within a frame that spawns hundreds.
    EXPECT_LE(tester->generated.size(), 29u);
    EXPECT_GT(engine::Time::RealtimeSinceStartup() - tester->lastSpawnTime, 40.0f) << "still behind";
    world.Step();
    EXPECT_LT(engine::Time::RealtimeSinceStartup() - tester->lastSpawnTime, 0.11f) << "caught up";

    const Ref<SceneObject> instance = tester->generated.back();
    // The list is emptied at once, but the instances themselves are gone only after the next step,
    // so one is held by a Ref to observe it.
    tester->DestroyGenerated();
    EXPECT_TRUE(tester->generated.empty());
    world.Step();
    EXPECT_FALSE(instance);
}

TEST_F(InstantiateTesterTest, NoRateOrNoTemplatesSpawnsNothing) {
    tester->spawnRate = 0;
    world.Step(30);
    EXPECT_TRUE(tester->generated.empty());
    // The rate is restored so that the second half depends on the empty template list alone. An
    // empty list must not be indexed when a spawn falls due.
    tester->spawnRate = 10;
    tester->objects.clear();
    world.Step(30);
    EXPECT_TRUE(tester->generated.empty());
}

/// Counts its frames, to show that it stays switched on.
class FrameCounter final : public engine::Component {
    DESCRIBED(FrameCounter);

public:
    void OnFrame() override { ++frames; }
    int frames = 0;
};
DESCRIBE(FrameCounter, engine::Component) {}

TEST_F(DebugToolsTest, DisableErrorKeepsItsObjectOnExceptWhenItGoes) {
    Ref<SceneObject> parent = SceneObject::Create("Parent");
    Ref<SceneObject> object = SceneObject::Create("Kept", parent);
    object->AddComponent<game::DisableError>();
    // Added after DisableError, so the counter shows that components later in the list keep
    // running too.
    FrameCounter& counter = *object->AddComponent<FrameCounter>();
    world.Step();

    // The object is back on by the time this call returns; no step is needed before the checks.
    object->SetActive(false);
    EXPECT_TRUE(object->IsActiveInHierarchy());
    EXPECT_TRUE(counter.IsActiveAndEnabled());
    const int frames = counter.frames;
    world.Step();
    EXPECT_EQ(counter.frames, frames + 1) << "the components after it stay switched on";

    // Destruction must win over staying on: the object goes with its parent, immediately and
    // without a step.
    SceneObject::DestroyImmediate(parent);
    EXPECT_FALSE(object);
    EXPECT_FALSE(parent);
}

TEST(ScreenCaptureTest, ACaptureDrawsIntoATextureAndPutsTheCameraBack) {
    test::TestWorld::Options options;
    options.withSystems = true;
    test::TestWorld drawn(options);
    Ref<SceneObject> cameraObject = SceneObject::Create("Capture Camera");
    engine::Camera& camera = *cameraObject->AddComponent<engine::Camera>();
    camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera.SetBackgroundColor({1, 0, 0, 1});
    // The capture has to work with the camera's object switched off and leave it off afterwards.
    cameraObject->SetActive(false);

    // With no texture given, a new one of the requested 8 by 4 is made and returned.
    const std::shared_ptr<engine::Texture> picture = game::ScreenCapture::DoCapture(camera, nullptr, 8, 4);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetWidth(), 8);
    EXPECT_EQ(picture->GetHeight(), 4);
    EXPECT_EQ(picture->GetName(), "ScreenCapture");
    // Nothing is in the scene, so the pixel shows the red background, which proves that the camera
    // really drew.
    EXPECT_EQ(picture->GetPixel(3, 2), glm::u8vec4(255, 0, 0, 255));
    EXPECT_FALSE(cameraObject->IsActiveSelf());
    EXPECT_FALSE(camera.GetTargetTexture());

    auto& capture = drawn.Make<game::ScreenCapture>("Capture");
    // A square capture needs aspect 1, so starting from 2 makes a missed restore visible; the
    // clear flags are checked the same way.
    camera.SetAspect(2.0f);
    camera.SetClearFlags(engine::CameraClearFlags::Depth);
    const std::shared_ptr<engine::Texture> square = capture.CaptureScreenshot(camera, 16, 1.0f);
    EXPECT_EQ(square->GetWidth(), 16);
    EXPECT_EQ(square->GetHeight(), 16);
    EXPECT_FLOAT_EQ(camera.GetAspect(), 2.0f);
    EXPECT_EQ(camera.GetClearFlags(), engine::CameraClearFlags::Depth);

    // Into a given texture: its size wins.
    auto given = std::make_shared<engine::Texture>(6, 6);
    EXPECT_EQ(capture.CaptureScreenshot(camera, 32, given, false), given);
    EXPECT_EQ(given->GetWidth(), 6);
}

}  // namespace
