/*
 * Checks how registered badge paths put counted badges on buttons and how taps take them off
 * again. A path is a chain of panel and button pairs. The tests register paths through Path, bring
 * a panel up with Show, which also runs a frame, and press buttons with Tap at the positions
 * chosen in the fixture's constructor. Tapping the button that ends a visible path removes that
 * path from the manager, and the badges are checked a frame later.
 */
#include "meta/badges/BadgeManager.h"

#include <gtest/gtest.h>

#include "engine/widgets/Label.h"
#include "engine/widgets/PropertyBinding.h"
#include "meta/badges/BadgeComponent.h"
#include "meta/badges/BadgePath.h"
#include "ui/UIFixture.h"

namespace {

using game::BadgeComponent;
using game::BadgeManager;
using game::BadgePath;

/// A main menu with a "Store" button, a shop panel with an "Item" button, and the badge manager with a 20-unit
/// badge template that shows its count.
class BadgeManagerTest : public test::UIFixture {
protected:
    BadgeManagerTest() {
        menu = MakePanel("MainMenu", 1);
        store = &Badged(MakeButton("Store", menu, {-300, 0}));
        shop = MakePanel("Shop", 2);
        item = &Badged(MakeButton("Item", shop, {300, 0}));
        CreateManager();
        engine::Sprite& face = MakeSprite("Badge", {}, {0, 0}, {20, 20});
        badgeTemplate = engine::Ref<engine::SceneObject>(&face.GetSceneObject());
        auto count = engine::SceneObject::Create("Count", badgeTemplate);
        auto label = count->AddComponent<engine::Label>();
        count->AddComponent<engine::PropertyBinding>()->SetLabel(label);
        // Switched off before the manager receives it, so the template itself does not show up as
        // a badge in the scene.
        badgeTemplate->SetActive(false);
        badges = &world.Make<BadgeManager>("Badges");
        badges->basicBadge = badgeTemplate;
        world.Step();
    }

    BadgeComponent& Badged(engine::Button& button) { return *button.GetSceneObject().AddComponent<BadgeComponent>(); }

    // The manager creates the path from the first pair, so the list must not be empty; the path
    // itself takes the later pairs. Only the second pair gets secondTest, later ones get nullptr.
    // FinalizePath comes last, once the chain is complete.
    std::shared_ptr<BadgePath> Path(std::initializer_list<std::pair<std::string_view, std::string_view>> steps,
                                    BadgeManager::IsBadgeVisible secondTest = {}) {
        auto first = steps.begin();
        std::shared_ptr<BadgePath> path = badges->AddPath(first->first, first->second);
        for (auto step = std::next(first); step != steps.end(); ++step) {
            path->AddPath(step->first, step->second, step == std::next(first) ? secondTest : nullptr);
        }
        path->FinalizePath();
        return path;
    }

    void Show(std::string_view panel) {
        manager->DisplayPanel(panel, true);
        world.Step();
    }

    engine::Ref<engine::SceneObject> menu;
    engine::Ref<engine::SceneObject> shop;
    engine::Ref<engine::SceneObject> badgeTemplate;
    BadgeComponent* store = nullptr;
    BadgeComponent* item = nullptr;
    BadgeManager* badges = nullptr;
};

TEST_F(BadgeManagerTest, PathsThroughOneButtonShareACountedBadgeUntilTheLastIsCleared) {
    EXPECT_EQ(store->BadgeIdentifier, "Store");
    Path({{"MainMenu", "Store"}});
    Path({{"MainMenu", "Store"}, {"Shop", "Item"}});
    Path({{"MainMenu", "Store"}});  // equal to the first: not registered
    EXPECT_EQ(badges->Paths().size(), 2u);
    // Both paths share the reference for Store, so it counts once; Item supplies the other.
    EXPECT_EQ(BadgeManager::ScreenButtonReference::ActiveReferences().size(), 2u);
    Show("MainMenu");
    ASSERT_TRUE(store->HasBadge());
    EXPECT_EQ(store->BadgeCount(), 2);
    // The label is read a frame after the count, which gives the binding time to write the number
    // into it.
    world.Step();
    EXPECT_EQ(store->BadgeInstance()->GetComponentInChildren<engine::Label>(true)->GetText(), "2");

    // The one-step path ends at Store and is cleared. The longer one only passes through, so Store
    // keeps its badge and the count falls from 2 to 1.
    Tap({-300, 0});
    EXPECT_EQ(badges->Paths().size(), 1u);
    EXPECT_TRUE(store->HasBadge());
    EXPECT_EQ(store->BadgeCount(), 1);

    Show("Shop");
    ASSERT_TRUE(item->HasBadge());
    Tap({300, 0});
    EXPECT_TRUE(badges->Paths().empty());
    world.Step();
    EXPECT_FALSE(store->HasBadge());
    EXPECT_FALSE(item->HasBadge());
    EXPECT_TRUE(BadgeManager::ScreenButtonReference::ActiveReferences().empty());
}

TEST_F(BadgeManagerTest, AFailingTestHidesItsStepAndEveryLaterOneAndAHiddenEndClearsNothing) {
    // Captured by reference below, so flipping it later changes the answer of a path that is
    // already registered.
    bool visible = false;
    Path({{"MainMenu", "Store"}, {"Shop", "Item"}}, [&visible](const auto&) { return visible; });
    Show("MainMenu");
    Show("Shop");
    ASSERT_TRUE(store->HasBadge());
    EXPECT_TRUE(store->BadgeInstance()->IsActiveSelf());
    // A hidden step leaves the path counted zero times at its button: the frame check drops that badge.
    EXPECT_FALSE(item->HasBadge() && item->BadgeInstance()->IsActiveSelf());
    Tap({300, 0});
    EXPECT_EQ(badges->Paths().size(), 1u);

    visible = true;
    manager->DisplayPanel("Shop", false);
    Show("Shop");
    ASSERT_TRUE(item->HasBadge());
    EXPECT_TRUE(item->BadgeInstance()->IsActiveSelf());
    Tap({300, 0});
    EXPECT_TRUE(badges->Paths().empty());
}

// Half of the 20-unit template is 10. The centre lies 4 right of the corner and 6 below it,
// because a positive yOffset moves the badge down. That gives left 4 - 10 = -6, right 4 + 10 = 14,
// top -6 + 10 = 4 and bottom -6 - 10 = -16.
TEST_F(BadgeManagerTest, ABadgeIsASquareOnItsCornerShiftedByItsOffsets) {
    store->m_badgeLocation = BadgeComponent::EBadgeLocation::BottomLeft;
    store->xOffset = 4;
    store->yOffset = 6;
    Path({{"MainMenu", "Store"}});
    Show("MainMenu");
    ASSERT_TRUE(store->HasBadge());
    auto* widget = store->BadgeInstance()->GetComponent<engine::Widget>().Get();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->LeftAnchor().relative, 0);
    EXPECT_EQ(widget->LeftAnchor().absolute, -6);
    EXPECT_EQ(widget->RightAnchor().absolute, 14);
    EXPECT_EQ(widget->TopAnchor().relative, 0);
    EXPECT_EQ(widget->TopAnchor().absolute, 4);
    EXPECT_EQ(widget->BottomAnchor().absolute, -16);
}

}  // namespace
