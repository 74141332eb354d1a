/*
 * Runs the friends page, the gift sender and the gift box page against a scripted backend. A test
 * queues a reply, triggers an action and steps the world until the reply has been handled, then
 * looks at the coins, the counters and the posts that went out. The point throughout is timing:
 * what may change at once, and what has to wait for a good reply. The shared fixture settles the
 * start-up traffic first, so that the tests count only their own requests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "backend/BackendWorld.h"
#include "backend/bulletins/BulletinManager.h"
#include "backend/bulletins/GameBulletins.h"
#include "backend/leaderboards/LeaderboardMessages.h"
#include "core/save/SaveStore.h"
#include "meta/gifts/GiftBoxGive.h"
#include "meta/gifts/GiftBoxPage.h"
#include "meta/mysterybox/MysteryBoxManager.h"
#include "meta/social/FriendsPage.h"
#include "run/flow/GameController.h"
#include "run/player/VrokController.h"

using namespace game;
using namespace game::TamNetClient;
using test::BackendWorld;

namespace {

// The message text matters: the poke test expects to find "down" at the end of the logged error.
const std::string kError = R"({"$classname": "TamNetClient.TamNetError", "message": "down"})";

using Counter = Rumblerun2::LeaderboardOverride::FriendRunCounter;
using Entry = Leaderboards::Standard::LeaderboardEntry;
using Prize = MysteryBoxPrizeDistribution::MysteryBoxPrize;

std::shared_ptr<Counter> FriendCounter(const std::string& id, int32_t runs) {
    auto counter = std::make_shared<Counter>();
    counter->User = std::make_shared<UserAccount::Common::BasicSocialUserInformation>();
    counter->User->Identifier = id;
    counter->Count = runs;
    return counter;
}

std::shared_ptr<Entry> Friend(const std::string& id, const std::string& name) {
    auto entry = std::make_shared<Entry>();
    entry->User = std::make_shared<UserAccount::Common::BasicSocialUserInformation>();
    entry->User->Identifier = id;
    entry->User->DisplayName = name;
    return entry;
}

int32_t Coins() {
    int32_t coins = 0;
    SaveStore::Get("Currency_Coins", coins);
    return coins;
}

// The game's sender over the scripted backend, with the player, the prize tables and the gift pages.
struct SocialFixture {
    // The body runs after the members below have been made, so the manager and the controller
    // already exist here.
    SocialFixture() {
        b.monitor->SetEnabled(false);
        auto coins = std::make_shared<Prize>();
        coins->m_Id = "MysteryBox_Coin";
        coins->probability = 1;
        // Equal bounds make the drawn gift a fixed 500 coins, so nothing in these tests hangs on
        // chance.
        coins->quantityMin = coins->quantityMax = 500;
        auto category = std::make_shared<MysteryBoxPrizeDistribution::Rarities>();
        category->probability = 1;
        category->prizes = {coins};
        boxes.giftMysteryBox.m_rarities = {category};
        b.Answer({test::kVoid});  // the box settings asked for at start-up
        b.world.Step(5);
        controller.tamNetter = b.sender;  // after start-up, which sets up its own
        // Posts up to this point belong to start-up, and Sent skips them.
        posted = b.Posts().size();
    }

    // Counts posts, not occurrences: a body that names the message twice still adds one.
    size_t Sent(std::string_view wireName) const {
        size_t count = 0;
        const auto posts = b.Posts();
        for (size_t i = posted; i < posts.size(); ++i) count += posts[i].body.find(wireName) != std::string::npos;
        return count;
    }

    // Must stay the first member, since the references below are initialised from its world in the
    // order of declaration.
    BackendWorld b;
    size_t posted = 0;
    GameController& controller = b.world.Make<GameController>("Game");
    VrokController& player = b.world.Make<VrokController>("Player");
    MysteryBoxManager& boxes = b.world.Make<MysteryBoxManager>("Boxes");
    GiftBoxGive& picker = b.world.Make<GiftBoxGive>("Picker");
    GiftBoxPage& page = b.world.Make<GiftBoxPage>("Gift Box");
};

}  // namespace

TEST(FriendsPageTest, CollectingPaysOnlyWhenTheBackendResetTheCounter) {
    struct Case {
        std::string reply;
        int32_t before;
        int32_t coins;
        int32_t runsLeft;
    };
    // A full wallet stays full rather than wrap round to a debt.
    for (const Case& c : {Case{kError, 0, 0, 60}, Case{test::kVoid, 0, FriendsPage::kCollectReward, 0},
                          Case{test::kVoid, INT32_MAX - 1, INT32_MAX, 0}}) {
        // A fresh fixture for each case keeps the count of sent posts from carrying over.
        SocialFixture f;
        SaveStore::Set("Currency_Coins", c.before);
        FriendsPage& friends = f.b.world.Make<FriendsPage>("Friends");
        const auto counter = FriendCounter("ann", 60);
        f.b.Answer({c.reply});
        friends.OnCollect(counter);
        f.b.world.Step(10);
        // The request goes out in the failing case too, so the difference in coins and runs comes
        // from the reply alone.
        EXPECT_EQ(f.Sent("CollectFriendRaceCount"), 1u);
        EXPECT_EQ(Coins(), c.coins) << c.reply;
        EXPECT_EQ(counter->Count, c.runsLeft) << c.reply;
    }
}

TEST(FriendsPageTest, APokeIsStampedAtOnceButCountedOnlyOnAGoodReply) {
    SocialFixture f;
    FriendsPage& friends = f.b.world.Make<FriendsPage>("Friends");
    f.b.Answer({kError});
    friends.OnPoke(FriendCounter("ann", 3));
    // Read before the world is stepped, so the stamp must have been written by the call itself and
    // not by the reply. The start value of -1 would show that nothing was stored.
    int64_t stamp = -1;
    SaveStore::Get("LastPoke-ann", stamp);
    EXPECT_GT(stamp, 0);
    f.b.world.Step(10);
    EXPECT_TRUE(f.b.world.Log().Contains(engine::LogLevel::Error, "Could not poke friend. down"));
}

TEST(GiftSendingTest, TheGiftIsConfirmedOnlyByAGoodReplyAndAnErrorKeepsThePrize) {
    SocialFixture f;
    auto prize = std::make_shared<Prize>();
    prize->m_Id = "MysteryBox_Coin";
    prize->quantityAwarded = 500;
    f.picker.mysteryBoxReward = prize;
    int sent = 0;
    int kept = 0;
    f.picker.m_GiftingCallback = [&](bool didSend) { ++(didSend ? sent : kept); };

    f.b.Answer({kError});
    f.picker.GiftTheGift(Friend("ann", "Ann"));
    f.picker.GiftTheGift(Friend("bob", "Bob"));  // ignored: the first is still waiting
    EXPECT_EQ(sent, 0) << "nothing is confirmed before the reply";
    f.b.world.Step(10);
    // Two calls but one post: the gift to the second friend was dropped, not queued.
    EXPECT_EQ(f.Sent("SendGift"), 1u);
    EXPECT_EQ(sent, 0);
    EXPECT_EQ(f.picker.mysteryBoxReward, prize) << "the prize stays to be sent again";

    f.b.Answer({test::kVoid});
    f.picker.GiftTheGift(Friend("ann", "Ann"));
    f.b.world.Step(10);
    // The count is cumulative, the failed attempt plus this one. It also shows that the failure
    // ended the waiting, as a new gift would otherwise be ignored.
    EXPECT_EQ(f.Sent("SendGift"), 2u);
    EXPECT_EQ(sent, 1);
}

TEST(GiftBoxPageTest, ASkipAfterOpeningTakesNoSecondBox) {
    SocialFixture f;
    f.player.GiftBoxesCollected = 2;
    f.page.ShowMenu(GiftBoxPage::GiftingMode::Give);
    f.page.OpenPressed();
    ASSERT_NE(f.page.Reward(), nullptr);
    // Opening is what takes a box from the count, 2 to 1, so the skip that follows must not take
    // another.
    EXPECT_EQ(f.player.GiftBoxesCollected, 1);
    f.page.SkipPressed();
    EXPECT_EQ(f.player.GiftBoxesCollected, 1) << "the opened box was the one skipped";
    EXPECT_TRUE(f.page.IsScreenActive()) << "the second box is prepared";
    f.page.SkipPressed();  // unopened: given up
    EXPECT_EQ(f.player.GiftBoxesCollected, 0);
    EXPECT_FALSE(f.page.IsScreenActive());
}

TEST(GiftBoxPageTest, LeavingAReceivedGiftAfterOpeningReportsItOpenedOnce) {
    SocialFixture f;
    auto gift = std::make_shared<Rumblerun2::Gifting::GiftBulletin>();
    gift->Identifier = std::string("g1");
    gift->GiftType = std::string("MysteryBox_Coin");
    gift->Quantity = 300;
    int opened = 0;
    // Adds one only when the callback is told the gift was opened, so a second report would show
    // as 2.
    f.page.ShowMenu(gift, [&](bool didOpen) { opened += didOpen; });
    f.page.OpenPressed();
    // The 300 comes from the received gift, not from the fixture's gift table, which would pay
    // 500.
    EXPECT_EQ(Coins(), 300);
    f.page.BackButton();
    // Checked before any step: the page reports on leaving and does not wait for the backend.
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(f.page.IsScreenActive());
    f.b.world.Step(10);
    // Opening and leaving together mark the bulletin as read with a single post.
    EXPECT_EQ(f.Sent("MarkBulletinsAsRead"), 1u);
}
