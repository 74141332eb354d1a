/*
 * Feeds bulletins of several kinds to DailyEvent::Initialise and checks which are accepted, what
 * they are narrowed to and which item queries answer afterwards. The outcome is read from the
 * event's own bulletin, not from the one passed in. Purchases made part-way through a test change
 * what later Initialise calls find, so the order of steps within a test matters.
 */
#include "meta/events/DailyEvent.h"

#include <gtest/gtest.h>

#include "backend/store/StoreMessages.h"
#include "meta/events/DailyEventFixture.h"

namespace {

using namespace game::TamNetClient::Rumblerun2::DailyEventBulletins;
using game::DailyEvent;
using game::eDailyEventType;

class DailyEventTest : public ::testing::Test, protected test::DailyEventFixture {
protected:
    // Reads the price as the store holds it at that moment, so a discount shows while it is in
    // force. Coins are tried first, then gems, and -1 stands for any other kind of cost. The id
    // must be in the store and have at least one cost.
    int32_t FirstCost(int32_t id) {
        const auto item = store->FindItemID(id);
        const auto* coins =
            dynamic_cast<const game::TamNetClient::Rumblerun2::StoreItems::CoinPackage*>(item->Costs->front().get());
        const auto* gems =
            dynamic_cast<const game::TamNetClient::Rumblerun2::StoreItems::GemPackage*>(item->Costs->front().get());
        return coins ? coins->Coins : gems ? gems->Gems : -1;
    }
};

TEST_F(DailyEventTest, ATrialKeepsOneUnownedItemAndFallsBackToOwnedOnes) {
    auto trial = Make<DailyEventItemTrial>("trial");
    trial->itemIdHints = std::vector<int32_t>{99, 13, 14, 10, 11};  // unknown, free, hidden, then two candidates
    // Owning 11 leaves 10 as the one unowned candidate, which makes the pick certain.
    user->Purchase(11);
    DailyEvent event;
    ASSERT_TRUE(event.Initialise(trial, false));
    EXPECT_EQ(event.type, eDailyEventType::ItemTrial);
    EXPECT_EQ(dynamic_cast<DailyEventItemTrial&>(*event.bulletin).itemIdHints, std::vector<int32_t>{10});
    EXPECT_EQ(trial->itemIdHints->size(), 5u) << "the received bulletin is left as it came";
    EXPECT_TRUE(event.IsItemTrial(10));
    EXPECT_FALSE(event.IsItemTrial(11));

    // The same trial can be used again because its five hints were not cut down. With 10 and 11
    // both owned either may be picked, so the test accepts both.
    user->Purchase(10);
    DailyEvent owned;
    ASSERT_TRUE(owned.Initialise(trial, false)) << "with every candidate owned one of them is still picked";
    const int32_t picked = dynamic_cast<DailyEventItemTrial&>(*owned.bulletin).itemIdHints->front();
    EXPECT_TRUE(picked == 10 || picked == 11);

    auto useless = Make<DailyEventItemTrial>("none");
    // An unknown and a free item leave no candidate even among owned ones, so the event is
    // refused.
    useless->itemIdHints = std::vector<int32_t>{99, 13};
    EXPECT_FALSE(DailyEvent().Initialise(useless, false));
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning, "All item ID's were skipped"));
}

