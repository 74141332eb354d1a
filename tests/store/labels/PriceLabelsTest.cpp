/*
 * Drives two price widgets on bare scene objects: a label that shows what a store item costs, and
 * a coin counter that counts up to a new total. The fixture wires the label's icon and text by
 * hand, so a test calls the widget and then reads the text and icon state it left. Steps within a
 * test share one widget, so what an earlier step left on show is the starting point of the next.
 */
#include "store/labels/PriceRewardLabel.h"

#include "core/save/User.h"
#include "engine/time/Time.h"
#include "engine/widgets/Label.h"
#include "store/StoreCatalogue.h"
#include "store/labels/CoinsContainer.h"
#include "ui/UIFixture.h"

namespace {

using game::PriceRewardLabel;
using namespace test::catalogue;

class PriceLabelsTest : public test::UIFixture {
protected:
    PriceLabelsTest() {
        CreateManager();
        auto panel = MakePanel("Prices");
        label = panel->AddComponent<PriceRewardLabel>().Get();
        label->m_Sprite = engine::Ref<engine::Sprite>(&MakeSprite("Icon", panel, {0, 0}, {8, 8}));
        label->m_SoftCurrencyCostLabel = engine::SceneObject::Create("Amount", panel)->AddComponent<engine::Label>();
    }

    PriceRewardLabel* label = nullptr;
};

TEST_F(PriceLabelsTest, ShowsTheFirstCostWithItsIcon) {
    label->SetFromItem(*Item(1, "Gems_2", Gems(12), {}));
    EXPECT_TRUE(label->HasReceivedCosts);
    EXPECT_EQ(label->m_SoftCurrencyCostLabel->GetText(), "12");
    EXPECT_TRUE(label->m_Sprite->GetSceneObject().IsActiveSelf());

    label->SetFromItem(*Item(2, "Coins_1", Coins(300), {}));
    EXPECT_EQ(label->m_SoftCurrencyCostLabel->GetText(), "300");
    // Thousands are grouped, as the descriptions beside the price write them.
    label->SetFromItem(*Item(4, "Coins_2", Coins(12500), {}));
    EXPECT_EQ(label->m_SoftCurrencyCostLabel->GetText(), "12,500");
    // Puts 300 back, the text that the social cost below must leave alone.
    label->SetFromItem(*Item(2, "Coins_1", Coins(300), {}));

    // A social cost is shown by nobody here: the label keeps what it showed.
    auto social = Item(3, "Like", nullptr, {});
    social->Costs->push_back(std::make_shared<FacebookPackage>());
    // Hidden by hand first, so that a label which switched its icon on for the social cost would
    // be caught.
    label->m_Sprite->GetSceneObject().SetActive(false);
    label->SetFromItem(*social);
    EXPECT_FALSE(label->HasReceivedCosts);
    EXPECT_EQ(label->m_SoftCurrencyCostLabel->GetText(), "300");
    EXPECT_FALSE(label->m_Sprite->GetSceneObject().IsActiveSelf());

    // Set takes the text as given, and for this type it leaves the icon hidden.
    label->Set("3", PriceRewardLabel::PriceRewardType::GreenDice);
    EXPECT_FALSE(label->m_Sprite->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(label->m_SoftCurrencyCostLabel->GetText(), "3");
}

TEST_F(PriceLabelsTest, ACounterCountsUpFromTheNumberShown) {
    game::User& user = world.Make<game::User>();
    // The counter starts from this stored 50 once UpdateValues has run.
    user.SetSetting("Currency_Coins", 50);
    auto& coins = world.Make<game::CoinsContainer>();
    coins.m_coins = engine::SceneObject::Create("Coins", root)->AddComponent<engine::Label>();
    coins.UpdateValues();
    coins.IncrementCoinCount(100);
    world.StepSeconds(1);
    // Halfway through the two seconds: 50 + 100 / 2 = 100, with a margin of 2 for the frame steps.
    EXPECT_NEAR(coins.CurrentCoins(), 100, 2);
    coins.IncrementCoinCount(10);  // from what is shown, to 160, over a fresh two seconds
    // A little over two seconds, so the count has ended and the total can be compared exactly.
    world.StepSeconds(2.1f);
    EXPECT_EQ(coins.CurrentCoins(), 160);
    EXPECT_EQ(coins.m_coins->GetText(), "160");
}

}  // namespace
