/*
 * Feeds injected touches, keys and mouse moves to a SwipeInterpreter and checks which signals come
 * out of its InputController. Input is injected first and takes effect in the next world step,
 * after which the signals of that frame are read. A signal counts as activated only in the frame
 * where it is set and was not set the frame before, so tests that look for one must read it right
 * after the step. The interpreter listens only while the GameController is in a run and time is
 * moving, which is why the fixture enters Endless before any test begins.
 */
#include "run/input/SwipeInterpreter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/widgets/UISystem.h"
#include "run/flow/GameController.h"
#include "support/TestWorld.h"

namespace {

using game::GameController;
using game::InputController;
using game::SwipeInterpreter;
using S = InputController::State;

constexpr glm::vec2 kCentre{640, 360};

/// A run in `Endless` on a 1280 x 720 window, past the first second so that a first tap is a single one.
class SwipeInterpreterTest : public ::testing::Test {
protected:
    SwipeInterpreterTest() {
        // The screen size is set before the interpreter is made because its minimum travel is
        // taken from the screen height.
        engine::UISystem::Of(*world).SetScreenSize({1280, 720});
        controller = &world.Make<GameController>("Game");
        swipes = &world.Make<SwipeInterpreter>("Input");
        world.Step();
        controller->SetState(GameController::State::Endless);
        world.StepSeconds(1.5f);
    }

    InputController& Signals() { return swipes->GetInputController(); }

    /// A touch that goes down at `from`, moves by each offset in turn (a frame each) and lifts where it ended.
    /// Returns the signals activated in each frame of its life.
    std::vector<std::vector<S>> Drag(glm::vec2 from, std::initializer_list<glm::vec2> offsets, int64_t finger = 1) {
        // Holds one entry for the press, one for each offset and one for the lift, so two offsets
        // give four frames.
        std::vector<std::vector<S>> frames;
        const auto step = [&] {
            world.Step();
            std::vector<S> activated;
            for (int i = 0; i < InputController::kStateCount; ++i) {
                // Asks for newly activated signals, so one that is merely held from the frame
                // before is not listed again.
                if (Signals().WasActivated(static_cast<S>(i))) activated.push_back(static_cast<S>(i));
            }
            frames.push_back(activated);
        };
        input.InjectTouch(finger, engine::TouchPhase::Began, from);
        step();
        glm::vec2 at = from;
        for (glm::vec2 offset : offsets) {
            at += offset;
            input.InjectTouch(finger, engine::TouchPhase::Moved, at);
            step();
        }
        input.InjectTouch(finger, engine::TouchPhase::Ended, at);
        step();
        return frames;
    }

    /// Every signal activated over a touch's life.
    std::vector<S> Swipe(glm::vec2 travel) {
        // Joins the three frames of press, move and lift. A signal activated in two of them would
        // appear twice, so comparing with a one-element list also rules out repeats.
        std::vector<S> all;
        for (const auto& frame : Drag(kCentre, {travel})) all.insert(all.end(), frame.begin(), frame.end());
        return all;
    }

