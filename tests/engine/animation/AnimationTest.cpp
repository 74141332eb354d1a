/*
 * These tests play one-second clips on a body with an arm and read the arm's x to tell which clip
 * poses it and how far along it is. Walk covers 0 to 10 and Run 100 to 200, so the two ranges
 * cannot be confused and a blend falls between them. Stepping the world runs the animation system
 * among the component hooks, while calling Advance moves one Animation by an exact time without a
 * frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationSystem.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// An absolute tolerance for positions as large as 150 and for times summed over many small steps.
constexpr float kPoseTolerance = 1e-3f;

/// Moves "Arm" along x from `from` to `to` over one second.
std::shared_ptr<AnimationClip> Slide(const char* name, float from, float to, const char* extra = "") {
    // Doubled braces are fmt's escape for a single one. The text in extra lands after the channels
    // array inside the outer object, so it has to begin with a comma.
    return AnimationClip::FromJson(fmt::format(R"({{"name": "{}", "channels": [{{"path": "Arm", "property": "position",
        "times": [0, 1], "values": [[{}, 0, 0], [{}, 0, 0]]}}] {}}})",
                                               name, from, to, extra),
                                   "test.json");
}

/// Notes where the arm stands in the frame hooks and which clip events reached it.
class ArmWatcher : public Component {
    DESCRIBED(ArmWatcher);

public:
    void OnFrame() override { m_SeenInFrame = Arm(); }
    void OnFrameEnd() override { m_SeenAtFrameEnd = Arm(); }
    void Step(std::string foot) { m_Steps.push_back(foot); }

    // Both fields are overwritten each frame, so after several steps they describe the last frame
    // only.
    float m_SeenInFrame = 0;
    float m_SeenAtFrameEnd = 0;
    std::vector<std::string> m_Steps;

private:
    float Arm() const { return GetSceneObject().Find("Arm")->GetTransform().GetLocalPosition().x; }
};
DESCRIBE(ArmWatcher, Component) {
    // Clip events give their function as text, so Step has to be registered here to be found by
    // name.
    METHOD(Step);
}

class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() {
        world->AddSystem(std::make_unique<AnimationSystem>(*world));
        body = SceneObject::Create("Body");
        arm = SceneObject::Create("Arm", body);
        // A borrowed pointer: the component belongs to body, which the fixture holds for the whole
        // test.
        animation = body->AddComponent<Animation>().Get();
        animation->AddClip(Slide("Walk", 0, 10), "Walk");
        animation->AddClip(Slide("Run", 100, 200), "Run");
    }
    float Arm() const { return arm->GetTransform().GetLocalPosition().x; }

    // Declared first, so it is constructed before the two Refs and destroyed after them.
    test::TestWorld world;
    Ref<SceneObject> body;
    Ref<SceneObject> arm;
    Animation* animation = nullptr;
};

}  // namespace

TEST_F(AnimationTest, PosesAfterTheFrameHooksAndBeforeFrameEnd) {
    auto& watcher = *body->AddComponent<ArmWatcher>();
    ASSERT_TRUE(animation->Play("Walk"));
    world.StepSeconds(0.5f);
    // At 60 frames a second, one frame moves the arm by about 0.17, so the tolerance allows for
    // one frame more or less.
    EXPECT_NEAR(Arm(), 5, 0.2f);
    EXPECT_FLOAT_EQ(watcher.m_SeenAtFrameEnd, Arm());
    EXPECT_LT(watcher.m_SeenInFrame, watcher.m_SeenAtFrameEnd);  // OnFrame still saw the last frame's pose
}

TEST_F(AnimationTest, WrapModesDecideWhatHappensAtTheEnd) {
    struct Case {
        WrapMode mode;
        float after;  // seconds
        float arm;
        bool playing;
    };
    // After 1.25 s, Loop is 0.25 s into its second pass, at 2.5, and PingPong is on its way back
    // at 0.75 s, at 7.5. Once and Default stop but leave the arm on the last key, while
    // ClampForever holds that key and still counts as playing.
    const Case cases[] = {
        {WrapMode::Once, 1.5f, 10, false},     {WrapMode::Default, 1.5f, 10, false},
        {WrapMode::Loop, 1.25f, 2.5f, true},   {WrapMode::PingPong, 1.25f, 7.5f, true},
        {WrapMode::ClampForever, 3, 10, true},
    };
    for (const Case& c : cases) {
        // Every case uses the same state, so it has to be stopped and rewound before the next mode
        // is set.
        animation->Stop();
        animation->GetState("Walk")->SetWrapMode(c.mode);
        animation->Play("Walk");
        // Adding a half rounds to the nearest whole frame, so 1.25 s gives 75 frames even if the
        // product falls just below.
        for (int frame = 0; frame < static_cast<int>(c.after * 60 + 0.5f); ++frame) animation->Advance(1.0f / 60);
        EXPECT_NEAR(Arm(), c.arm, 0.01f) << static_cast<int>(c.mode);
        EXPECT_EQ(animation->IsPlaying("Walk"), c.playing) << static_cast<int>(c.mode);
    }
    // This reads the state left by the last row, so ClampForever must stay last in the table.
    EXPECT_NEAR(animation->GetState("Walk")->GetNormalizedTime(), 3, kPoseTolerance);  // ClampForever keeps counting
}

TEST_F(AnimationTest, SpeedTimeAndNormalizedTimeAreTheStatesOwn) {
    AnimationState& walk = *animation->GetState("Walk");
    EXPECT_FLOAT_EQ(walk.GetLength(), 1);
    animation->Play("Walk");
    walk.SetSpeed(2);
    walk.SetNormalizedTime(0.25f);
    animation->Advance(0.1f);
    // 0.25 + 0.1 s at double speed = 0.45.
    EXPECT_NEAR(walk.GetTime(), 0.45f, kPoseTolerance);
    EXPECT_NEAR(Arm(), 4.5f, kPoseTolerance);
    walk.SetTime(0.9f);
    animation->Sample();  // poses without moving the time
    EXPECT_NEAR(Arm(), 9, kPoseTolerance);
    EXPECT_FLOAT_EQ(walk.GetTime(), 0.9f);
    // An unknown name is no exception: Play returns false and logs a warning with the name.
    EXPECT_FALSE(animation->Play("Swim"));
    EXPECT_TRUE(world.Log().Contains(LogLevel::Warning, "Swim"));
}

TEST_F(AnimationTest, CrossFadeBlendsThenStopsTheOldState) {
    animation->Play("Walk");
    animation->CrossFade("Run", 0.5f);
    EXPECT_TRUE(animation->IsPlaying("Walk"));
    animation->Advance(0.25f);
    // Walk at 2.5 and Run at 125, each weighing a half.
    EXPECT_NEAR(animation->GetState("Run")->GetWeight(), 0.5f, kPoseTolerance);
    EXPECT_NEAR(Arm(), (2.5f + 125) / 2, kPoseTolerance);
    // The half-second fade is now complete, so Walk is switched off and Run alone poses the arm at
    // 0.5 s, which is 150.
    animation->Advance(0.25f);
    EXPECT_FALSE(animation->IsPlaying("Walk"));
    EXPECT_TRUE(animation->IsPlaying("Run"));
    EXPECT_NEAR(Arm(), 150, kPoseTolerance);
}

TEST_F(AnimationTest, AQueuedStateStartsWhenTheOthersEndAndCountsAsPlaying) {
    animation->Play("Walk");
    animation->PlayQueued("Run");
    EXPECT_FALSE(animation->IsPlaying("Run"));
    animation->Advance(0.6f);
    animation->Advance(0.6f);  // Walk ends, the queued copy of Run starts
    EXPECT_FALSE(animation->IsPlaying("Walk"));
    EXPECT_TRUE(animation->IsPlaying("Run"));
    EXPECT_FALSE(animation->GetState("Run")->IsEnabled());  // a copy plays, under the name "Run"
    // Walk ended 0.2 s before this point, but the overrun is not carried into the copy, which
    // starts at its own time 0. Otherwise the arm would be at 120.
    EXPECT_NEAR(Arm(), 100, kPoseTolerance);
    animation->Advance(1.5f);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_EQ(animation->GetClipCount(), 2);  // the copy is gone once it ended
}

TEST_F(AnimationTest, ACrossFadeQueuedStateFadesInBeforeTheEnd) {
    // A looping Walk never ends by itself, so the queue has to go by the end of the current pass.
    animation->GetState("Walk")->SetWrapMode(WrapMode::Loop);
    animation->Play("Walk");
    animation->CrossFadeQueued("Run", 0.2f);
    animation->Advance(0.7f);
    EXPECT_FALSE(animation->IsPlaying("Run"));
    animation->Advance(0.1f);  // within 0.2 s of the end of Walk's pass
    EXPECT_TRUE(animation->IsPlaying("Run"));
    EXPECT_TRUE(animation->IsPlaying("Walk"));
    animation->Advance(0.2f);
    EXPECT_FALSE(animation->IsPlaying("Walk"));
    // Playing anything else drops what waits in the queue.
    animation->PlayQueued("Walk");
    animation->Play("Run");
    // Two seconds outlast Run, so Walk would be playing by now if it were still queued.
    animation->Advance(2);
    EXPECT_FALSE(animation->IsPlaying("Walk"));
}

TEST_F(AnimationTest, StopRewindsAndResetRestsOnTheFirstFrame) {
    animation->Play("Walk");
    animation->Advance(0.5f);
    animation->Stop("Walk");
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_FLOAT_EQ(animation->GetState("Walk")->GetTime(), 0);
    EXPECT_NEAR(Arm(), 5, kPoseTolerance);  // stopping leaves the pose
    animation->Rewind();
    animation->Play("Walk");
    // Stop does not pose anything, so the first frame has to be sampled while Walk is still
    // playing.
    animation->Sample();
    animation->Stop();
    EXPECT_NEAR(Arm(), 0, kPoseTolerance);
}

TEST_F(AnimationTest, ClipEventsCallMethodsOnTheObjectEachPass) {
    auto& watcher = *body->AddComponent<ArmWatcher>();
    auto stepping = Slide("Step", 0, 1,
                          R"(, "wrapMode": "Loop", "events": [{"time": 0, "function": "Step", "argument": "left"},
                             {"time": 0.5, "function": "Step", "argument": "right"}])");
    animation->AddClip(stepping, "Step");
    animation->Play("Step");
    // 151 steps of 0.01 s reach 1.51 s, past the events at 0, 0.5, 1 and 1.5. The extra step keeps
    // rounding in the sum from ending just short of the last one.
    for (int frame = 0; frame < 151; ++frame) animation->Advance(0.01f);  // just over 1.5 passes
    EXPECT_EQ(watcher.m_Steps, (std::vector<std::string>{"left", "right", "left", "right"}));
}

TEST_F(AnimationTest, TheDefaultClipPlaysWhenEnabledAndOnlyWhileTheObjectIsActive) {
    auto other = SceneObject::Create("Other");
    SceneObject::Create("Arm", other);
    // The object is inactive before the component is added, so the clip can be set before the
    // component is first enabled.
    other->SetActive(false);
    auto& automatic = *other->AddComponent<Animation>();
    automatic.SetClip(Slide("Idle", 0, 1));
    EXPECT_FALSE(automatic.IsPlaying());
    other->SetActive(true);
    EXPECT_TRUE(automatic.IsPlaying("Idle"));
    world.Step(30);
    other->SetActive(false);
    const float held = automatic.GetState("Idle")->GetTime();
    world.Step(10);
    EXPECT_FLOAT_EQ(automatic.GetState("Idle")->GetTime(), held);
}
