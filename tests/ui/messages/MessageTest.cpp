/*
 * Opens the message box in its three forms and answers it by tap or back key, recording which
 * callbacks ran. A Display call fills in the texts and icon, switches on one button group and
 * keeps the callbacks; OnTickPressed or OnCrossPressed then hides the box and runs the matching
 * one. The order in which these callbacks append to one list is what most checks read.
 */
#include "ui/messages/Message.h"

#include <string>
#include <vector>

#include "engine/widgets/Label.h"
#include "ui/UIFixture.h"

namespace {

using game::Message;

/// The message box as the game lays it out: a popup panel with its title, text and icon, and three button sets
/// whose buttons are bound to the box's tick and cross.
class MessageTest : public test::UIFixture {
protected:
    static constexpr glm::vec2 kTick{0, -150};
    // The yes/no and the sign-in groups use the same two points, so a tap reaches the right button
    // only while the other group is inactive.
    static constexpr glm::vec2 kYes{-150, -150};
    static constexpr glm::vec2 kNo{150, -150};

    MessageTest() {
        auto holder = engine::SceneObject::Create("Message Screen", root);
        engine::Ref<engine::SceneObject> panel = MakePanel("Message", 20, holder);
        box = holder->AddComponent<Message>().Get();
        // As a popup the box leaves the menu showing beneath it, which is why the menu is on top
        // again once the box closes.
        box->m_Popup = true;
        // The box is handed its icon and groups below but not these two labels; their object names
        // are what ties them to it.
        title = MakeLabel("ManagedLabel MessageTitle", panel);
        text = MakeLabel("ManagedLabel MessageMessage", panel);
        box->m_MessageIcon = engine::Ref<engine::Sprite>(&MakeSprite("Icon", panel, {0, 100}, {64, 64}));
        box->m_SimpleGroup = MakeGroup("Simple", panel, {{"Tick", kTick, "OnTickPressed"}});
        box->m_YesNoGroup = MakeGroup("YesNo", panel, {{"Yes", kYes, "OnTickPressed"}, {"No", kNo, "OnCrossPressed"}});
        box->m_FacebookOrCancelGroup =
            MakeGroup("Social", panel, {{"SignIn", kYes, "OnTickPressed"}, {"Cancel", kNo, "OnCrossPressed"}});

        menu = &MakeScreen("MainMenu");
        CreateManager();
        world.Step();
        // The menu has to show before a box opens, because the tests expect to return to it as the
        // top screen.
        menu->ShowMenu();
        world.Step();
    }

    struct ButtonSpec {
        std::string name;
        glm::vec2 at;
        std::string method;
    };

    engine::Ref<engine::SceneObject> MakeGroup(std::string_view name, engine::Ref<engine::SceneObject> panel,
                                               const std::vector<ButtonSpec>& buttons) {
        auto group = engine::SceneObject::Create(name, panel);
        for (const ButtonSpec& spec : buttons) {
            // The handler is given as a component and a method name, so the name must match a
            // method of the box exactly.
            MakeButton(spec.name, group, spec.at)
                .onClick.emplace_back(engine::Ref<engine::Component>(box), spec.method);
        }
        return group;
    }

    engine::Label* MakeLabel(std::string_view name, engine::Ref<engine::SceneObject> parent) {
        return engine::SceneObject::Create(name, parent)->AddComponent<engine::Label>().Get();
    }

    engine::Callback<> Record(std::string what) {
        // Copies the text but keeps a pointer to the fixture, so the callback may run only while
        // the test is alive.
        return [this, what] { pressed.push_back(what); };
    }

