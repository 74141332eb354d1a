/*
 * Checks calls made by method name after a delay in frames or seconds, along with cancelling them
 * and asking whether one is pending. `Screen` records what was called on it, and its description
 * block makes its methods findable by name. Pending calls are entries in a table shared by all
 * components, so the tests look at both the effect on the screen and the entries left behind.
 */
#include "core/invoke/ExtensionMethods.h"

#include "core/CoreTest.h"
#include "engine/scene/World.h"

namespace {

namespace EM = game::ExtensionMethods;

class Screen : public engine::Component {
    DESCRIBED(Screen);

public:
    void ShowMenu_InvokeNextFrame() { ++m_Shown; }
    void SpeedParticles(bool on) { m_LastFlag = on; }
    /// Cancels its own pending name from inside the call, as hiding a screen does.
    void HideSelf() {
        ++m_Shown;
        // The entry for this call is being processed while it is cancelled here, so the code that
        // made the call must cope with its removal.
        EM::CancelInvokeBK(*this, "HideSelf");
    }
    void Fail() { throw std::runtime_error("broken on purpose"); }
    virtual void Refresh() { m_Refreshed = "base"; }

    int m_Shown = 0;
    bool m_LastFlag = false;
    std::string m_Refreshed;
};
// A method can be called by name only if it is listed here; a new one added to the class for a
// test needs its own line.
DESCRIBE(Screen, engine::Component) {
    METHOD(ShowMenu_InvokeNextFrame);
    METHOD(SpeedParticles);
    METHOD(HideSelf);
    METHOD(Fail);
    METHOD(Refresh);
}

class ShopScreen : public Screen {
    DESCRIBED(ShopScreen);

public:
    void Refresh() override { m_Refreshed = "shop"; }
};
// Lists nothing of its own: `Refresh` is found through the `Screen` description, and the virtual
// call then reaches the override.
DESCRIBE(ShopScreen, Screen) {}

using ExtensionMethodsTest = test::CoreTest;

// A delay of 0, in seconds or in frames, runs the method inside the invoking call, so the count
// rises without a step.
TEST_F(ExtensionMethodsTest, NoDelayCallsBeforeReturningAndLeavesNoEntry) {
    Screen& screen = world.Make<Screen>();
    EM::InvokeBK(screen, "ShowMenu_InvokeNextFrame", 0);
    EXPECT_EQ(screen.m_Shown, 1);
    EXPECT_FALSE(EM::CheckInvokeBK(screen, "ShowMenu_InvokeNextFrame"));
    EM::InvokeFrameBK(screen, "ShowMenu_InvokeNextFrame", 0);
    EXPECT_EQ(screen.m_Shown, 2);
    EXPECT_EQ(EM::PendingCount(), 0u);
}

TEST_F(ExtensionMethodsTest, FrameDelaysCountFrames) {
    Screen& screen = world.Make<Screen>();
    EM::InvokeFrameBK(screen, "ShowMenu_InvokeNextFrame", 2);
    world.Step();
    EXPECT_EQ(screen.m_Shown, 0);
    EXPECT_TRUE(EM::CheckInvokeBK(screen, "ShowMenu_InvokeNextFrame"));
    world.Step();
    EXPECT_EQ(screen.m_Shown, 1);
    EXPECT_FALSE(EM::CheckInvokeBK(screen, "ShowMenu_InvokeNextFrame"));
}

TEST_F(ExtensionMethodsTest, SecondsAreGameTimeAndCarryTheArgument) {
    Screen& screen = world.Make<Screen>();
    world->SetTimeScale(0);
    world.Step();
    EM::InvokeBK(screen, "SpeedParticles", 1, true);
    // Two seconds pass with the time scale at 0, yet the one-second delay does not advance. After
    // the clock restarts, 1.1 seconds are enough.
    world.StepSeconds(2);
    EXPECT_FALSE(screen.m_LastFlag) << "a stopped clock holds the call";
    world->SetTimeScale(1);
    world.StepSeconds(1.1f);
    EXPECT_TRUE(screen.m_LastFlag);
}

TEST_F(ExtensionMethodsTest, NamesResolveThroughBasesAndVirtually) {
    ShopScreen& shop = world.Make<ShopScreen>();
    EM::InvokeBK(shop, "Refresh", 0);
    EXPECT_EQ(shop.m_Refreshed, "shop");
}

TEST_F(ExtensionMethodsTest, CancellingIsByNameAcrossComponentsButStopsOnlyOwnCalls) {
    Screen& first = world.Make<Screen>("First");
    Screen& second = world.Make<Screen>("Second");
    EM::InvokeFrameBK(first, "ShowMenu_InvokeNextFrame", 1);
    EM::InvokeFrameBK(second, "ShowMenu_InvokeNextFrame", 1);
    EM::CancelInvokeBK(first, "ShowMenu_InvokeNextFrame");
    EXPECT_FALSE(EM::CheckInvokeBK(first, "ShowMenu_InvokeNextFrame"));
    world.Step();
    EXPECT_EQ(first.m_Shown, 0);
    EXPECT_EQ(second.m_Shown, 1) << "the other component's call is still made";

    // Two calls under one name from the same component: a single cancel has to stop both.
    EM::InvokeFrameBK(first, "ShowMenu_InvokeNextFrame", 1);
    EM::InvokeFrameBK(first, "ShowMenu_InvokeNextFrame", 1);
    EM::CancelInvokeBK(first, "ShowMenu_InvokeNextFrame");
    world.Step(2);
    EXPECT_EQ(first.m_Shown, 0);
    EM::CancelInvokeBK(first, "ChracterInvoke");  // an unknown name is silent
}

TEST_F(ExtensionMethodsTest, ACalleeMayCancelItsOwnRunningCall) {
    Screen& screen = world.Make<Screen>();
    EM::InvokeFrameBK(screen, "HideSelf", 1);
    // Steps past the frame of the call, to show that it neither runs again nor raises an exception
    // after cancelling itself.
    world.Step(3);
    EXPECT_EQ(screen.m_Shown, 1);
    EXPECT_EQ(EM::PendingCount(), 0u);
    EXPECT_EQ(world->ExceptionCount(), 0);
}

TEST_F(ExtensionMethodsTest, UnknownNamesAreReportedAndLeaveNoEntry) {
    Screen& screen = world.Make<Screen>("Menu");
    EM::InvokeBK(screen, "Missing", 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Invoke could not find method:Missing in type:Screen for "
                             "instance:Menu "));
    EXPECT_EQ(EM::PendingCount(), 0u);
}

