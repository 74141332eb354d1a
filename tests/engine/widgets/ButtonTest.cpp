/*
 * Drives buttons from pointer input through hit testing to the actions they run, including the
 * awkward cases where a handler destroys or edits what is being processed. The fixture puts a 200
 * x 80 button at the centre and a ClickLog on a separate object, so the log outlives the button.
 * Tests fill the click list with bound methods or a callback, then tap in interface units. Later
 * tests cover drawing order, held pointers, double clicks and click sounds.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/platform/AllocationCounter.h"
#include "engine/render/Camera.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ButtonSound.h"
#include "engine/widgets/EventTrigger.h"
#include "engine/widgets/WidgetFixture.h"

using namespace engine;

namespace {

// A listener whose operations content can bind by name.
class ClickLog final : public Component {
    DESCRIBED(ClickLog);

public:
    std::vector<std::string> calls;
    void Record(std::string_view what) { calls.emplace_back(what); }
    void Count() { calls.emplace_back("count"); }
    void DestroyButton() {
        calls.emplace_back("destroy");
        // The object goes at once, while the click list that called this is still running.
        SceneObject::DestroyImmediate(button->GetSceneObject());
    }
    void ClearList() {
        calls.emplace_back("clear");
        button->onClick.clear();
    }
    Ref<Button> button;
};
// Bind refers to these methods by name, so each one a test binds has to be listed here.
DESCRIBE(ClickLog, Component) {
    METHOD(Record);
    METHOD(Count);
    METHOD(DestroyButton);
    METHOD(ClearList);
}

/// Destroys its own object at once on a press or a release, then fails; counts the clicks it still gets.
class VanishOnPointer final : public Component, public PointerHandler {
    DESCRIBED(VanishOnPointer);

public:
    void OnPointerPress(bool pressed) override {
        // One class serves both cases: it acts on the press or on the release, whichever m_OnPress
        // selects, and ignores the other.
        if (pressed != m_OnPress) return;
        SceneObject::DestroyImmediate(&GetSceneObject());
        // The exception comes after the object is gone, so whoever routes the event has to report
        // it without using the component.
        throw std::runtime_error("vanished under the pointer");
    }
    void OnPointerClick() override { ++*m_Clicks; }
    bool m_OnPress = true;
    // Points at a counter owned by the test, which can still be read once this component is
    // destroyed.
    int* m_Clicks = nullptr;
};
DESCRIBE(VanishOnPointer, Component) {}

class ButtonTest : public test::WidgetFixture {
protected:
    ButtonTest() {
        log = &world.Make<ClickLog>("Log");
        Sprite& sprite = MakeTouchable("Button", {0, 0}, {200, 80});
        button = sprite.GetSceneObject().AddComponent<Button>().Get();
        log->button = Ref<Button>(button);
    }

    BoundAction Bind(std::string method, std::string argument = {}) const {
        BoundAction action(Ref<Component>(log), std::move(method));
        // An empty argument means a call without parameters, so this helper cannot bind an empty
        // text.
        if (!argument.empty()) action.parameters.push_back({.kind = ParameterKind::Text, .text = argument});
        return action;
    }

    ClickLog* log = nullptr;
    Button* button = nullptr;
};

TEST_F(ButtonTest, AMouseClickFromTheInputSystemAnswersInTheNextFrame) {
    Input& input = Input::Attach(*world);
    button->onClick = {Bind("Count")};
    input.InjectMouseMove(Pixel({10, 10}));
    input.InjectMouseButton(0, true);
    // Press and release are stepped separately, so the input system sees them in two different
    // frames.
    world.Step();
    input.InjectMouseButton(0, false);
    world.Step();
    EXPECT_EQ(log->calls, (std::vector<std::string>{"count"}));
}

TEST_F(ButtonTest, ATapRunsTheClickListInOrderWithItsArguments) {
    button->onClick = {Bind("Record", "first"), Bind("Count"), Bind("Record", "last")};
    Tap({10, 10});
    EXPECT_EQ(log->calls, (std::vector<std::string>{"first", "count", "last"}));

    log->calls.clear();
    // The button reaches 100 units to each side, so 300 is well clear of it.
    Tap({300, 0});
    EXPECT_TRUE(log->calls.empty()) << "a tap beside the button";
}

TEST_F(ButtonTest, TheListRunsToItsEndWhenAnEntryDestroysTheButtonOrEditsTheList) {
    // The first entry empties the list and the third destroys its owner, yet all four must run, so
    // the run cannot depend on the live list or on the button.
    button->onClick = {Bind("ClearList"), Bind("Count"), Bind("DestroyButton"), Bind("Record", "after")};
    Tap({0, 0});
    EXPECT_EQ(log->calls, (std::vector<std::string>{"clear", "count", "destroy", "after"}));
    EXPECT_EQ(world->ExceptionCount(), 0);
}

TEST_F(ButtonTest, AddingTheSameCallTwiceKeepsOneAndARunListCopiesWithoutAllocating) {
    for (int shown = 0; shown < 3; ++shown) BoundAction::Add(button->onClick, Bind("Count"));
    BoundAction::Add(button->onClick, Bind("Record", "argued"));
    BoundAction::Add(button->onClick, Bind("Record", "argued"));
    EXPECT_EQ(button->onClick.size(), 3u) << "one plain call, and calls with arguments as often as they were added";

    Tap({0, 0});
    EXPECT_EQ(log->calls, (std::vector<std::string>{"count", "argued", "argued"}));

    // A text argument is a value of its own; plain calls run over the kept copy with no allocation at all.
    button->onClick = {Bind("Count"), Bind("Count")};
    // This first run lets the kept copy grow to size; the measured run after it can then reuse
    // that storage.
    BoundAction::Run(button->onClick, Ref<Component>(button));
    // Reserving here keeps the log's own growth out of the count.
    log->calls.reserve(16);
    const int64_t before = AllocationCounter::ThisThreadCount();
    BoundAction::Run(button->onClick, Ref<Component>(button));
    EXPECT_EQ(AllocationCounter::ThisThreadCount() - before, 0);
    // Three calls from the tap and two from each of the two runs.
    EXPECT_EQ(log->calls.size(), 7u);
}

TEST_F(ButtonTest, CurrentNamesTheButtonOnlyWhileItsListRuns) {
    Button* seen = nullptr;
    button->SetOnClick([&seen] { seen = Button::Current(); });
    Tap({0, 0});
    // The address is captured during the call, since Current is null again once the list has
    // finished.
    EXPECT_EQ(seen, button);
    EXPECT_EQ(Button::Current(), nullptr);
}

TEST_F(ButtonTest, OnlyTheTopColliderTakesTheTap) {
    int below = 0;
    int above = 0;
    button->SetOnClick([&below] { ++below; });
    // The cover spans -50 to 150 and the button -100 to 100. A tap at 80 hits both and goes to the
    // cover with its higher depth; a tap at -80 hits the button alone.
    Sprite& cover = MakeTouchable("Cover", {50, 0}, {200, 80}, 5);
    cover.GetSceneObject().AddComponent<Button>()->SetOnClick([&above] { ++above; });
    Tap({80, 0});
    Tap({-80, 0});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);

    // A higher panel covers a higher widget depth.
    auto overlay = SceneObject::Create("Overlay", root);
    overlay->AddComponent<Panel>()->SetDepth(10);
    // The blocker has no button and a lower widget depth than the cover, but its panel is higher,
    // so it swallows the tap and neither count moves.
    MakeTouchable("Blocker", {0, 0}, {600, 600}, 0, overlay);
    Tap({80, 0});
    EXPECT_EQ(above, 1);
}

// Input follows the drawing: a panel that an interface camera draws under the rest of the screen loses the tap to
// what is drawn over it, whatever the panels' depths.
class DrawnButtonTest : public test::WidgetFixture {
protected:
    DrawnButtonTest() : WidgetFixture(test::TestWorld::WithSystems()) {}
};

TEST_F(DrawnButtonTest, APanelDrawnUnderTheRestLosesTheTapWhateverItsDepth) {
    constexpr int kMenuLayer = 5;
    int beneath = 0;
    int over = 0;
    auto menu = SceneObject::Create("Menu", root);
    menu->SetLayer(kMenuLayer);
    menu->AddComponent<Panel>()->SetDepth(50);
    MakeTouchable("Row", {0, 0}, {300, 100}, 0, menu).GetSceneObject().AddComponent<Button>()->SetOnClick([&beneath] {
        ++beneath;
    });
    MakeTouchable("Page", {0, 0}, {300, 100}).GetSceneObject().AddComponent<Button>()->SetOnClick([&over] { ++over; });
    Tap({0, 0});
    EXPECT_EQ(beneath, 1) << "with no interface camera, the higher panel is on top";

    Camera& menus = *SceneObject::Create("Menu Interface")->AddComponent<Camera>();
    menus.SetDrawsInterface(true);
    // The mask holds the menu's layer alone, so the page is left to be drawn without an interface
    // camera.
    menus.SetCullingMask(1u << kMenuLayer);
    Tap({0, 0});
    // The count stays at 1: the menu's panel depth of 50 no longer helps once its camera draws it
    // underneath.
    EXPECT_EQ(beneath, 1);
    EXPECT_EQ(over, 1) << "the menu's camera draws it under what no interface camera takes";
}

TEST_F(ButtonTest, WorksAtTimeScaleZeroAndLooksPressedWhileHeld) {
    int clicks = 0;
    button->SetOnClick([&clicks] { ++clicks; });
    // World time stands still from here, so the press effect has to run on unscaled time for the
    // colour and scale to change.
    world->SetTimeScale(0);
    ui->PointerDown(0, Pixel({0, 0}));
    world.StepSeconds(0.5f);
    EXPECT_EQ(button->GetState(), ButtonState::Pressed);
    EXPECT_LT(button->GetTarget()->GetColour().x, 1);
    EXPECT_LT(button->GetTransform().GetLocalScale().x, 1) << "buttons press in";
    ui->PointerUp(0, Pixel({0, 0}));
    world.StepSeconds(0.5f);
    EXPECT_EQ(clicks, 1);
    // The tint must also fade back after release, still at time scale zero.
    EXPECT_FLOAT_EQ(button->GetTarget()->GetColour().x, 1);
}

TEST_F(ButtonTest, ADisabledButtonAndADragAwayDoNotClick) {
    int clicks = 0;
    button->SetOnClick([&clicks] { ++clicks; });
    // The press lands on the button, but the release at 400 is far outside its edge at 100.
    Drag({0, 0}, {400, 0});
    EXPECT_EQ(clicks, 0) << "released away from the button";
    button->SetButtonEnabled(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, 0);
    button->SetButtonEnabled(true);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, EventTriggersTellClicksFromDoubleClicksAndCountHeldPointers) {
    auto& trigger = *button->GetSceneObject().AddComponent<EventTrigger>();
    int clicks = 0;
    int doubles = 0;
    trigger.onClick.emplace_back(Callback<>([&clicks] { ++clicks; }));
    trigger.onDoubleClick.emplace_back(Callback<>([&doubles] { ++doubles; }));
    Tap({0, 0});
    Tap({0, 0});
    // The second tap of a double click still counts as a click of its own, hence two clicks and
    // one double.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(doubles, 1);
    world.StepSeconds(1);
    Tap({0, 0});
    EXPECT_EQ(doubles, 1) << "too late for a double click";

    ui->PointerDown(1, Pixel({0, 0}));
    // Lands outside the button on purpose: a touch that hits nothing still counts as held, and it
    // replaces the last hit.
    ui->PointerDown(2, Pixel({300, 0}));
    world.Step();
    EXPECT_EQ(ui->TouchCount(), 2);
    EXPECT_EQ(ui->LastHit(), nullptr) << "the second touch hit nothing";
    ui->PointerUp(1, Pixel({0, 0}));
    ui->PointerUp(2, Pixel({300, 0}));
    world.Step();
    EXPECT_EQ(ui->TouchCount(), 0);
}

TEST_F(ButtonTest, AHandlerThatDestroysItsObjectOnPressOrReleaseEndsTheRoutingSafely) {
    for (const bool onPress : {true, false}) {
        SCOPED_TRACE(onPress ? "on press" : "on release");
        int clicks = 0;
        // Placed at 400, clear of the fixture's button, and created anew in each pass because the
        // previous one has been destroyed.
        auto& vanishing =
            *MakeTouchable("Vanishing", {400, 0}, {100, 100}, 1).GetSceneObject().AddComponent<VanishOnPointer>();
        vanishing.m_OnPress = onPress;
        vanishing.m_Clicks = &clicks;
        // Taken before the tap: the plain reference dangles once the object is destroyed, while a
        // Ref turns empty and can be tested.
        const Ref<SceneObject> object(&vanishing.GetSceneObject());
        // The world keeps counting across both passes, so the check is for exactly one more
        // exception.
        const int before = world->ExceptionCount();
        Tap({400, 0});
        EXPECT_FALSE(object);
        // No click may follow, even when the object vanished on the release that would have
        // completed one.
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(ui->GetSelectedObject(), nullptr);
        EXPECT_EQ(world->ExceptionCount(), before + 1);
        EXPECT_TRUE(world.Log().Contains(LogLevel::Exception, "VanishOnPointer.pointer event (destroyed by it)"));
    }
}

}  // namespace

namespace {

class ButtonSoundTest : public test::WidgetFixture {};

TEST_F(ButtonSoundTest, AClickPlaysItsSoundThroughTheWidgetSystemsOwnSource) {
    // The sound file may be absent from a build without baked content, so the test skips instead
    // of failing.
    if (!world->GetResources().Exists("Sounds/CoinChime.wav")) GTEST_SKIP() << "needs the baked content";
    Sprite& sprite = MakeTouchable("Loud", {0, 0}, {200, 80});
    ButtonSound& sound = *sprite.GetSceneObject().AddComponent<ButtonSound>();
    sound.SetSound("Sounds/CoinChime.wav");
    Tap({0, 0});
    // The sound plays from a separate object, looked up by name, so it does not rely on an audio
    // source on the button.
    SceneObject* player = world->FindObject("UI Sounds");
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->GetComponent<AudioSource>()->IsPlaying());
}

}  // namespace
