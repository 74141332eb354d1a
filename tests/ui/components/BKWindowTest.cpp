/*
 * Exercises windows that borrow a decorated frame from a shared pool when their object is
 * activated and give it back when it is deactivated. The fixture builds the pool, and each test
 * makes windows, steps the world's time and compares positions, slide states, free frames and
 * sounds played. The last test drives the windows through a tabbed menu, whose wheel callbacks
 * decide which window closes and which opens.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/math/AnimationCurve.h"
#include "ui/UIFixture.h"
#include "ui/components/BKWindow.h"
#include "ui/components/BKWindowManager.h"
#include "ui/screens/MultiChildMenu.h"
#include "ui/screens/UISingletonScreen.h"

using game::BKWindow;

namespace {

// The least menu that can hold windows. The order of the AddChild calls matters, since the first
// window added is the one the menu focuses by default.
class TabbedMenu final : public game::UISingletonScreen<TabbedMenu, game::MultiChildMenu> {
    DESCRIBED(TabbedMenu);

public:
    std::string_view m_ScreenName() const override { return "Tabs"; }
    void AddChild(BKWindow& window) { m_ChildScreens.emplace_back(&window); }
};
DESCRIBE(TabbedMenu, game::MultiChildMenu) {}

// A pool of two frames, slides on straight curves, and a count of the sounds played.
class BKWindowTest : public test::UIFixture {
protected:
    BKWindowTest() {
        auto pool = engine::SceneObject::Create("BKWindowManager", root);
        for (int i = 0; i < 2; ++i) {
            engine::Ref<engine::SceneObject> frame = MakePanel(fmt::format("Window0{}", i), 0, pool);
            MakeSprite("Background", frame, {0, 0}, {100, 100});
            MakeSprite("Texture Frame", frame, {0, 0}, {100, 100})
                .GetSceneObject()
                .AddComponent<engine::BoxCollider2D>();
        }
        windows = pool->AddComponent<game::BKWindowManager>().Get();
        // With straight curves the position follows time evenly, so a slide that is half done
        // stands halfway between its two ends.
        windows->m_WindowMovemnt_In = engine::AnimationCurve{{0, 0}, {1, 1}};
        windows->m_WindowMovemnt_Out = engine::AnimationCurve{{0, 0}, {1, 1}};
        auto clip = std::make_shared<engine::AudioClip>("Whoosh", std::vector<int16_t>(100), 1, 22050);
        windows->m_WindowAudioIn = clip;
        windows->m_WindowAudioOut = clip;
        ui->SetSoundPlayer([this](std::string_view, float, float) { ++sounds; });
    }

    /// An inactive window, 400 x 300, that slides in from 500 units below when animated.
    BKWindow& MakeWindow(std::string_view name, bool animate) {
        auto object = engine::SceneObject::Create(name, root);
        // The object is inactive before the component is added, so the size, start position and
        // animate flag are all set by the time a test activates it. The caller must activate it to
        // open the window.
        object->SetActive(false);
        BKWindow& window = *object->AddComponent<BKWindow>();
        window.m_Width = 400;
        window.m_Height = 300;
        window.m_Animate = animate;
        window.m_StartPosition = {0, -500, 0};
        return window;
    }

    game::BKWindowManager* windows = nullptr;
    int sounds = 0;
};

TEST_F(BKWindowTest, AWindowBorrowsAFrameWhileEnabledSizedToItselfOrPastTheScreen) {
    BKWindow& window = MakeWindow("Window", false);
    BKWindow& cover = MakeWindow("Cover", false);
    // Fullscreen wins over the 400 x 300 that MakeWindow sets, so this frame is expected to be
    // larger than the window's own size.
    cover.m_Fullscreen = true;
    window.GetSceneObject().SetActive(true);
    ASSERT_NE(window.Frame(), nullptr);
    EXPECT_EQ(window.Frame()->GetSceneObject().GetName(), "Window01") << "the last child is lent first";
    EXPECT_TRUE(window.Frame()->GetSceneObject().IsActiveSelf());
    auto frameSize = [](BKWindow& w) {
        auto* sprite = w.Frame()->Find("Texture Frame")->GetSceneObject().FindComponent<engine::Sprite>();
        return glm::ivec2(sprite->GetWidth(), sprite->GetHeight());
    };
    EXPECT_EQ(frameSize(window), glm::ivec2(400, 300));

    cover.GetSceneObject().SetActive(true);
    EXPECT_EQ(frameSize(cover), glm::ivec2(1344, 784));
    EXPECT_EQ(windows->FreeFrames(), 0u);
    BKWindow& bare = MakeWindow("Bare", false);
    bare.GetSceneObject().SetActive(true);
    EXPECT_EQ(bare.Frame(), nullptr) << "an empty pool leaves the window bare";

    // Deactivating the object is enough to return the frame; no close call is needed when the
    // window does not animate.
    window.GetSceneObject().SetActive(false);
    EXPECT_EQ(windows->FreeFrames(), 1u);
    EXPECT_EQ(window.Frame(), nullptr);
}

TEST_F(BKWindowTest, SlidesReverseWhereTheyStandAndAnOpenWindowStaysQuiet) {
    BKWindow& window = MakeWindow("Window", true);
    window.GetSceneObject().SetActive(true);
    EXPECT_EQ(window.GetTransform().GetLocalPosition().y, -500) << "it starts outside the view";
    world.StepSeconds(1);
    EXPECT_EQ(window.CurrentAnimateState(), BKWindow::eAnimationState::In);
    EXPECT_EQ(window.GetTransform().GetLocalPosition().y, 0);

    window.OpenWindow();
    EXPECT_EQ(sounds, 1) << "opening an open window does nothing";

    // Closing runs for 0.25 s of the 0.5 s slide, so the window stands about halfway down when it
    // is opened again. The way back then starts at about 0.25 s, not at 0, which keeps the window
    // from jumping.
    window.CloseWindow("");
    world.StepSeconds(0.25f);
    window.OpenWindow();
    EXPECT_NEAR(window.AnimateTime(), 0.25f, 0.02f) << "half of a 0.5 s slide to undo";
    // With the time scale at 0, only a slide that runs on unscaled time can reach its end in the
    // next second.
    world->SetTimeScale(0);
    world.StepSeconds(1);
    EXPECT_EQ(window.CurrentAnimateState(), BKWindow::eAnimationState::In) << "slides run while paused";
    EXPECT_EQ(window.GetTransform().GetLocalPosition().y, 0);
    // One sound for the first opening, one for the close and one for the reversal; the redundant
    // OpenWindow added none.
    EXPECT_EQ(sounds, 3);
}

TEST_F(BKWindowTest, ABareWindowStillSlidesInAndOut) {
    // The two holders use up both frames, so the window made next gets none.
    for (int i = 0; i < 2; ++i) MakeWindow(fmt::format("Holder{}", i), false).GetSceneObject().SetActive(true);
    BKWindow& window = MakeWindow("Bare", true);
    window.GetSceneObject().SetActive(true);
    ASSERT_EQ(window.Frame(), nullptr) << "every frame is lent";
    world.StepSeconds(1);
    EXPECT_EQ(window.CurrentAnimateState(), BKWindow::eAnimationState::In);
    EXPECT_EQ(window.GetTransform().GetLocalPosition().y, 0) << "it came into view";
    window.CloseWindow("");
    world.StepSeconds(1);
    EXPECT_EQ(window.CurrentAnimateState(), BKWindow::eAnimationState::Out);
    EXPECT_EQ(window.GetTransform().GetLocalPosition().y, -500);
}

TEST_F(BKWindowTest, ATabbedMenuSwapsWindowsAsItsWheelTurnsAndHidesThemWithIt) {
    auto holder = engine::SceneObject::Create("Tabs Screen", root);
    MakePanel("Tabs", 0, holder);
    TabbedMenu& menu = *holder->AddComponent<TabbedMenu>();
    BKWindow& first = MakeWindow("Missions", true);
    BKWindow& second = MakeWindow("Events", true);
    menu.AddChild(first);
    menu.AddChild(second);
    CreateManager();
    manager->Init();

    menu.ShowMenu();
    world.Step();
    EXPECT_EQ(menu.NextFocus(), "Missions") << "with no focus, the first window's item";

    // These stand for the items on the wheel. They are separate objects from the windows and are
    // matched by name, so the names must be the same as those given to MakeWindow.
    auto missions = engine::SceneObject::Create("Missions", root);
    auto events = engine::SceneObject::Create("Events", root);
    // Centring only picks the item; the window opens in the second callback, when the wheel has
    // stopped. The two must come in this order.
    menu._CenterOnChildCallback(missions.Get());
    menu._FinishedMovingCallback();
    EXPECT_EQ(menu.ActiveScreen(), &first);
    world.StepSeconds(1);
    EXPECT_EQ(first.CurrentAnimateState(), BKWindow::eAnimationState::In);

    // Turning to the next item closes the open window at once; the next one opens when the wheel stops.
    menu._CenterOnChildCallback(events.Get());
    EXPECT_EQ(first.AnimateState(), BKWindow::eAnimationState::Out);
    EXPECT_FALSE(second.GetSceneObject().IsActiveSelf());
    menu._FinishedMovingCallback();
    EXPECT_EQ(second.AnimateState(), BKWindow::eAnimationState::In);

    // No time passes between the turn of the wheel and this call, so one window is still sliding
    // out and the other in. Hiding the menu must cut both slides short and free both frames at
    // once.
    menu.HideMenu();
    EXPECT_FALSE(first.GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(second.GetSceneObject().IsActiveSelf());
    EXPECT_EQ(windows->FreeFrames(), 2u);
    EXPECT_EQ(menu.ActiveScreen(), nullptr);
}

}  // namespace
