/*
 * Drives BulletinManager through scripted backend replies and checks where each bulletin ends up.
 * The fixture replaces the manager's receivers with ones that append a short tag to `routed`, so
 * one comparison covers both the choice of receiver and the order of calls. Receive runs one whole
 * exchange: queue the reply, request, step. The tests cover routing and its gate, the request's
 * contents and replies without bulletins, and the wait between requests on resume.
 */
#include <gtest/gtest.h>

#include "backend/BackendWorld.h"
#include "backend/bulletins/BulletinManager.h"
#include "engine/time/FixedWallClock.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "run/flow/GameController.h"

using namespace game;
using namespace game::TamNetClient;
using test::BackendWorld;

namespace {

// Owning this character opens the gate: without it, sale and outfit bulletins are skipped.
constexpr int32_t kBonusCharacter = 490;

// Bulletins as the backend tags them.
std::string Tagged(const std::string& kind, const std::string& identifier) {
    // `kind` is the class name after "TamNetClient.", namespaces included. Only the identifier is
    // filled in, which the recording receivers dereference without a check.
    return R"({"$classname": "TamNetClient.)" + kind + R"(", "Identifier": ")" + identifier + R"("})";
}

const std::string kPushSale = Tagged("Rumblerun2.GameBulletins.PushSalesBulletin", "push");
const std::string kSale = Tagged("Rumblerun2.GameBulletins.SalesBulletin", "sale");
const std::string kOutfit = Tagged("Rumblerun2.GameBulletins.OutfitSaleBulletin", "outfit");
const std::string kDailyEvent = Tagged("Rumblerun2.DailyEventBulletins.DailyEventTemporaryItem", "event");
const std::string kReceipt = Tagged("Bulletin.Core.ReceiptBulletin", "receipt");

std::string Gift(const std::string& identifier) {
    return Tagged("Rumblerun2.Gifting.GiftBulletin", identifier);
}

std::string BulletinReply(const std::string& bulletins) {
    return R"({"$classname": "TamNetClient.Bulletin.Core.GetActiveBulletinsResponse", "Bulletins": [)" + bulletins +
           "]}";
}

// The manager on the game's network, with every receiver recording what it got.
struct BulletinFixture {
    // The callbacks capture `this`, so the fixture must stay where it was built while the manager
    // can still call them.
    BulletinFixture() {
        b.monitor->SetEnabled(false);  // the schedule's polls stay out of the exchanges
        manager.receivers.pushSale = [this](const auto& bulletin) {
            routed.push_back("push:" + *bulletin->Identifier);
        };
        manager.receivers.flashSale = [this](const auto& bulletin) {
            routed.push_back("sale:" + *bulletin->Identifier);
        };
        manager.receivers.dailyEvent = [this](const auto& bulletin) {
            routed.push_back("event:" + *bulletin->Identifier);
        };
        manager.receivers.outfitPromotion = [this](const auto& outfits) {
            // Records the size rather than identifiers, so a call with an empty list leaves a
            // visible "outfits:0".
            routed.push_back("outfits:" + std::to_string(outfits.size()));
        };
        manager.OnBulletinsLoaded.Add([this] { ++loaded; });
    }

    // Asks for bulletins now and answers with `reply`.
    void Receive(const std::string& reply) {
        // The reply is queued before the request so that it is waiting when the POST goes out; the
        // steps then let the exchange complete.
        b.Answer({reply});
        manager.RequestBulletins(0);
        b.world.Step(10);
    }

    // Must be declared before `manager`, whose initialiser makes the component in this world.
    BackendWorld b;
    BulletinManager& manager = b.world.Make<BulletinManager>("Bulletins");
    std::vector<std::string> routed;
    int loaded = 0;
};

}  // namespace

TEST(BulletinManagerTest, EachKindGoesToItsReceiverBehindTheBonusCharacterGate) {
    BulletinFixture f;
    f.Receive(BulletinReply(kPushSale + "," + kSale + "," + Gift("g1") + "," + kOutfit));
    // The push sale passes without the character. The sale and the outfit are held back, which
    // accounts for the two warnings, yet the outfit receiver is still called, with an empty list.
    EXPECT_EQ(f.routed, (std::vector<std::string>{"push:push", "outfits:0"}));
    EXPECT_EQ(f.b.world.Log().Count(engine::LogLevel::Warning), 2) << "one skip warning per gated element";
    EXPECT_TRUE(f.b.world.Log().Contains(engine::LogLevel::Warning,
                                         "[Bulletins] Skipped bulletin as bulletinsEnabled = false"));
    ASSERT_EQ(f.manager.giftList.size(), 1u);
    EXPECT_EQ(f.loaded, 1);

    User::Instance()->Purchase(kBonusCharacter);
    // Only `routed` starts afresh. The gift list and `loaded` carry over, so the later checks
    // expect totals across both replies.
    f.routed.clear();
    // Mixes valid bulletins with a receipt, a null and an unknown class to show that none of them
    // stops the rest. "g1" is held from the first reply and "g2" comes twice, so the gift list
    // grows from one to two.
    f.Receive(BulletinReply(kSale + "," + kReceipt + ",null," + kDailyEvent + "," + kOutfit + "," + Gift("g1") + "," +
                            Gift("g2") + "," + Gift("g2") + R"(,{"$classname": "TamNetClient.Unknown"})"));
    // The outfits are reported once, as a group, after the single bulletins.
    EXPECT_EQ(f.routed, (std::vector<std::string>{"sale:sale", "event:event", "outfits:1"}))
        << "elements after an unsupported one are still routed";
    EXPECT_TRUE(f.b.world.Log().Contains(engine::LogLevel::Warning,
                                         "Unsupported bulletin TamNetClient.Bulletin.Core.ReceiptBulletin"));
    ASSERT_EQ(f.manager.giftList.size(), 2u) << "a gift already held is not added again";
    EXPECT_EQ(f.manager.giftList[1]->Identifier, std::optional<std::string>("g2"));
    EXPECT_EQ(f.loaded, 2);
}

