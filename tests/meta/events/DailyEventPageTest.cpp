/*
 * Builds a daily event page by hand, gives it events made from bulletins and reads back what its
 * labels hold. Discount takes an event through Initialise and BeginEvent before the page sees it,
 * so those tests start from a discount already in force. They skip when the localised texts are
 * not there, while the countdown test compares against whatever text its key yields.
 */
#include "meta/events/DailyEventPage.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextureWidget.h"
#include "meta/events/DailyEvent.h"
#include "meta/events/DailyEventFixture.h"
#include "meta/events/DailyEventManager.h"
#include "meta/events/ItemDiscountsLayout.h"
#include "ui/localisation/LocalisationManager.h"

namespace {

using namespace game::TamNetClient::Rumblerun2::DailyEventBulletins;

/// A page with its labels, two picture slots for discounted items and the discount star, with the game's texts.
class DailyEventPageTest : public ::testing::Test, protected test::DailyEventFixture {
protected:
    DailyEventPageTest() {
        texts = &world.Make<game::LocalisationManager>("Texts");
        texts->Init();
        engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Page");
        // The fixture leaves the object inactive, and the tests drive the page directly through
        // SetData and UpdateTime.
        object->SetActive(false);
        page = object->AddComponent<game::DailyEventPage>().Get();
        page->titleText = Label("Title", object);
        page->descriptionLabel = Label("Description", object);
        page->timeLabel = Label("Time", object);
        page->discountLabel = Label("Offer", object);
        page->discountStar = engine::SceneObject::Create("Star", object);
        engine::Ref<engine::SceneObject> items = engine::SceneObject::Create("Items", object);
        auto* layout = items->AddComponent<game::DailyEventLayouts::ItemDiscountsLayout>().Get();
        // Two slots are fewer than the three items of the test where everything is bought, so that
        // test can show which items the page picks.
        for (const char* slot : {"Slot 0", "Slot 1"}) {
            layout->layoutTextures.emplace_back(
                engine::SceneObject::Create(slot, items)->AddComponent<engine::TextureWidget>());
        }
        page->layoutRootMultiTexture = engine::Ref<game::DailyEventLayouts::ItemDiscountsLayout>(layout);
    }

    static engine::Ref<engine::Label> Label(std::string_view name, engine::Ref<engine::SceneObject> parent) {
        return engine::SceneObject::Create(name, parent)->AddComponent<engine::Label>();
    }

    std::shared_ptr<game::DailyEvent> Discount(std::vector<int32_t> ids, double coins, double gems) {
        auto bulletin = Make<DailyEventItemDiscount>("sale");
        bulletin->itemSets = std::vector<std::shared_ptr<ItemSet>>{Set(std::move(ids))};
        bulletin->coinDiscount = coins;
        bulletin->gemDiscount = gems;
        auto event = std::make_shared<game::DailyEvent>();
        // An EXPECT is used because gtest's ASSERT macros need a function that returns void.
        EXPECT_TRUE(event->Initialise(bulletin, false));
        event->BeginEvent();
        return event;
    }

    game::LocalisationManager* texts = nullptr;
    game::DailyEventPage* page = nullptr;
};

TEST_F(DailyEventPageTest, TheDiscountFigureIsTheLargestOnTheItemsShown) {
    if (!texts->HasLocalisation("DailyEvent_ItemDiscounts_OfferText")) GTEST_SKIP() << "no baked texts";
    // Items 10 and 12 both cost coins, so the gem rate of 0.25 plays no part and 0.3 becomes 30%.
    page->SetData(Discount({10, 12}, 0.3, 0.25));
    EXPECT_EQ(page->discountLabel->GetText(), "30% OFF") << "the items cost coins";
    EXPECT_TRUE(page->discountStar->IsActiveSelf());
    EXPECT_EQ(page->descriptionLabel->GetText(), "2 outfits are on sale today!");
    EXPECT_EQ(page->titleText->GetText(), "Wardrobe Sale Tuesday");
    EXPECT_TRUE(page->showMeFunc);
}

TEST_F(DailyEventPageTest, WhenEverythingIsBoughtTheFirstItemsStillShow) {
    if (!texts->HasLocalisation("DailyEvent_ItemDiscounts_OfferText")) GTEST_SKIP() << "no baked texts";
    const auto event = Discount({10, 11, 12}, 0.5, 0.2);
    // The purchases come after Discount, because Initialise refuses a discount whose items are all
    // owned already.
    for (int32_t id : {10, 11, 12}) user->Purchase(id);
    page->SetData(event);
    EXPECT_EQ(page->discountLabel->GetText(), "50% OFF") << "the first two slots: coins 0.5, gems 0.2";
    EXPECT_TRUE(page->showMeFunc);
}

TEST_F(DailyEventPageTest, TheCountdownStopsAtZero) {
    auto bulletin = Make<DailyEventMysteryBoxBonus>("box");
    bulletin->EndTimestamp = kNowMillis + 1'000;
    auto event = std::make_shared<game::DailyEvent>();
    ASSERT_TRUE(event->Initialise(bulletin, false));
    page->SetData(event);
    EXPECT_EQ(page->timeLabel->GetText(), texts->GetLocalisation("TimeLeft") + " 00:00:00");
    // The event had one second to run, so three more seconds put the second reading past its end.
    world.StepSeconds(3);
    page->UpdateTime();
    EXPECT_EQ(page->timeLabel->GetText(), texts->GetLocalisation("TimeLeft") + " 00:00:00") << "never negative";
}

}  // namespace
