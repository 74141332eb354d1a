/*
 * Checks how RR2GlobalConfig obtains its key-value configuration and turns it into typed values.
 * The configuration arrives as a backend reply, which is also stored in the user's settings; when
 * a fetch fails or brings the wrong class, the stored copy is used instead. Getters convert
 * loosely typed JSON on demand and give an empty result when a key is missing or unusable. The
 * offer lists are built on first read and reused until the configuration is set again. Some tests
 * run the whole exchange, others hand the elements in directly.
 */
#include <gtest/gtest.h>

#include "backend/BackendWorld.h"
#include "backend/configuration/ConfigurationMessages.h"
#include "backend/configuration/RR2GlobalConfig.h"
#include "engine/json/Json.h"

using namespace game;
using namespace game::TamNetClient;
using test::BackendWorld;

namespace {

// The types are mixed on purpose for the conversions: rechargeTime is a number in quotes, one
// reward is fractional, and the first offer gives its kind as the flag rewardIsCoins where the
// second names it in rewardType.
constexpr const char* kConfigurationReply =
    R"({"$classname": "TamNetClient.GenericConfiguration.Core.GetGenericConfigurationResponse", "Elements": {
        "Day1Skateboards": 3, "EarnCoinsEnabled": true, "MessageManagement": {"Popups": 2},
        "EarnCoinsLinks": [{"localisationID": "Watch", "reward": 20, "url": "https://example.org", "rewardIsCoins": false}],
        "EarnCoinsWaterfall": [{"localisationID": "Daily", "reward": 5.5, "rewardType": "Gems", "rechargeTime": "60",
                                "uniqueID": "w1"}]}})";

// The text must be a JSON object. It is returned by value, so the result does not depend on the
// parsed document.
engine::Json::Object Elements(const char* json) {
    return engine::Json::Parse(json)->AsObject();
}

}  // namespace

TEST(RR2GlobalConfigTest, TheReplyIsStoredAndAnErrorLaterRestoresIt) {
    BackendWorld b;
    b.link->LastPollTime = 1;  // the poll stays out of the exchange
    auto& config = b.world.Make<RR2GlobalConfig>("Config");
    b.Answer({kConfigurationReply});
    b.world.Step(10);
    ASSERT_TRUE(config.ConfigKeyValues());
    EXPECT_EQ(b.Posts().back().body,
              "{\"r\": [{\"$classname\": \"TamNetClient.GenericConfiguration.Core.GetGenericConfiguration\"}]}");
    EXPECT_EQ(config.Day1SkateboardQuantity(), 3);
    std::string stored;
    ASSERT_TRUE(User::Instance()->GetSetting(TamNetGlobalConfig::kCachedConfigurationKey, stored));
    // Searching backwards from position 0 can match at the very start alone, so this is a
    // starts-with test: the stored text is the whole reply with its class name, not just the
    // elements.
    EXPECT_EQ(
        stored.rfind("{\"$classname\": \"TamNetClient.GenericConfiguration.Core.GetGenericConfigurationResponse\",", 0),
        0u);

    // A later run whose fetch fails falls back on the stored copy.
    config.ConfigKeyValues(std::nullopt);
    // Emptying the values first matters: with nothing left in memory, the 3 read below can come
    // from the stored copy alone.
    config.OnConfigurationFailed("no exchange");
    EXPECT_EQ(config.Day1SkateboardQuantity(), 3);
    EXPECT_EQ(config.EarnCoinsEnabled(), true);
    ASSERT_TRUE(config.MessageManagementData());

    // So does one that a lying server answers with a reply of another class, which takes nothing's place.
    b.Answer({R"({"$classname": "TamNetClient.Store.Cache.GetStoreDataVersionResponse", "RevisionNumber": 4})"});
    // The answer is queued before this object exists, because a new configuration object sends its
    // own request once the world steps.
    auto& next = b.world.Make<RR2GlobalConfig>("Next");
    b.world.Step(10);
    EXPECT_EQ(next.Day1SkateboardQuantity(), 3);
    EXPECT_TRUE(b.world.Log().Contains(engine::LogLevel::Error, "a reply of another class"));
    EXPECT_EQ(b.world.Log().Count(engine::LogLevel::Exception), 0);
    // The stored text must still be the good reply. Had the wrong one been saved, the next failed
    // fetch would have nothing usable to fall back on.
    ASSERT_TRUE(User::Instance()->GetSetting(TamNetGlobalConfig::kCachedConfigurationKey, stored));
    EXPECT_NE(stored.find("GetGenericConfigurationResponse"), std::string::npos);
}

