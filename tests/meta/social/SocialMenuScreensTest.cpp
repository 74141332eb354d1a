#include <gtest/gtest.h>

#include "backend/bulletins/BulletinManager.h"
#include "backend/bulletins/GameBulletins.h"
#include "core/save/SaveStore.h"
#include "meta/social/SocialMenu.h"
#include "store/prompts/FacebookLoginManager.h"
#include "support/GameScreens.h"

namespace {

class SocialMenuScreensTest : public test::GameScreens {};

TEST_F(SocialMenuScreensTest, TheTrophyOpensTheSocialMenuWithTheSignInLayoutWhenSignedOut) {
    EnterMenu();
    const size_t requests = world.Http().Requests().size();
    Tap("Leaderboards");
    world.StepSeconds(1);
    ASSERT_TRUE(Shows("InnerSocialMenu"));
    engine::SceneObject* notConnected = Find("NotConnected");
    ASSERT_NE(notConnected, nullptr);
    EXPECT_TRUE(notConnected->IsActiveInHierarchy()) << "signed out, the friends page asks the player to sign in";
    EXPECT_EQ(world.Http().Requests().size(), requests) << "nothing is asked of the backend while signed out";
    Shoot("social-menu");
    Tap("Back");
    EXPECT_FALSE(Shows("InnerSocialMenu"));
}

}  // namespace

namespace {

std::shared_ptr<game::TamNetClient::Rumblerun2::Gifting::GiftBulletin> CoinGift(const std::string& id) {
    auto gift = std::make_shared<game::TamNetClient::Rumblerun2::Gifting::GiftBulletin>();
    gift->Identifier = id;
    gift->GiftType = std::string("MysteryBox_Coin");
    gift->Quantity = 300;
    gift->Sender = std::make_shared<game::TamNetClient::UserAccount::Common::BasicSocialUserInformation>();
    gift->Sender->DisplayName = std::string("Ann");
    return gift;
}

TEST_F(SocialMenuScreensTest, AFriendsGiftOpensOnTheGiftBoxAndLeavesTheList) {
    EnterMenu();
    game::FacebookLoginManager* login = game::FacebookLoginManager::Singleton().Get();
    ASSERT_NE(login, nullptr);
    login->facebookConnectedAuthToken = "signed-in";
    game::BulletinManager* bulletins = game::BulletinManager::Instance().Get();
    ASSERT_NE(bulletins, nullptr);
    bulletins->giftList = {CoinGift("g1"), CoinGift("g2")};
    game::SocialMenu* menu = game::SocialMenu::Instance().Get();
    menu->ShowMenuWithTarget("Gifts");
    world.StepSeconds(3);
    ASSERT_NE(menu->ActiveScreen(), nullptr);
    EXPECT_EQ(menu->ActiveScreen()->GetSceneObject().GetName(), "Gifts");
    bulletins->OnBulletinsLoaded.Raise();
    world.Step();
    ASSERT_TRUE(Find("Gifts Page")->IsActiveInHierarchy()) << "the wheel opened the gifts window";
    ASSERT_NE(Find("GiftEntry_1"), nullptr);
    EXPECT_EQ(TextOf("Text"), "Ann sent you a gift!");
    Shoot("social-gifts");

    int32_t coins = 0;
    game::SaveStore::Get("Currency_Coins", coins);
    Tap("Open Gift");
    world.StepSeconds(0.5f);
    ASSERT_TRUE(Shows("GiftBoxInternal"));
    Tap("Open");
    world.StepSeconds(2);
    Shoot("social-gift-open");
    int32_t after = 0;
    game::SaveStore::Get("Currency_Coins", after);
    EXPECT_EQ(after, coins + 300);
    Tap("Continue");
    world.Step(3);
    EXPECT_FALSE(Shows("GiftBoxInternal"));
    ASSERT_EQ(bulletins->giftList.size(), 1u);
    EXPECT_EQ(bulletins->giftList.front()->Identifier.value_or(""), "g2");
}

}  // namespace
