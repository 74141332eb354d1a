/*
 * Builds store rows by hand from bare scene objects, calls the layouts' setup methods, and reads
 * back which parts are switched on and what their labels say. The expandable row is wired once in
 * a fixture, the other row inside its single test. No frame is stepped, so each call has to take
 * effect at once. Most checks concern parts that take turns, where showing one must also hide its
 * counterpart.
 */
#include <gtest/gtest.h>

#include "backend/store/StoreMessages.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "support/TestWorld.h"
#include "ui/store/ExpandableLayout.h"
#include "ui/store/NonExpandableLayout.h"

using namespace engine;

namespace {

// Each label gets an object of its own, so a layout can switch one off without touching its
// neighbours.
Ref<Label> MakeLabel(std::string_view name, Ref<SceneObject> parent) {
    return SceneObject::Create(name, parent)->AddComponent<Label>();
}

/// A boost row with five upgrade segments, a price label and two buttons.
class ExpandableLayoutTest : public ::testing::Test {
protected:
    // The world is a member, so it exists before this body creates objects in it.
    ExpandableLayoutTest() {
        Ref<SceneObject> row = SceneObject::Create("Row");
        layout = row->AddComponent<game::ExpandableLayout>().Get();
        layout->m_NameLabel = MakeLabel("Name", row);
        layout->m_ShortDescription = MakeLabel("Short", row);
        layout->m_LongDescription = MakeLabel("Long", row);
        layout->m_IconCountLabel = MakeLabel("Count", row);
        // The price is a group with its label inside. The layout switches the whole group, while
        // Price() finds the figure through the child's name, so "Amount" must match in both
        // places.
        layout->m_Cost = SceneObject::Create("Cost", row);
        MakeLabel("Amount", layout->m_Cost);
        layout->m_UpgradeBar = SceneObject::Create("Bar", row);
        // The segments share one name, so their order in the list is what tells them apart: level
        // n lights the first n.
        for (int i = 0; i < 5; ++i)
            layout->m_UpgradeSegments.push_back(SceneObject::Create("Segment", layout->m_UpgradeBar));
        layout->m_PrimaryButton = SceneObject::Create("Buy", row);
        layout->m_SecondaryButton = SceneObject::Create("Prizes", row);
        layout->m_SecondaryButtonLabel = MakeLabel("Prizes Label", layout->m_SecondaryButton);
    }

    // Costs is optional and starts without a value, so emplace() has to create the list before the
    // package can be pushed into it.
    static std::shared_ptr<game::ExpandableLayout::StoreItem> CostingCoins(int32_t coins) {
        auto item = std::make_shared<game::ExpandableLayout::StoreItem>();
        auto cost = std::make_shared<game::TamNetClient::Rumblerun2::StoreItems::CoinPackage>();
        cost->Coins = coins;
        item->Costs.emplace();
        item->Costs->push_back(cost);
        return item;
    }

    std::string Price() const { return layout->m_Cost->Find("Amount")->FindComponent<Label>()->GetText(); }

