/*
 * Checks how the UI manager finds panels, labels and sprites by name, shows and hides panels, and
 * tells listeners. Tests build their scene objects first and call CreateManager afterwards, since
 * it collects what already exists. Two records matter: whether a panel's object is active, and a
 * list of active panels that misses those shown before anyone listens, so the two can disagree.
 */
#include <gtest/gtest.h>

#include "engine/widgets/Label.h"
#include "ui/UIFixture.h"

namespace {

class UIBaseTest : public test::UIFixture {};

TEST_F(UIBaseTest, RegistersPanelsByNameAndHidesThemExceptIgnoredOnes) {
    engine::Ref<engine::SceneObject> menu = MakePanel("MainMenu");
    engine::Ref<engine::SceneObject> list = MakePanel("List", 1, menu);
    list->SetTag("IgnorePanel");
    engine::Ref<engine::SceneObject> twin = MakePanel("MainMenu", 0, MakePanel("Elsewhere"));
    // Labels are picked up by their object's name: ManagedLabel Score is found later, Label Plain
    // is not.
    auto& label = *engine::SceneObject::Create("ManagedLabel Score", menu)->AddComponent<engine::Label>();
    engine::SceneObject::Create("Label Plain", menu)->AddComponent<engine::Label>();
    CreateManager();

    EXPECT_EQ(manager->GetPanel("MainMenu"), menu->GetComponent<engine::Panel>().Get()) << "the first one counts";
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "Duplicate panel:MainMenu"));
    EXPECT_FALSE(menu->IsActiveSelf());
    EXPECT_TRUE(twin->IsActiveSelf()) << "the duplicate is left alone";
    EXPECT_TRUE(list->IsActiveSelf()) << "an inner panel keeps its state";
    EXPECT_EQ(manager->GetPanel("List"), nullptr);
    EXPECT_EQ(manager->DisplayPanel("List", false), nullptr);
    EXPECT_EQ(manager->GetLabel("ManagedLabel Score"), &label);
    EXPECT_EQ(manager->GetLabel("Label Plain"), nullptr);
    EXPECT_NE(manager->GetSprite("ManagedSprite Fade"), nullptr);
    EXPECT_EQ(manager->GetAllPanels().size(), 3u) << "Fade, MainMenu, Elsewhere";
}

TEST_F(UIBaseTest, ListenersHearEachChangeOnceAndDisableAllHidesTheListedOldestFirst) {
    for (const char* name : {"A", "B", "C"}) MakePanel(name);
    CreateManager();
    manager->DisplayPanel("A", true);  // before any listener: never listed
    std::vector<std::string> heard;
    manager->OnPanelEnabled.Add([&heard](engine::Panel* panel) { heard.push_back("+" + panel->GetName()); });
    manager->OnPanelDisabled.Add([&heard](engine::Panel* panel) { heard.push_back("-" + panel->GetName()); });
    manager->DisplayPanel("B", true);
    // B is already shown, so this second call neither adds to the list nor reaches the listeners.
    manager->DisplayPanel("B", true);
    manager->DisplayPanel("C", true);
    EXPECT_EQ(manager->GetActivePanels(), (std::vector<std::string>{"B", "C"}));

    manager->DisableAllPanels();
    EXPECT_TRUE(manager->GetActivePanels().empty());
    EXPECT_EQ(heard, (std::vector<std::string>{"+B", "+C", "-B", "-C"}));
    EXPECT_TRUE(Shows("A")) << "it was shown before anyone listened";
}

TEST_F(UIBaseTest, TheTopPanelIsTheLastShownOneThatIsNoCoverOrFrame) {
    MakePanel("Menu");
    MakePanel("Shop");
    MakePanel("ToastMessage");
    MakePanel("Window01");
    CreateManager();
    EXPECT_EQ(manager->GetTopPanel(), nullptr) << "the fade never counts";
    manager->DisplayPanel("Menu", true);
    manager->DisplayPanel("Shop", true);
    manager->DisplayPanel("ToastMessage", true);
    manager->DisplayPanel("Window01", true);
    EXPECT_EQ(manager->GetTopPanel(), PanelOf("Shop"));
    // No listener was added in this test, so the top panel cannot come from the active list. With
    // Shop at the lowest depth, Menu takes over.
    PanelOf("Shop")->SetDepth(INT_MIN);
    EXPECT_EQ(manager->GetTopPanel(), PanelOf("Menu"));
}

TEST_F(UIBaseTest, DisablePanelCallbackHidesThePanelOfTheTappedButtonSilently) {
    engine::Ref<engine::SceneObject> popup = MakePanel("Popup");
    // manager is read when the button is tapped, so the callback may be made before CreateManager
    // runs.
    MakeButton("Close", popup, {0, 0}, [this] { manager->DisablePanelCallback(); });
    CreateManager();
    int hidden = 0;
    // Panels shown while nobody listens are not listed, so listeners are added before Popup is
    // shown, even one that does nothing. The last check needs Popup on the list.
    manager->OnPanelEnabled.Add([](engine::Panel*) {});
    manager->OnPanelDisabled.Add([&hidden](engine::Panel*) { ++hidden; });
    manager->DisplayPanel("Popup", true);
    Tap({0, 0});
    EXPECT_FALSE(Shows("Popup"));
    EXPECT_EQ(hidden, 0);
    EXPECT_TRUE(manager->IsPanelActive("Popup")) << "the list is not told";
}

}  // namespace
