/*
 * Drives a small set of screens through taps, the back key and direct calls, then checks which
 * panels show, which screen is current and which ones wait beneath it. The current screen is kept
 * apart from the stack: TopScreen() is the one in front, and Stack() holds only those below. The
 * first fixture opens A and lets it settle, so its tests begin with A current and an empty stack.
 * The second covers a page that can be left by its button or by the back key.
 */
#include <gtest/gtest.h>

#include "engine/widgets/Button.h"
#include "ui/UIFixture.h"
#include "ui/screens/EndFlowPage.h"
#include "ui/screens/UISingletonScreen.h"

using game::UIScreen;
using test::NamedScreen;

namespace {

// The least a concrete page needs: a screen name, which matches the panel made for it below, and a
// button handed in from the test to fill the inherited field.
class ResultPage final : public game::UISingletonScreen<ResultPage, game::EndFlowPage> {
    DESCRIBED(ResultPage);

public:
    std::string_view m_ScreenName() const override { return "Result"; }
    void SetButton(engine::Button& button) { m_FullScreenButton = engine::Ref<engine::Button>(&button); }
};
DESCRIBE(ResultPage, game::EndFlowPage) {}

class ScreenStackTest : public test::UIFixture {
protected:
    // Screens and buttons are made before the manager. A panel added later needs another Init(),
    // as the wait panel test shows.
    ScreenStackTest() {
        a = &MakeScreen("A");
        b = &MakeScreen("B");
        popup = &MakeScreen("Popup", true);
        const engine::Ref<engine::SceneObject> panelA(a->GetSceneObject().FindChild("A"));
        MakeButton("Open B", panelA, {-200, 0}, [this] { b->ShowMenu(); });
        MakeButton("Open Popup", panelA, {200, 0}, [this] { popup->ShowMenu(); });
        CreateManager();
        a->ShowMenu();
        // Two frames let the next-frame hook of this show run, so the tests start with a->hooks at
        // 1.
        world.Step(2);
    }