TEST_F(DailyEventTest, ADiscountKeepsTheFirstSetWithAnUnownedItemAndOnlyTheCurrenciesItCosts) {
    user->Purchase(11);
    auto discount = Make<DailyEventItemDiscount>("sale");
    // The first set holds only the owned 11 and is passed over. The second has 10 and 12 unowned
    // and is taken, so the third is not reached although 10 would qualify it too.
    discount->itemSets = std::vector<std::shared_ptr<ItemSet>>{Set({11}), Set({10, 12, 15, 16}), Set({11, 10})};
    discount->coinDiscount = 0.3;
    discount->gemDiscount = 0.25;
    DailyEvent event;
    ASSERT_TRUE(event.Initialise(discount, false));
    const auto& kept = dynamic_cast<DailyEventItemDiscount&>(*event.bulletin);
    ASSERT_EQ(kept.itemSets->size(), 1u);
    EXPECT_EQ(kept.itemSets->front()->itemIds, (std::vector<int32_t>{10, 12})) << "no character, token price";
    EXPECT_DOUBLE_EQ(kept.gemDiscount, 0) << "nothing kept costs gems";
    EXPECT_DOUBLE_EQ(kept.coinDiscount, 0.3);
    EXPECT_TRUE(event.IsDailyEventItem(12));
    EXPECT_FALSE(event.IsDailyEventItem(11));

    event.BeginEvent();
    event.BeginEvent();  // twice is harmless: discounts start from the undiscounted costs
    // 30% off makes 1000 into 700 and 800 into 560; taken off twice it would give 490 and 392.
    // Item 11 is outside the kept set and stays at 40.
    EXPECT_EQ(FirstCost(10), 700);
    EXPECT_EQ(FirstCost(12), 560);
    EXPECT_EQ(FirstCost(11), 40);
    event.EndEvent();
    EXPECT_EQ(FirstCost(10), 1000);
    EXPECT_EQ(FirstCost(12), 800);

    user->Purchase(10);
    user->Purchase(12);
    // The event's bulletin is already narrowed to 10 and 12, so once both are owned nothing is
    // left to discount.
    EXPECT_FALSE(DailyEvent().Initialise(event.bulletin, true));
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning, "[DailyEvent] DailyEvent has been completed"));
}

TEST_F(DailyEventTest, KindsAreCheckedAndOnlyTheirOwnQueriesAnswer) {
    auto bonus = Make<DailyEventCharacterBonus>("bonus");
    // 7 lies outside the characters 0 to 2, and the test checks the range of the replacement
    // rather than one exact value.
    bonus->character = 7;
    DailyEvent character;
    ASSERT_TRUE(character.Initialise(bonus, false));
    const int32_t chosen = dynamic_cast<DailyEventCharacterBonus&>(*character.bulletin).character;
    EXPECT_GE(chosen, 0);
    EXPECT_LE(chosen, 2) << "an unknown character becomes an enabled one";

    auto temporary = Make<DailyEventTemporaryItem>("temporary");
    temporary->itemIds = std::vector<int32_t>{99, 15, 14};
    DailyEvent items;
    ASSERT_TRUE(items.Initialise(temporary, false));
    EXPECT_TRUE(items.IsTemporaryItemEnabled(14));
    EXPECT_FALSE(items.IsTemporaryItemEnabled(15)) << "names no character";

    for (const DailyEvent* other : {&character, &items}) {
        for (int32_t id : {10, 11, 12, 14}) {
            EXPECT_FALSE(other->IsItemTrial(id));
            // This query is checked on the character event alone, so the test says nothing of what
            // a temporary item event answers to it.
            if (other == &character) EXPECT_FALSE(other->IsDailyEventItem(id));
        }
    }
    EXPECT_FALSE(character.IsTemporaryItemEnabled(14));

    EXPECT_FALSE(DailyEvent().Initialise(Make<DailyEventOutfitDiscount>("outfit"), false));
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "[DailyEvent] Unhandled event: "));
    // The outfit bulletin has already logged an error, so the count before and after is compared
    // to show that the football one adds none.
    const int errors = world.Log().Count(engine::LogLevel::Error);
    EXPECT_FALSE(DailyEvent().Initialise(Make<DailyEventFootballBonus>("football"), false))
        << "before the tutorial is complete";
    EXPECT_EQ(world.Log().Count(engine::LogLevel::Error), errors) << "silently";
    EXPECT_TRUE(DailyEvent().Initialise(Make<DailyEventMysteryBoxBonus>("box"), false));
}

TEST_F(DailyEventTest, NothingRunsUntilTheBonusCharacterIsUnlocked) {
    // The same kind of bulletin is accepted while 490 is owned, so taking out that purchase is
    // what causes the refusal.
    std::erase(*user->m_PurchaseList, 490);
    EXPECT_FALSE(DailyEvent().Initialise(Make<DailyEventMysteryBoxBonus>("box"), false));
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error,
                                     "[DailyEvent] Programmer error Expected vrok to be enabled for events to run."));
}

}  // namespace