    test::TestWorld world;
    game::ExpandableLayout* layout = nullptr;
};

TEST_F(ExpandableLayoutTest, AnUpgradeLightsItsLevelAndHidesTheShortDescription) {
    layout->Setup("Magnet", 3, "Pulls coins in from further away.", "Icon_Magnet", CostingCoins(2500), false);
    EXPECT_TRUE(layout->m_UpgradeBar->IsActiveSelf());
    EXPECT_FALSE(layout->m_ShortDescription->GetSceneObject().IsActiveSelf());
    // Level 3 lights indices 0, 1 and 2 and leaves 3 and 4 dark. The streamed index names the
    // segment that fails.
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(layout->m_UpgradeSegments[i]->IsActiveSelf(), i < 3) << i;
    EXPECT_EQ(layout->GetUpgradeLevel(), 3);
    EXPECT_EQ(Price(), "2,500") << "grouped as the descriptions write amounts";
    EXPECT_EQ(layout->m_LongDescription->GetText(), "Pulls coins in from further away.");

    // The same 2,500 coins are passed as before, so the price goes because the upgrade is at its
    // end and not for want of a cost.
    layout->Setup("Magnet", 5, "Maxed out.", "Icon_Magnet", CostingCoins(2500), true);
    EXPECT_FALSE(layout->m_Cost->IsActiveSelf()) << "a maxed-out upgrade shows no price";

    // The bar and the short description share a place in the row: turning the bar off brings the
    // description back.
    layout->SetUpgradeLevel(false, 0);
    EXPECT_FALSE(layout->m_UpgradeBar->IsActiveSelf());
    EXPECT_TRUE(layout->m_ShortDescription->GetSceneObject().IsActiveSelf());
}

TEST_F(ExpandableLayoutTest, TheSecondButtonTakesTheLongDescriptionsPlace) {
    layout->SetSecondButton(true, "Prizes");
    EXPECT_TRUE(layout->m_SecondaryButton->IsActiveSelf());
    EXPECT_FALSE(layout->m_LongDescription->GetSceneObject().IsActiveSelf());
    // The label is still passed, but the false flag decides, and the long description returns.
    layout->SetSecondButton(false, "Prizes");
    EXPECT_TRUE(layout->m_LongDescription->GetSceneObject().IsActiveSelf());
    // The flag asks for a price, yet -1 overrides it. The 40 that follows shows the group again,
    // so a hidden price does not stick, and below a thousand no separator is added.
    layout->SetCost(true, -1);
    EXPECT_FALSE(layout->m_Cost->IsActiveSelf()) << "a negative cost is hidden, not shown";
    layout->SetCost(true, 40);
    EXPECT_TRUE(layout->m_Cost->IsActiveSelf());
    EXPECT_EQ(Price(), "40");
}

TEST(NonExpandableLayoutTest, AnEmptyNameShowsTheUntitledVariantAndButtonsSwitch) {
    test::TestWorld world;
    Ref<SceneObject> row = SceneObject::Create("Row");
    auto& layout = *row->AddComponent<game::NonExpandableLayout>();
    // The title label lives in one group and the description label in the other, so the name
    // decides which of the two texts can be seen. Nothing is assigned here for icons or the lower
    // button, and the setup calls must manage without them.
    layout.m_TitledGroup = SceneObject::Create("Titled", row);
    layout.m_UntitledGroup = SceneObject::Create("Untitled", row);
    layout.m_TitleLabel = MakeLabel("Title", layout.m_TitledGroup);
    layout.m_DescriptionLabel = MakeLabel("Description", layout.m_UntitledGroup);
    layout.m_TwoButtons = SceneObject::Create("Two", row);
    layout.m_SingleButton = SceneObject::Create("Single", row);
    layout.m_TopButtonLabel = MakeLabel("Top", layout.m_TwoButtons);

    layout.SetupDoubleButton("Sign in", "Get 50 gems", "Icon_Facebook", "Sign in", "Later");
    EXPECT_TRUE(layout.m_TitledGroup->IsActiveSelf());
    EXPECT_TRUE(layout.m_TwoButtons->IsActiveSelf());
    EXPECT_FALSE(layout.m_SingleButton->IsActiveSelf());
    EXPECT_EQ(layout.m_TopButtonLabel->GetText(), "Sign in");

    layout.SetName("");
    EXPECT_FALSE(layout.m_TitledGroup->IsActiveSelf());
    EXPECT_TRUE(layout.m_UntitledGroup->IsActiveSelf());
    // The row still has its two buttons from the earlier call, so this checks that the pair is put
    // away as well as that the single button appears.
    layout.SetupSingleButton("", "Watch a video", "Icon_Graphic_Earn", nullptr, "Icon_Graphic_Gem", 5);
    EXPECT_TRUE(layout.m_SingleButton->IsActiveSelf());
    EXPECT_FALSE(layout.m_TwoButtons->IsActiveSelf());
    EXPECT_EQ(layout.m_DescriptionLabel->GetText(), "Watch a video");
}

}  // namespace
