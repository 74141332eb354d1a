// The tab wheels of the goals and social menus, turned by a finger as a player would: a swipe over the centred
// tab and a tap on a tab beside it both bring the next page in. At 4:3 the tabs beside the centred one still show
// whole, inside the part of the strip that is not faded out.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/render/RenderSystem.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "meta/missions/GoalsMenu.h"
#include "meta/social/SocialMenu.h"
#include "support/GameScreens.h"
#include "ui/components/BKWindow.h"

namespace {

class TabWheelTest : public test::GameScreens {
protected:
    /// The tab of that name on the wheel of the menu whose panel is `menu`.
    engine::SceneObject* TabOf(std::string_view name) const {
        return test::FindPath(root->GetSceneObject(), fmt::format("{}/Tabs/Wheel/{}", m_Menu, name));
    }

    /// The name of the menu's open page once the wheel has settled, or "" when none is open.
    static std::string OpenPage(const game::MultiChildMenu& menu) {
        const game::BKWindow* open = menu.ActiveScreen();
        return open ? open->GetSceneObject().GetName() : std::string();
    }

    void Settle() { world.StepSeconds(2); }

    std::string m_Menu = "InnerGoalsMenu";

    void SwipeTab(std::string_view name, float units) {
        engine::SceneObject* tab = TabOf(name);
        ASSERT_NE(tab, nullptr) << name;
        test::DragObject(world, *root, *tab, {units, 0});
        Settle();
    }

    /// The tab that stands beside the centred one, to its right.
    engine::SceneObject* RightNeighbourOf(std::string_view name) const {
        const engine::SceneObject* centred = TabOf(name);
        engine::SceneObject* best = nullptr;
        // In the wheel's own units: the tabs are its children.
        const auto offset = [centred](const engine::SceneObject& tab) {
            return tab.GetTransform().GetLocalPosition().x - centred->GetTransform().GetLocalPosition().x;
        };
        for (engine::SceneObject* tab : centred->GetParent()->GetChildren()) {
            if (tab->IsActiveInHierarchy() && offset(*tab) > 1 && (!best || offset(*tab) < offset(*best))) best = tab;
        }
        return best;
    }
};

TEST_F(TabWheelTest, SwipingAndTappingTheGoalsTabsTurnsToEachPage) {
    EnterMenu();
    game::GoalsMenu& menu = *game::GoalsMenu::Instance();
    menu.ShowMenu();
    Settle();
    ASSERT_EQ(OpenPage(menu), "Missions");

    // A swipe to the left brings the tab on the right to the middle, and its page opens.
    const engine::SceneObject* next = RightNeighbourOf("Missions");
    ASSERT_NE(next, nullptr);
    const std::string nextName = next->GetName();
    SwipeTab("Missions", -300);
    EXPECT_EQ(OpenPage(menu), nextName);
    EXPECT_TRUE(menu.GetChildPage(nextName)->GetSceneObject().IsActiveInHierarchy());
    EXPECT_FALSE(menu.GetChildPage("Missions")->GetSceneObject().IsActiveInHierarchy());
    Shoot("goals-swiped");

    // A swipe back to the right returns to the missions.
    SwipeTab(nextName, 300);
    EXPECT_EQ(OpenPage(menu), "Missions");

    // A tap on the tab beside the centred one turns the wheel to it.
    const std::string side = RightNeighbourOf("Missions")->GetName();
    Tap(RightNeighbourOf("Missions"), side);
    Settle();
    EXPECT_EQ(OpenPage(menu), side);

    // A short slip of the finger does not change the page.
    SwipeTab(side, -40);
    EXPECT_EQ(OpenPage(menu), side);
}

TEST_F(TabWheelTest, TheSocialMenusTabsTurnBySwipeAndTap) {
    EnterMenu();
    m_Menu = "InnerSocialMenu";
    game::SocialMenu& menu = *game::SocialMenu::Instance();
    menu.ShowMenu();
    Settle();
    ASSERT_EQ(OpenPage(menu), "Friends");
    ASSERT_NE(RightNeighbourOf("Friends"), nullptr);
    const std::string next = RightNeighbourOf("Friends")->GetName();
    SwipeTab("Friends", -300);
    EXPECT_EQ(OpenPage(menu), next);
    EXPECT_FALSE(menu.GetChildPage("Friends")->GetSceneObject().IsActiveInHierarchy());
    ASSERT_NE(RightNeighbourOf(next), nullptr);
    const std::string side = RightNeighbourOf(next)->GetName();
    Tap(RightNeighbourOf(next), side);
    Settle();
    EXPECT_EQ(OpenPage(menu), side);
    Shoot("social-tabs");
}

TEST_F(TabWheelTest, AtFourByThreeTheTabsBesideTheCurrentOneShowWhole) {
    world->GetSystem<engine::RenderSystem>()->SetScreenSize(800, 600);
    EnterMenu();
    struct Menu {
        std::string panel;
        game::MultiChildMenu* menu;
    };
    const Menu menus[] = {{"InnerGoalsMenu", game::GoalsMenu::Instance().Get()},
                          {"InnerSocialMenu", game::SocialMenu::Instance().Get()}};
    for (const Menu& each : menus) {
        SCOPED_TRACE(each.panel);
        m_Menu = each.panel;
        each.menu->ShowMenu();
        Settle();
        const engine::SceneObject* tabs = test::FindPath(root->GetSceneObject(), each.panel + "/Tabs");
        ASSERT_NE(tabs, nullptr);
        const engine::Panel& panel = *tabs->GetComponent<engine::Panel>();
        const glm::vec4 clip = panel.GetFinalClipRegion();
        // The unfaded part of the strip, in the panel's units.
        const float left = clip.x - clip.z * 0.5f + panel.GetClipSoftness().x;
        const float right = clip.x + clip.z * 0.5f - panel.GetClipSoftness().x;
        int shown = 0;
        for (const engine::SceneObject* tab : TabOf(OpenPage(*each.menu))->GetParent()->GetChildren()) {
            const float centre = tabs->GetTransform().InverseTransformPoint(tab->GetTransform().GetPosition()).x;
            if (centre < clip.x - clip.z * 0.5f || centre > clip.x + clip.z * 0.5f) continue;
            const float half = tab->GetComponent<engine::Label>()->GetPrintedSizeOfText().x * 0.5f *
                               tab->GetTransform().GetLocalScale().x;
            EXPECT_GE(centre - half, left - 1) << tab->GetName();
            EXPECT_LE(centre + half, right + 1) << tab->GetName();
            ++shown;
        }
        EXPECT_EQ(shown, 3);
        each.menu->HideMenu();
        Settle();
    }
}

}  // namespace