    Message* box = nullptr;
    test::NamedScreen* menu = nullptr;
    engine::Label* title = nullptr;
    engine::Label* text = nullptr;
    std::vector<std::string> pressed;
};

TEST_F(MessageTest, TheTickHidesTheBoxThenRunsItsCallback) {
    box->DisplaySimpleMessage("Well done", "You found it.",
                              [this] { pressed.push_back(Shows("Message") ? "tick while showing" : "tick"); });
    world.Step();
    EXPECT_TRUE(Shows("Message"));
    EXPECT_TRUE(Shows("MainMenu")) << "the box is a popup over the menu";
    EXPECT_EQ(title->GetText(), "Well done");
    EXPECT_EQ(text->GetText(), "You found it.");
    EXPECT_TRUE(box->m_SimpleGroup->IsActiveSelf());
    EXPECT_FALSE(box->m_YesNoGroup->IsActiveSelf());
    EXPECT_FALSE(box->m_MessageIcon->GetSceneObject().IsActiveSelf()) << "no icon asked for";

    Tap(kTick);
    EXPECT_FALSE(Shows("Message"));
    EXPECT_EQ(pressed, std::vector<std::string>{"tick"});
    EXPECT_EQ(game::UIScreen::TopScreen(), menu);
}

TEST_F(MessageTest, TheBackKeyAnswersNoOnAQuestionAndTicksASimpleBox) {
    box->DisplayYesNoMessage("Quit?", "Leave the game?", Record("yes"), Record("no"));
    // No frame is stepped after the display, so the box must take the back key at once.
    PressBack();
    EXPECT_FALSE(Shows("Message"));
    EXPECT_EQ(pressed, std::vector<std::string>{"no"});

    box->DisplaySimpleMessage("Note", "Just so you know.", Record("tick"));
    PressBack();
    EXPECT_EQ(pressed, (std::vector<std::string>{"no", "tick"}));

    box->DisplayFacebookOrCancelMessage("Sign in", "Keep your progress?", Record("sign in"), Record("cancel"));
    Tap(kYes);
    EXPECT_EQ(pressed.back(), "sign in");
}

TEST_F(MessageTest, ADisplayReplacesTheContentAndTheCallbacksOfTheShowingBox) {
    box->DisplayYesNoMessage("First", "One", Record("first yes"), Record("first no"));
    world.Step();
    // The first question is neither answered nor cancelled: its two callbacks are dropped without
    // running. One tap then returns to the menu, so the box is not stacked on itself.
    box->DisplaySimpleMessage("Second", "Two", Record("second tick"));
    EXPECT_EQ(title->GetText(), "Second");
    EXPECT_FALSE(box->m_YesNoGroup->IsActiveSelf());
    Tap(kTick);
    EXPECT_EQ(pressed, std::vector<std::string>{"second tick"});
    EXPECT_EQ(game::UIScreen::TopScreen(), menu);
}

TEST_F(MessageTest, ACallbackMayOpenTheBoxAgain) {
    box->DisplayYesNoMessage(
        "Restart?", "Start the run again?",
        [this] { box->DisplaySimpleMessage("Restarting", "Here we go.", Record("second")); }, Record("no"));
    Tap(kYes);
    EXPECT_TRUE(Shows("Message"));
    EXPECT_EQ(title->GetText(), "Restarting");
    Tap(kTick);
    EXPECT_FALSE(Shows("Message"));
    EXPECT_EQ(pressed, std::vector<std::string>{"second"});
}

TEST_F(MessageTest, AnIconNoAtlasHoldsKeepsTheLastPicture) {
    box->DisplaySimpleMessage("Gems", "Three gems for you.", {}, "Icon_Nowhere");
    EXPECT_TRUE(box->m_MessageIcon->GetSceneObject().IsActiveSelf());
    // "Box" is the picture that the icon had before the call: an unknown name still switches the
    // icon on but does not change its sprite. Leaving the name out, as below, switches the icon
    // off.
    EXPECT_EQ(box->m_MessageIcon->GetSpriteName(), "Box");

    box->DisplaySimpleMessage("Gems", "No picture this time.", {});
    EXPECT_FALSE(box->m_MessageIcon->GetSceneObject().IsActiveSelf());
}

}  // namespace