    test::TestWorld world;
    engine::Input& input = engine::Input::Attach(*world);
    GameController* controller = nullptr;
    SwipeInterpreter* swipes = nullptr;
};

TEST_F(SwipeInterpreterTest, TheMinimumTravelIsFourHundredthsOfTheScreenHeight) {
    EXPECT_FLOAT_EQ(swipes->m_SwipeMinDist, 720 * 0.04f);
    EXPECT_EQ(Swipe({28, 0}), std::vector<S>{S::Tap}) << "28 px is not past 28.8 px";
    world.StepSeconds(1.5f);
    EXPECT_EQ(Swipe({29, 0}), std::vector<S>{S::Right});
}

TEST_F(SwipeInterpreterTest, DirectionsFollowTheToleranceAroundTheHorizontal) {
    // The direction is chosen by the sine of the angle, with y pointing up: past 0.6 either way it
    // is vertical, otherwise horizontal. So 45 degrees (0.707) is Up and 30 (0.5) is Right, while
    // -36 (-0.588) is still Right and -37.5 (-0.609) is already Down.
    struct Case {
        float degrees;
        S expected;
    };
    // sin(37 deg) = 0.602 is just past the 0.6 tolerance.
    const Case cases[] = {{0, S::Right},     {180, S::Left}, {90, S::Up},    {270, S::Down},
                          {45, S::Up},       {30, S::Right}, {150, S::Left}, {-36, S::Right},
                          {-37.5f, S::Down}, {215, S::Left}, {225, S::Down}};
    for (const Case& c : cases) {
        const float radians = c.degrees * 3.14159265f / 180;
        // A travel of 100 px is well past the 28.8 px minimum at every angle, so only the
        // direction decides.
        EXPECT_EQ(Swipe(100.0f * glm::vec2(std::cos(radians), std::sin(radians))), std::vector<S>{c.expected})
            << c.degrees << " degrees";
    }
}

TEST_F(SwipeInterpreterTest, ASwipeIsActivatedOnceAndALongTouchGivesNoSecondOne) {
    // The first move already gives Right. The later moves, each long enough for a swipe of its
    // own, and the lift must add nothing, not even a tap.
    const auto frames = Drag(kCentre, {{50, 0}, {0, 100}, {-200, 0}});
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_TRUE(frames[0].empty());
    EXPECT_EQ(frames[1], std::vector<S>{S::Right});
    for (size_t i = 2; i < frames.size(); ++i) EXPECT_TRUE(frames[i].empty()) << "frame " << i;
}

TEST_F(SwipeInterpreterTest, ASecondTapWithinTheToleranceIsADoubleTapAndAThirdIsATapAgain) {
    EXPECT_EQ(Swipe({0, 0}), std::vector<S>{S::Tap});
    // The offset of (5, 5) is about 7 px, under the 28.8 px minimum, so the touch still counts as
    // a tap.
    EXPECT_EQ(Swipe({5, 5}), std::vector<S>{S::DoubleTap});
    // A double tap uses up the pair: the third tap follows just as quickly but starts over as a
    // single one.
    EXPECT_EQ(Swipe({0, 0}), std::vector<S>{S::Tap});
    EXPECT_EQ(Signals().m_TapPosition, glm::vec3(kCentre, 0));
    world.StepSeconds(1.1f);
    EXPECT_EQ(Swipe({0, 0}), std::vector<S>{S::Tap}) << "past the tolerance a tap is single";
}

TEST_F(SwipeInterpreterTest, TheFirstTapOfTheFirstSecondIsADoubleTap) {
    test::TestWorld fresh;
    engine::Input& freshInput = engine::Input::Attach(*fresh);
    engine::UISystem::Of(*fresh).SetScreenSize({1280, 720});
    GameController& freshController = fresh.Make<GameController>();
    fresh.Step();  // start-up
    freshController.SetState(GameController::State::Endless);
    // Made when the run is already on, so it has to read the tap without having seen the change of
    // state. No time is stepped away first, and the tap counts as double with none before it.
    SwipeInterpreter& freshSwipes = fresh.Make<SwipeInterpreter>();
    freshInput.InjectTouch(1, engine::TouchPhase::Began, kCentre);
    fresh.Step();
    freshInput.InjectTouch(1, engine::TouchPhase::Ended, kCentre);
    fresh.Step();
    EXPECT_TRUE(freshSwipes.GetInputController().WasActivated(S::DoubleTap));
}

TEST_F(SwipeInterpreterTest, OnlyTheFirstFingerIsFollowed) {
    input.InjectTouch(1, engine::TouchPhase::Began, kCentre);
    input.InjectTouch(2, engine::TouchPhase::Began, kCentre + glm::vec2(0, 100));
    world.Step();
    // 300 px to the right would be a clear swipe if the second finger were followed. The first
    // finger's move afterwards shows that its touch is still tracked.
    input.InjectTouch(2, engine::TouchPhase::Moved, kCentre + glm::vec2(300, 100));
    world.Step();
    EXPECT_FALSE(Signals().IsActive(S::Right)) << "the second finger moved";
    input.InjectTouch(1, engine::TouchPhase::Moved, kCentre - glm::vec2(0, 100));
    world.Step();
    EXPECT_TRUE(Signals().WasActivated(S::Down));
}

TEST_F(SwipeInterpreterTest, NothingIsReadOutsideARunOrWhilePausedAndTheLastSignalsStay) {
    input.InjectTouch(1, engine::TouchPhase::Began, kCentre);
    world.Step();
    input.InjectTouch(1, engine::TouchPhase::Moved, kCentre + glm::vec2(100, 0));
    world.Step();
    ASSERT_TRUE(Signals().WasActivated(S::Right));

    engine::Time::SetScale(0);
    // An activation normally lasts one frame; that it survives three shows that the signals are
    // not even aged while paused.
    world.Step(3);
    EXPECT_TRUE(Signals().WasActivated(S::Right)) << "paused: the signals are as they were";
    engine::Time::SetScale(1);
    controller->SetState(GameController::State::Death);
    // The finger lifts outside the run, so the lift is not read and cannot turn into a tap.
    input.InjectTouch(1, engine::TouchPhase::Ended, kCentre);
    world.Step(2);
    EXPECT_TRUE(Signals().WasActivated(S::Right));
    EXPECT_FALSE(Signals().IsActive(S::Tap));
}

TEST_F(SwipeInterpreterTest, EnteringARunDropsTheSignals) {
    Swipe({100, 0});
    input.InjectTouch(1, engine::TouchPhase::Began, kCentre);
    world.Step();
    input.InjectTouch(1, engine::TouchPhase::Moved, kCentre + glm::vec2(0, 100));
    world.Step();
    ASSERT_TRUE(Signals().IsActive(S::Up));
    controller->Death();
    // No frame is stepped between the resume and the checks, so the change of state itself must
    // clear the signals. If only the current values were cleared, Up would be seen as just
    // deactivated.
    controller->SaveMeResume();
    EXPECT_FALSE(Signals().IsActive(S::Up));
    EXPECT_FALSE(Signals().WasDeactivated(S::Up)) << "the last values are cleared too";
}

TEST_F(SwipeInterpreterTest, KeysSwipeThroughTheAxesOncePerPressAndSpaceIsTheDoubleTap) {
    struct Case {
        engine::KeyCode key;
        S expected;
    };
    const Case cases[] = {{engine::KeyCode::Left, S::Left},
                          {engine::KeyCode::D, S::Right},
                          {engine::KeyCode::W, S::Up},
                          {engine::KeyCode::Down, S::Down},
                          {engine::KeyCode::Space, S::DoubleTap}};
    for (const Case& c : cases) {
        input.InjectKey(c.key, true);
        world.Step();
        EXPECT_TRUE(Signals().WasActivated(c.expected)) << static_cast<int>(c.key);
        world.Step(5);
        EXPECT_FALSE(Signals().IsActive(c.expected)) << "a held key does not repeat";
        // The key is released and a frame stepped before the next case, so that each press starts
        // from rest.
        input.InjectKey(c.key, false);
        world.Step();
    }
}

TEST_F(SwipeInterpreterTest, TheMouseSourceSwipesAsATouchDoesPressAfterPress) {
    // Read through the mouse source on its own, as a desktop without touches would.
    const auto frame = [&] {
        // The step brings in the injected mouse state and also runs the interpreter's own update.
        // Ageing the signals once more then leaves only what the mouse source sets as current for
        // this frame.
        world.Step();
        Signals().Update();
        swipes->ProcessSwipeFromMouse();
    };
    // The second pass shows that a finished press leaves nothing behind that would block or bend
    // the next one.
    for (float direction : {-1.0f, 1.0f}) {
        input.InjectMouseMove(kCentre);
        input.InjectMouseButton(engine::Input::kLeftButton, true, false);
        frame();
        // The 10 px of rise against 100 px of travel is a sine of about 0.1, far inside the 0.6
        // tolerance, so the swipe stays horizontal.
        input.InjectMouseMove(kCentre + glm::vec2(100 * direction, 10));
        frame();
        EXPECT_TRUE(Signals().WasActivated(direction < 0 ? S::Left : S::Right)) << direction;
        input.InjectMouseButton(engine::Input::kLeftButton, false, false);
        frame();
        EXPECT_FALSE(Signals().IsActive(S::Tap)) << "a swipe is no tap";
    }
}

TEST_F(SwipeInterpreterTest, TheSquareClassifierSetsBothAxesOfADiagonal) {
    // The start point is set by hand because the classifier is called directly, with no touch to
    // begin it. Twice the minimum is 57.6 px: (40, 40) is about 56.6 px long and falls short,
    // while (100, 100) passes.
    swipes->StartPoint(glm::vec3(kCentre, 0));
    Signals().Update();
    EXPECT_FALSE(swipes->ProcessPointSquare(glm::vec3(kCentre + glm::vec2(40, 40), 0))) << "needs twice the travel";
    EXPECT_TRUE(swipes->ProcessPointSquare(glm::vec3(kCentre + glm::vec2(100, 100), 0)));
    EXPECT_TRUE(Signals().IsActive(S::Up));
    EXPECT_TRUE(Signals().IsActive(S::Right));
    EXPECT_FALSE(Signals().IsActive(S::Left));
}

TEST(InputControllerTest, SignalsLastAFrameAndStatesPastTheListAreIgnored) {
    InputController signals;
    signals.SetState(S::Up, true);
    // Neither the end marker nor 42 names a signal; setting them must leave the real ones as they
    // were.
    signals.SetState(S::_Count, true);
    signals.SetState(static_cast<S>(42), true);
    EXPECT_TRUE(signals.WasActivated(S::Up));
    EXPECT_FALSE(signals.IsActive(static_cast<S>(42)));
    // Update moves the current values to the last ones and clears the current, so a held signal
    // has to be set again each frame. Up is set in two frames and so is activated only in the
    // first; the second Update finds it no longer set, which reads as deactivated.
    signals.Update();
    signals.SetState(S::Up, true);
    EXPECT_TRUE(signals.IsActive(S::Up));
    EXPECT_FALSE(signals.WasActivated(S::Up)) << "held over two frames";
    signals.Update();
    EXPECT_TRUE(signals.WasDeactivated(S::Up));
    // Reset clears the last values along with the current ones, so not even a deactivation
    // remains.
    signals.Reset();
    EXPECT_FALSE(signals.WasDeactivated(S::Up));
}

}  // namespace
