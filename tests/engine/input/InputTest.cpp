/*
 * Feeds raw events to Input through its Inject calls and reads them back through the static
 * getters after world steps. Events wait until a frame takes them, and one frame may leave some
 * for the next, so that a quick press and release are both seen. InputReader records what a
 * component sees from inside each frame, which lets a test compare a whole history at once. The
 * fixture attaches an Input to a new world for every test; the last test leaves it out to show
 * what the getters answer then.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.h"

using namespace engine;

namespace {

/// Notes what it reads in each frame and which application hooks reach it.
class InputReader : public Component {
    DESCRIBED(InputReader);

public:
    void OnFrame() override {
        // One entry for each frame, held or not, so a place in the vector is a frame number.
        escapeHeld.push_back(Input::GetKey(KeyCode::Escape));
        // The count is checked first because GetTouch throws when there is no such touch.
        if (Input::TouchCount() > 0) phases.push_back(Input::GetTouch(0).phase);
    }
    // Focus and pause write to one list, so a test can also check which came first.
    void OnApplicationFocus(bool focused) override { hooks.push_back(focused ? "Focus" : "Blur"); }
    void OnApplicationPause(bool paused) override { hooks.push_back(paused ? "Pause" : "Resume"); }

    std::vector<bool> escapeHeld;
    std::vector<TouchPhase> phases;
    std::vector<std::string> hooks;
};
DESCRIBE(InputReader, Component) {}

class InputTest : public ::testing::Test {
protected:
    // Declared before the input, because members are initialised in this order and Attach needs a
    // finished world.
    test::TestWorld world;
    Input& input = Input::Attach(*world);
};

TEST_F(InputTest, AKeyShowsInTheNextFrameAndItsEdgesLastOneFrame) {
    auto& reader = world.Make<InputReader>();
    world.Step();
    input.InjectKey(KeyCode::Escape, true);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape)) << "nothing changes between frames";

    world.Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    world.Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));

    input.InjectKey(KeyCode::Escape, false);
    world.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    // Four steps: one before the press, two with the key held, and the one that took the release.
    EXPECT_EQ(reader.escapeHeld, (std::vector<bool>{false, true, true, false}));
}

TEST_F(InputTest, APressAndItsReleaseBetweenTwoFramesAreSeenInTurn) {
    input.InjectKey(KeyCode::Space, true);
    input.InjectKey(KeyCode::Space, false);
    input.InjectKey(KeyCode::Space, true);  // a repeat while held changes nothing
    world.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    world.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    // A key changes at most once in a frame, so the three events above spread over three frames:
    // down, up and down again.
    world.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
}

TEST_F(InputTest, ArrowsAndWasdDriveTheAxesUnsmoothed) {
    struct Case {
        std::vector<KeyCode> held;
        float horizontal;
        float vertical;
    };
    // Keys for opposite directions cancel out, as Left with D gives 0, while two keys for the same
    // direction do not add up, as Down with S gives -1 and not -2.
    const Case cases[] = {
        {{}, 0, 0},
        {{KeyCode::Right}, 1, 0},
        {{KeyCode::A}, -1, 0},
        {{KeyCode::Left, KeyCode::D}, 0, 0},
        {{KeyCode::W}, 0, 1},
        {{KeyCode::Down, KeyCode::S, KeyCode::Left}, -1, -1},
    };
    for (const Case& each : cases) {
        for (KeyCode key : each.held) input.InjectKey(key, true);
        world.Step();
        // One step after the press the axis already has its full value, and the smoothed and raw
        // getters are held to the same rule.
        EXPECT_EQ(Input::GetAxis("Horizontal"), each.horizontal);
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), each.vertical);
        for (KeyCode key : each.held) input.InjectKey(key, false);
        // Takes the releases, so that the next case starts with no key held.
        world.Step();
    }
}

TEST_F(InputTest, TheWheelIsAnAxisForOneFrameAndAnUnknownAxisIsLoggedOnce) {
    input.InjectWheel({0, 2});
    input.InjectWheel({0, 1});
    world.Step();
    // Wheel events that reach the same frame are summed: 2 + 1 = 3 notches.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 3 * Input::kScrollAxisPerNotch);
    world.Step();
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0);

    EXPECT_EQ(Input::GetAxis("Jump"), 0);
    EXPECT_EQ(Input::GetAxis("Jump"), 0);
    EXPECT_EQ(world.Log().Count(LogLevel::Error), 1);
}

TEST_F(InputTest, TheLeftButtonIsATouchThroughItsPhases) {
    auto& reader = world.Make<InputReader>();
    input.InjectMouseMove({100, 50});
    input.InjectMouseButton(Input::kLeftButton, true);
    input.InjectMouseMove({130, 90});  // waits: the press has this frame to itself
    world.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100, 50)) << "pixels as given: from the bottom left";
    EXPECT_TRUE(Input::GetMouseButtonDown(Input::kLeftButton));

    world.Step();
    // From (100, 50) to (130, 90), the move that waited behind the press.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(30, 40));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(130, 90));
    // No event is waiting, so this frame gives the touch its Stationary phase.
    world.Step();
    input.InjectMouseButton(Input::kLeftButton, false);
    world.Step();
    // An ended touch can still be read for one frame, and is gone in the next.
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(130, 90));
    EXPECT_TRUE(Input::GetMouseButtonUp(Input::kLeftButton));
    world.Step();
    EXPECT_EQ(Input::TouchCount(), 0);

    EXPECT_EQ(reader.phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary,
                                                      TouchPhase::Ended}));
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputTest, TheRightButtonAndAFingerPressedAsTheMouseMakeNoTouch) {
    input.InjectMouseButton(Input::kRightButton, true);
    // The false keeps this press out of the touches, though the button itself reads as held.
    input.InjectMouseButton(Input::kLeftButton, true, false);
    world.Step();
    EXPECT_TRUE(Input::GetMouseButton(Input::kRightButton));
    EXPECT_TRUE(Input::GetMouseButton(Input::kLeftButton));
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, FingersTakeTheLowestFreeIdAndQuickTapsCount) {
    const auto tap = [&](int64_t source, glm::vec2 at) {
        input.InjectTouch(source, TouchPhase::Began, at);
        world.Step();
        // Touches are listed in the order they began, so the last one is the tap just made.
        const int taps = Input::GetTouch(Input::TouchCount() - 1).tapCount;
        input.InjectTouch(source, TouchPhase::Ended, at);
        world.Step();
        // The step before shows the touch as ended; this one drops it, so that the next tap starts
        // with no touch left.
        world.Step();
        return taps;
    };
    EXPECT_EQ(tap(7, {200, 200}), 1);
    // Another finger, but only 5 pixels from the last tap, so it counts as the second of a series.
    // The next is 195 pixels away and starts again at 1.
    EXPECT_EQ(tap(8, {205, 200}), 2);
    EXPECT_EQ(tap(9, {400, 200}), 1) << "too far from the last";
    world.StepSeconds(1);
    EXPECT_EQ(tap(9, {400, 200}), 1) << "too late after the last";

    input.InjectTouch(1, TouchPhase::Began, {10, 10});
    input.InjectTouch(2, TouchPhase::Began, {20, 10});
    world.Step();
    input.InjectTouch(1, TouchPhase::Ended, {10, 10});
    world.Step();
    // Finger 1 held id 0 and finger 2 id 1. Once the ended touch is dropped here, 0 is free again
    // for finger 3.
    world.Step();
    input.InjectTouch(3, TouchPhase::Began, {30, 10});
    world.Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1) << "the touches keep the order in which they began";
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0) << "the id that the first finger gave up";
}

TEST_F(InputTest, LosingFocusCancelsTouchesReleasesKeysAndPauses) {
    auto& reader = world.Make<InputReader>();
    input.InjectTouch(1, TouchPhase::Began, {10, 10});
    input.InjectKey(KeyCode::Left, true);
    input.InjectFocus(false);  // waits for a frame of its own
    // Takes the touch and the key press only; the loss of focus is handled in the step after it.
    world.Step();
    EXPECT_TRUE(reader.hooks.empty());
    world.Step();
    EXPECT_EQ(reader.hooks, (std::vector<std::string>{"Blur", "Pause"}));
    EXPECT_FALSE(Input::HasFocus());
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Cancelled);
    // Nobody injected a release: losing focus lets go of the key by itself, so it cannot stay
    // stuck.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Left));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);

    input.InjectTouch(1, TouchPhase::Ended, {10, 10});  // the end of a touch already cancelled
    input.InjectFocus(false);
    input.InjectFocus(true);
    world.Step();
    world.Step();
    // The second loss of focus raised no hooks, as the focus was already gone; only the return
    // added its pair.
    EXPECT_EQ(reader.hooks, (std::vector<std::string>{"Blur", "Pause", "Focus", "Resume"}));
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, TypedTextLastsOneFrame) {
    input.InjectText("Vr");
    // Pieces of text that arrive before the same frame are joined in order.
    input.InjectText("ök");
    world.Step();
    EXPECT_EQ(Input::InputString(), "Vrök");
    world.Step();
    EXPECT_EQ(Input::InputString(), "");
}

TEST(InputWithoutService, ReadsAsNothingHeld) {
    test::TestWorld world;
    // No Input was attached to this world, so the getters fall back to neutral answers instead of
    // failing, and focus counts as present.
    EXPECT_EQ(Input::Current(), nullptr);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_EQ(Input::Acceleration(), glm::vec3(0));
    EXPECT_TRUE(Input::HasFocus());
}

}  // namespace