TEST(BulletinManagerTest, TheRequestCarriesTheZoneOffsetAndAnEmptyOrMissingListStillAnnounces) {
    BulletinFixture f;
    // Local time five and a half hours ahead of UTC.
    constexpr int64_t kOffsetTicks = 198'000'000'000;
    // A tick is 100 ns, so 198,000,000,000 ticks are 19,800 s, or 5.5 hours. The request carries
    // the same offset in milliseconds, 19,800,000, and the log line shows it in hours.
    f.b.world->SetWallClock(
        std::make_unique<engine::FixedWallClock>(engine::kUnixEpochTicks, f.b.world->GetRealClock(), kOffsetTicks));
    // This reply has no "Bulletins" field at all. It is handled like an empty list: the outfit
    // receiver hears of zero outfits and the loaded event fires.
    f.Receive(R"({"$classname": "TamNetClient.Bulletin.Core.GetActiveBulletinsResponse"})");
    // Compares the whole body, so field order and the line breaks between fields are part of what
    // is checked.
    EXPECT_EQ(f.b.Posts().back().body,
              "{\"r\": [{\"$classname\": \"TamNetClient.Bulletin.Core.GetActiveBulletins\",\r\n"
              "\"DebugTimeOffset\": 0,\r\n\"LocalTimeOffset\": 19800000}]}");
    EXPECT_TRUE(f.b.world.Log().Contains(engine::LogLevel::Log, "[Bulletin] Localtime UTC offset (hours): 5.5"));
    EXPECT_EQ(f.routed, std::vector<std::string>{"outfits:0"});
    EXPECT_EQ(f.loaded, 1);

    f.Receive(R"({"$classname": "TamNetClient.TamNetError", "message": "closed"})");
    EXPECT_TRUE(f.b.world.Log().Contains(engine::LogLevel::Error, "Could not get bulletins from server. closed"));
    EXPECT_EQ(f.loaded, 1) << "an error routes nothing";
    EXPECT_GT(f.manager.lastBulletinReceivedTime, 0) << "but it is stamped";
}

TEST(BulletinManagerTest, AResumeAsksAgainOnlyMoreThanThreeMinutesAfterTheLastReply) {
    BulletinFixture f;
    f.b.world.Make<game::GameController>("Game");  // the manager hears the pause through it once started
    // Counts by request name, so the mystery-box POST does not disturb the number. Each comparison
    // adds 0 or 1.
    auto bulletinRequests = [&] {
        int count = 0;
        for (const engine::HttpRequest& post : f.b.Posts())
            count += post.body.find("GetActiveBulletins") != std::string::npos;
        return count;
    };
    // Nothing is asked at start-up; a resume 200 s after it asks once.
    f.b.world.StepSeconds(200);
    EXPECT_EQ(bulletinRequests(), 0);
    // Start-up asks for the mystery-box settings first.
    f.b.Answer({R"({"$classname": "TamNetClient.Rumblerun2.MysteryBox.MysteryBoxResponse"})"});
    // Queued second because replies are handed out in order: the first POST takes the mystery-box
    // answer and the bulletin request takes this one.
    f.b.Answer({BulletinReply("")});
    f.b.world->SendApplicationPause(true);
    f.b.world->SendApplicationPause(false);
    f.b.world.Step(10);
    ASSERT_EQ(bulletinRequests(), 1);
    // Kept aside because the lines below overwrite the field. The last check needs the time of the
    // real reply, which came after the 200 s wait.
    const float replied = f.manager.lastBulletinReceivedTime;

    // Moves the last reply into the past instead of stepping the clock for three minutes. The two
    // ages, 179.9 s and 180.1 s, lie close on either side of the 180 s limit, so a small change to
    // it fails the test.
    f.manager.lastBulletinReceivedTime = engine::Time::RealtimeSinceStartup() - 179.9f;
    f.manager.ApplicationPause(false);
    EXPECT_EQ(bulletinRequests(), 1) << "three minutes are not enough";
    f.manager.lastBulletinReceivedTime = engine::Time::RealtimeSinceStartup() - 180.1f;
    // Called on the manager directly, so this part does not depend on the controller passing the
    // pause on.
    f.manager.ApplicationPause(false);
    f.b.world.Step(3);
    EXPECT_EQ(bulletinRequests(), 2);
    EXPECT_GT(replied, 200);
}