TEST_F(ExtensionMethodsTest, EntriesOutliveAKilledOrFailedCall) {
    Screen& screen = world.Make<Screen>();
    // This name is not described on `Screen`, yet the entry is accepted, because a delayed name is
    // looked up only when the call is due. Deactivating the object ends the task before that, so
    // nothing removes the entry until it is cancelled by hand.
    EM::InvokeFrameBK(screen, "GrindrailPreview", 5);
    screen.GetSceneObject().SetActive(false);
    world.Step(6);
    EXPECT_TRUE(EM::CheckInvokeBK(screen, "GrindrailPreview")) << "the task died with its object";
    EM::CancelInvokeBK(screen, "GrindrailPreview");
    EXPECT_FALSE(EM::CheckInvokeBK(screen, "GrindrailPreview"));

    screen.GetSceneObject().SetActive(true);
    EM::InvokeFrameBK(screen, "Fail", 1);
    world.Step();
    // The exception leaves the call before its entry is removed, so the name still reads as
    // pending. The world counts the exception and `Step` returns normally.
    EXPECT_TRUE(EM::CheckInvokeBK(screen, "Fail"));
    EXPECT_EQ(world->ExceptionCount(), 1);
}

// Uses no fixture because it needs two worlds in turn. The inner scope destroys the first with a
// call still ten frames away, and that entry must not carry over into the second.
TEST(ExtensionMethodsStatics, TheTableIsEmptyInANewWorld) {
    {
        test::TestWorld first;
        Screen& screen = first.Make<Screen>();
        EM::InvokeFrameBK(screen, "ShowMenu_InvokeNextFrame", 10);
        EXPECT_EQ(EM::PendingCount(), 1u);
    }
    test::TestWorld second;
    EXPECT_EQ(EM::PendingCount(), 0u);
}

}  // namespace