TEST(RR2GlobalConfigTest, WithoutAReplyEveryValueIsAbsentAndEachReadSaysSo) {
    test::TestWorld world;
    auto& config = world.Make<RR2GlobalConfig>("Config");
    for (int read = 0; read < 2; ++read) {
        EXPECT_FALSE(config.Day1SkateboardQuantity());
        EXPECT_FALSE(config.EarnCoinsEnabled());
        EXPECT_FALSE(config.EarnCoinsLinks());
        EXPECT_FALSE(config.EarnCoinsWaterfall());
        EXPECT_FALSE(config.MessageManagementData());
    }
    // Four getters warn on each of the two reads, which makes 8. MessageManagementData reports its
    // absence at the plain Log level and so adds none; a getter that warned once and then kept
    // quiet would lower the count.
    EXPECT_EQ(world.Log().Count(engine::LogLevel::Warning), 8);
    EXPECT_TRUE(
        world.Log().Contains(engine::LogLevel::Warning, "configKeyValues does not Contain Key Day1Skateboards"));
    EXPECT_TRUE(
        world.Log().Contains(engine::LogLevel::Log, "Config values not present, or MessageManagement key not found."));
    EXPECT_EQ(RR2GlobalConfig::Instance().Get(), &config);
    world.Make<RR2GlobalConfig>("Second");
    EXPECT_EQ(RR2GlobalConfig::Instance().Get(), &config) << "a second one stays unregistered";
}

TEST(RR2GlobalConfigTest, ValuesConvertLooselyAndRoundHalfToEven) {
    // Each text is used for both keys. Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives
    // 4. A null that is present reads as 0 and false, unlike a missing key, which gives no value.
    // 5000000000 does not fit 32 bits and yields no quantity instead of a wrapped one, yet it is
    // not zero and so still counts as true. A quoted number works as a quantity but not as a flag,
    // and a quoted flag, in whatever case, the other way round.
    const struct {
        const char* value;
        std::optional<int32_t> quantity;
        std::optional<bool> enabled;
    } cases[] = {
        {"2.5", 2, true},
        {"3.5", 4, true},
        {"0", 0, false},
        {"\"7\"", 7, std::nullopt},
        {"true", 1, true},
        {"null", 0, false},
        {"\"True\"", std::nullopt, true},
        {"\"fALSE\"", std::nullopt, false},
        {"[1]", std::nullopt, std::nullopt},
        {"5000000000", std::nullopt, true},
    };
    test::TestWorld world;
    auto& config = world.Make<RR2GlobalConfig>("Config");
    for (const auto& c : cases) {
        const std::string json =
            std::string(R"({"Day1Skateboards": )") + c.value + R"(, "EarnCoinsEnabled": )" + c.value + "}";
        config.ConfigKeyValues(Elements(json.c_str()));
        EXPECT_EQ(config.Day1SkateboardQuantity(), c.quantity) << c.value;
        EXPECT_EQ(config.EarnCoinsEnabled(), c.enabled) << c.value;
    }
}

TEST(RR2GlobalConfigTest, ListsAreBuiltOnceUntilTheConfigurationChanges) {
    test::TestWorld world;
    auto& config = world.Make<RR2GlobalConfig>("Config");
    GenericConfiguration::Core::GetGenericConfigurationResponse reply;
    reply.Deserialise(*engine::Json::Parse(kConfigurationReply));
    config.ConfigKeyValues(reply.Elements);

    const RR2GlobalConfig::EarnCoinsLinkList links = config.EarnCoinsLinks();
    ASSERT_TRUE(links);
    ASSERT_EQ(links->size(), 1u);
    EXPECT_EQ((*links)[0].rewardType, RR2GlobalConfig::EarnCoinsLink::ERewardType::Gems);
    EXPECT_EQ((*links)[0].reward, 20);
    EXPECT_EQ((*links)[0].url, std::optional<std::string>("https://example.org"));
    EXPECT_EQ(config.EarnCoinsLinks(), links);
    // The same elements are set again, so the new list has equal contents and the comparison below
    // can differ by identity alone.
    config.ConfigKeyValues(reply.Elements);
    EXPECT_NE(config.EarnCoinsLinks(), links) << "a new configuration rebuilds the offers";

    const RR2GlobalConfig::EarnCoinsWaterfallList waterfall = config.EarnCoinsWaterfall();
    ASSERT_TRUE(waterfall && waterfall->size() == 1);
    // The 5.5 in the reply lies between 5 and 6 and goes to the even one.
    EXPECT_EQ((*waterfall)[0].reward, 6);
    EXPECT_EQ((*waterfall)[0].rechargeTime, 60);
    EXPECT_EQ((*waterfall)[0].uniqueID, std::optional<std::string>("w1"));

    // An element without its reward cannot be used; nothing is kept, so the next read tries again.
    config.ConfigKeyValues(Elements(R"({"EarnCoinsLinks": [{"rewardIsCoins": true}], "MessageManagement": 4})"));
    EXPECT_FALSE(config.EarnCoinsLinks());
    EXPECT_FALSE(config.MessageManagementData()) << "a value that is no object counts as absent";
    config.ConfigKeyValues(Elements(R"({"EarnCoinsLinks": []})"));
    // An empty array is a valid list without offers, distinct from the absent list that a missing
    // key or a bad element gives.
    ASSERT_TRUE(config.EarnCoinsLinks());
    EXPECT_TRUE(config.EarnCoinsLinks()->empty());
}