    NamedScreen* a = nullptr;
    NamedScreen* b = nullptr;
    NamedScreen* popup = nullptr;
};

TEST_F(ScreenStackTest, AScreenShownOverAnotherCoversItAndTheBackKeyBringsItBack) {
    EXPECT_EQ(a->hooks, 1) << "the next-frame hook of the first show";
    Tap({-200, 0});
    EXPECT_EQ(UIScreen::TopScreen(), b);
    EXPECT_EQ(UIScreen::Stack(), std::vector<UIScreen*>{a});
    EXPECT_TRUE(Shows("B"));
    EXPECT_FALSE(Shows("A"));
    EXPECT_FALSE(a->IsScreenActive());

    PressBack();
    EXPECT_EQ(UIScreen::TopScreen(), a);
    EXPECT_TRUE(UIScreen::Stack().empty());
    EXPECT_TRUE(Shows("A"));
    EXPECT_FALSE(Shows("B"));
    // One show comes from the fixture and one from the back key, hence 2. The hook follows a frame
    // later, so it is checked only after more steps.
    EXPECT_EQ(a->shows, 2) << "the screen below is shown again";
    world.Step(2);
    EXPECT_EQ(a->hooks, 2);

    // The last screen hides, and the key stays with it: pressing again only hides it again.
    PressBack();
    EXPECT_EQ(UIScreen::TopScreen(), nullptr);
    EXPECT_FALSE(Shows("A"));
    EXPECT_TRUE(game::BackKey::IsBound());
    PressBack();
    EXPECT_EQ(world->ExceptionCount(), 0);
}

TEST_F(ScreenStackTest, APopupLeavesTheScreenBelowShownAndGivesTheKeyBack) {
    Tap({200, 0});
    EXPECT_EQ(UIScreen::TopScreen(), popup);
    EXPECT_TRUE(Shows("Popup"));
    EXPECT_TRUE(Shows("A"));
    EXPECT_TRUE(a->IsScreenActive());

    PressBack();
    EXPECT_EQ(UIScreen::TopScreen(), a);
    EXPECT_FALSE(Shows("Popup"));
    EXPECT_TRUE(Shows("A"));
    EXPECT_EQ(a->shows, 1) << "a popup never hid the screen below";
    PressBack();
    EXPECT_FALSE(Shows("A")) << "the key went back to A";
}

TEST_F(ScreenStackTest, HidingAScreenOffTheTopOnlyTakesItOut) {
    b->ShowMenu();
    popup->ShowMenu();
    // The extra parentheses keep the comma between a and b from splitting the macro's arguments.
    // Lists with one element do without them.
    ASSERT_EQ(UIScreen::Stack(), (std::vector<UIScreen*>{a, b}));

    // A stacked screen leaves the stack; those above it stay.
    b->HideMenu();
    EXPECT_EQ(UIScreen::Stack(), std::vector<UIScreen*>{a});
    EXPECT_EQ(UIScreen::TopScreen(), popup);

    // Showing the current screen again changes nothing in the stack.
    popup->ShowMenu();
    EXPECT_EQ(UIScreen::Stack(), std::vector<UIScreen*>{a});

    // A hide in the frame of the show cancels its pending hook.
    const int hooks = popup->hooks;
    // No frame has run since the popup was shown, so its hook is still pending here. Three steps
    // would give it time to run if hiding left it in place.
    popup->HideMenu();
    world.Step(3);
    EXPECT_EQ(popup->hooks, hooks);
    EXPECT_EQ(UIScreen::TopScreen(), a);

    // A screen neither current nor stacked only hides its panel.
    b->HideMenu();
    EXPECT_EQ(UIScreen::TopScreen(), a);
    EXPECT_TRUE(UIScreen::Stack().empty());
}

TEST_F(ScreenStackTest, ClearingTheStackHidesEveryActiveScreen) {
    b->ShowMenu();
    popup->ShowMenu();
    // With false the screens in the stack go but the popup stays current; with true it goes too,
    // and StackPop() then has only null to give.
    UIScreen::ClearStack(false);
    EXPECT_TRUE(UIScreen::Stack().empty());
    EXPECT_EQ(UIScreen::TopScreen(), popup) << "the current screen stays without hideActive";
    EXPECT_FALSE(Shows("B"));
    UIScreen::ClearStack(true);
    EXPECT_EQ(UIScreen::TopScreen(), nullptr);
    EXPECT_FALSE(Shows("Popup"));
    EXPECT_EQ(UIScreen::StackPop(), nullptr);
}

TEST_F(ScreenStackTest, TheWaitPanelsCancelButtonHoldsTheBackKeyUntilTapped) {
    engine::Ref<engine::SceneObject> wait = MakePanel("Wait", 50);
    MakeButton("BackButton", wait, {0, -200}, [this] { manager->WaitCancelButtonCallback(); });
    manager->Init();  // the wait panel was made after the manager

    manager->DisplayWaitPanelWithCancelButton(true);
    PressBack();
    EXPECT_EQ(UIScreen::TopScreen(), a) << "the back key is ignored while the cancel button shows";
    EXPECT_FALSE(game::BackKey::IsEnabled());

    // The tap runs the cancel callback, which turns the key back on. The same press that did
    // nothing before now hides A, and nothing lies beneath it to take its place.
    Tap({0, -200});
    EXPECT_TRUE(game::BackKey::IsEnabled());
    PressBack();
    EXPECT_EQ(UIScreen::TopScreen(), nullptr);
}

class EndFlowPageTest : public test::UIFixture {};

TEST_F(EndFlowPageTest, TheFullScreenButtonAndTheBackKeyBothMoveTheFlowOn) {
    NamedScreen& menu = MakeScreen("MainMenu");
    auto holder = engine::SceneObject::Create("Result Screen", root);
    engine::Ref<engine::SceneObject> panel = MakePanel("Result", 0, holder);
    ResultPage& page = *holder->AddComponent<ResultPage>();
    engine::Button& next = MakeButton("Next", panel, {0, 0});
    page.SetButton(next);
    CreateManager();
    EXPECT_EQ(ResultPage::Instance().Get(), &page);

    // The end of a run lays the pages out below the one shown.
    UIScreen::PushWithoutShowing(&menu);
    // No screen is current before this show, so the menu pushed by hand is all that lies below the
    // page, and leaving the page brings it up.
    page.ShowMenu();
    world.Step();
    Tap({0, 0});
    EXPECT_EQ(UIScreen::TopScreen(), &menu);
    EXPECT_TRUE(Shows("MainMenu"));
    EXPECT_FALSE(next.GetSceneObject().IsActiveSelf()) << "the button goes with its page";

    // Now the menu is current, so showing the page stacks it in the ordinary way. The back key
    // must lead to the same place as the button did.
    page.ShowMenu();
    EXPECT_EQ(UIScreen::Stack(), std::vector<UIScreen*>{&menu});
    PressBack();
    EXPECT_EQ(UIScreen::TopScreen(), &menu);
    EXPECT_FALSE(Shows("Result"));
}

}  // namespace
