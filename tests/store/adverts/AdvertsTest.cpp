// The advert facade on its own, as the game has it, and with the backend's advert manager and a scripted network
// behind it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "backend/BackendWorld.h"
#include "core/save/User.h"
#include "engine/platform/PlatformServices.h"
#include "engine/settings/Settings.h"
#include "engine/time/Time.h"
#include "engine/time/TimeSpan.h"
#include "store/adverts/BKAdSector.h"
#include "store/adverts/IAdProvider.h"
#include "store/adverts/InterstitialBuletinPanel.h"
#include "store/adverts/TamNetAdManager.h"
#include "store/adverts/VrokAdverts.h"

namespace {

using game::VrokAdverts;
using game::Brackwell::Adverts::AdvertDisplayCallback;
using game::Brackwell::Adverts::AdvertDisplayResult;
using game::Brackwell::Adverts::BKAdSector;
using game::Brackwell::Adverts::IAdProvider;
using game::Brackwell::Adverts::TamNetAdManager;
using Sector = VrokAdverts::AdSector;

constexpr int64_t kTicksPerSecond = engine::TimeSpan::kTicksPerSecond;

/// An advert network whose adverts are loaded when told, and which reports what the test says, when it says.
class ScriptedNetwork : public IAdProvider {
public:
    // Counted so that a test can tell whether the provider was started more than once.
    void init(const std::map<std::string, std::string>& data) override { ++inits; }
    std::string getName() const override { return "Mediation"; }
    // One switch serves all advert types; the type asked for makes no difference.
    bool isAvailable(BKAdSector::AdType type) const override { return loaded; }
    // Notes the request and keeps the callback. Nothing is reported until the test calls Report,
    // which lets it place frames, pauses or silence in between.
    void showAd(BKAdSector::AdType type, AdvertDisplayCallback callback) override {
        shown.push_back(type);
        pending = std::move(callback);
    }
    bool isEnabled() const override { return true; }
    void setEnabled(bool) override {}

    /// The network reports the advert on screen.
    void Report(AdvertDisplayResult result) {
        // Works on a copy, because the callback may ask for another advert and so replace pending
        // while it runs. Pending isn't cleared, so a second Report reaches the same callback, as
        // the tests for late answers need.
        const AdvertDisplayCallback callback = pending;
        if (callback) callback(result);
    }

    bool loaded = true;
    int inits = 0;
    std::vector<BKAdSector::AdType> shown;
    AdvertDisplayCallback pending;
};

/// The results a caller heard.
struct Heard {
    // The returned function points to this object, so the object has to stay in place for as long
    // as a report may still arrive.
    AdvertDisplayCallback Callback() {
        return [this](AdvertDisplayResult result) { results.push_back(result); };
    }
    std::vector<AdvertDisplayResult> results;
};

// Builds one sector as JSON. The extra text is pasted in as raw members after sectorType, with the
// comma added here: "minVersion": "1.3" becomes a further field of metaData. Doubled braces are
// how fmt writes a single one.
std::string SectorJson(std::string_view name, std::string_view type, std::string_view extra = "") {
    return fmt::format(R"({{"$classname": "TamNetClient.AdPriority.AdPriority.AdSector", "Name": "{}",
        "_providers": ["mediation"], "metaData": {{"$classname": "TamNetClient.AdPriority.AdPriority.AdSectorMetaData",
        "sectorType": "{}"{}}}}})",
                       name, type, extra.empty() ? "" : fmt::format(", {}", extra));
}

std::string ListJson(int version, const std::vector<std::string>& sectors, std::string_view flags = "") {
    std::string joined;
    // The comma goes in front of each sector but the first, as JSON allows none at the end.
    for (const std::string& sector : sectors) joined += (joined.empty() ? "" : ",") + sector;
    return fmt::format(R"({{"$classname": "TamNetClient.AdPriority.AdPriority.GetAdPriorityResponse",
        "DataVersion": {}, "AllProviders": ["mediation"], "AdFlags": "{}", "Sectors": [{}]}})",
                       version, flags, joined);
}

// The usual list for the tests. It has no Waterfall sector, and the tests use that one to ask for
// something unknown.
std::string GameSectors() {
    return ListJson(3, {SectorJson("GeneralInterstitial", "Interstitial"), SectorJson("SaveMe", "RewardedVideo"),
                        SectorJson("DoubleVideo", "RewardedVideo")});
}

TEST(AdvertFacadeTest, WithoutAManagerNothingIsAvailableAndEveryRequestFailsAtOnce) {
    test::TestWorld world;
    world.Make<game::User>("User");
    VrokAdverts& adverts = world.Make<VrokAdverts>("Adverts");
    world.Step();
    for (int sector = 0; sector <= 6; ++sector) {
        EXPECT_FALSE(adverts.IsAdSectorAvailable(static_cast<Sector>(sector))) << sector;
    }
    Heard heard;
    adverts.DisplayAdvert(Sector::SAVE_ME, heard.Callback());
    adverts.DisplayAdvert(Sector::DOUBLE_VIDEO, nullptr);  // no callback: nothing to tell
    // Two requests were made, but only the first had a callback, so one result is heard.
    EXPECT_EQ(heard.results, std::vector{AdvertDisplayResult::Failed});
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "Admanager null?"));
    EXPECT_FALSE(adverts.isTakeoverAdActive());

    // An interstitial starts its cool-down even with no manager: the next one within 300 s of game time is not
    // ready, and game time stopped does not count.
    heard.results.clear();
    // Failed means that the request got past the cool-down and found no manager; NotReady means
    // that the cool-down stopped it.
    adverts.DisplayAdvert(Sector::INTERSTITIAL, heard.Callback());
    world.StepSeconds(10);
    adverts.DisplayAdvert(Sector::INTERSTITIAL, heard.Callback());
    engine::Time::SetScale(0);
    world.StepSeconds(400);
    adverts.DisplayAdvert(Sector::INTERSTITIAL, heard.Callback());
    engine::Time::SetScale(1);
    // Game time since the first request is 10 s, as the 400 s at scale 0 add nothing. Another 291
    // s make 301, just over the limit of 300.
    world.StepSeconds(291);
    adverts.DisplayAdvert(Sector::INTERSTITIAL, heard.Callback());
    EXPECT_EQ(heard.results, (std::vector{AdvertDisplayResult::Failed, AdvertDisplayResult::NotReady,
                                          AdvertDisplayResult::NotReady, AdvertDisplayResult::Failed}));
}

TEST(AdvertFacadeTest, SectorNamesAndTheRewardFailsafe) {
    // Numbers outside 0 to 6 fall back to the interstitial's name, as -1 and 7 show.
    const std::pair<int, std::string_view> names[] = {
        {-1, "GeneralInterstitial"}, {0, "GeneralInterstitial"}, {1, "SaveMe"},    {2, "StartBoost"},
        {3, "MenuRewards"},          {4, "SkateboardOffer"},     {5, "Waterfall"}, {6, "DoubleVideo"},
        {7, "GeneralInterstitial"}};
    for (const auto& [sector, name] : names) EXPECT_EQ(VrokAdverts::GetSectorName(sector), name) << sector;

    test::TestWorld world;
    VrokAdverts& adverts = world.Make<VrokAdverts>("Adverts");
    // Runs for a while first, so that the start time noted by the request differs from the 0
    // expected after the check.
    world.StepSeconds(30);
    adverts.DisplayAdvert(Sector::DOUBLE_VIDEO, nullptr);
    world.StepSeconds(20);
    // An advert that ran 20 s counts as watched and one of 10 s does not. Either way the check
    // resets the start time, so one advert can't be counted by two checks.
    EXPECT_TRUE(adverts.CheckForRewardFailsafe()) << "ran 20 s";
    EXPECT_EQ(adverts.RewardedStartTime, 0);
    adverts.DisplayAdvert(Sector::SAVE_ME, nullptr);
    world.StepSeconds(10);
    EXPECT_FALSE(adverts.CheckForRewardFailsafe()) << "ran 10 s";
    EXPECT_EQ(adverts.RewardedStartTime, 0);
    adverts.DisplayAdvert(Sector::MENU_OFFERS, nullptr);
    EXPECT_EQ(adverts.RewardedStartTime, 0) << "only the revive and double-coins videos are timed";
}

TEST(AdvertFacadeTest, VideosViewedTodayStartAgainOnANewDay) {
    test::TestWorld world;
    game::User& user = world.Make<game::User>("User");
    VrokAdverts& adverts = world.Make<VrokAdverts>("Adverts");
    user.SetSetting(VrokAdverts::kDailyVideoCounterKey, 3);
    user.SetSetting(VrokAdverts::kLastVideoDayKey, 1);  // some other day than the test clock's
    // The stored 3 belongs to another day, so it reads as 0, and two views after that give 2, not
    // 5.
    EXPECT_EQ(adverts.GetVideosViewedToday(), 0);
    adverts.CountDailyVideoView();
    adverts.CountDailyVideoView();
    EXPECT_EQ(adverts.GetVideosViewedToday(), 2);
}

TEST(AdvertFacadeTest, ReducedAnalyticsFlagsKeepTheHighestIndexUnlessNegative) {
    test::TestWorld world;
    game::User& user = world.Make<game::User>("User");
    VrokAdverts& adverts = world.Make<VrokAdverts>("Adverts");
    // The steps run in order on one stored setting, so each expected value depends on the step
    // before: 2 doesn't replace 3, -1 replaces it although it is lower, and 5 then stays ahead of
    // the 4 in the same list.
    const std::pair<std::vector<std::string>, int32_t> steps[] = {
        {{"OTHER", "REDUCED_ANALYTICS_IDX=3"}, 3},
        {{"REDUCED_ANALYTICS_IDX=2"}, 3},
        {{"REDUCED_ANALYTICS_IDX=-1"}, -1},
        {{"REDUCED_ANALYTICS_IDX=", "REDUCED_ANALYTICS_IDX=x"}, -1},  // no number: skipped
        {{"REDUCED_ANALYTICS_IDX=5", "REDUCED_ANALYTICS_IDX=4"}, 5},
    };
    for (const auto& [flags, expected] : steps) {
        adverts._OnProcessServerFlags(flags);
        int32_t stored = 0;
        user.GetSetting(VrokAdverts::kReducedAnalyticsIdxKey, stored);
        EXPECT_EQ(stored, expected) << flags.back();
    }
    // Starts as true, so the false checked below has to come from the stored setting.
    bool reduced = true;
    EXPECT_TRUE(user.GetSetting(VrokAdverts::kReducedAnalyticsKey, reduced));
    EXPECT_FALSE(reduced);
}

TEST(AdvertVersionTest, VersionsCompareNumberByNumber) {
    using V = TamNetAdManager::VersionComparison;
    // The result tells how the client compares with the minimum: Greater means that the client is
    // newer. Parts compare as numbers, so 1.9 is older than 1.10, and parts that only one side has
    // are ignored, which makes 1.2.0 equal to 1.2.0.286.
    const std::tuple<std::string_view, std::string_view, V> cases[] = {
        {"1.2.0", "1.2.0.286", V::Equal}, {"1.2", "1.3", V::Greater}, {"1.3", "1.2.0.286", V::Lesser},
        {"1.10", "1.9", V::Lesser},       {"1.x", "1.5", V::Equal},   {"beta", "1.2", V::Lesser},
        {"2", "10", V::Greater},
    };
    for (const auto& [minimum, client, expected] : cases) {
        EXPECT_EQ(TamNetAdManager::_CompareVersion(minimum, client), expected) << minimum << " vs " << client;
    }
}

/// The facade with the backend's manager behind it, a scripted network as the one provider, and the device
/// online. The list is the one stored from the server unless a test stores another.
class AdvertManagerTest : public ::testing::Test {
protected:
    explicit AdvertManagerTest(test::TestWorld::Options options = {}) : b(std::move(options)) {
        b.monitor->SetEnabled(false);
        // Adverts count as available only while the device is online, so the tests start from a
        // connected one.
        b.world->GetPlatform().device.internet = engine::Reachability::ViaLocalArea;
        // The device blacklist cases match against this name.
        b.world->GetPlatform().device.boardName = "herring";
        // Set before the manager is created. Each request for a provider gets the same network
        // whatever name is asked for, and the count shows how often the manager asked.
        TamNetAdManager::ProviderFactoryHook() = [this](std::string_view name) {
            ++made;
            return network;
        };
        user = game::User::Instance().Get();
        adverts = &b.world.Make<VrokAdverts>("Adverts");
        manager = &TamNetAdManager::CreateInstance(TamNetAdManager::LoggingMode::Verbose);
    }

    /// Attaches the manager to the facade, which starts it once the game's services are there.
    void Start(const std::string& list = GameSectors()) {
        // The list has to be stored before the manager starts, because starting reads it. An empty
        // argument leaves the stored setting as it is.
        if (!list.empty()) user->SetSetting(TamNetAdManager::LOCAL_CACHE_KEY, list);
        adverts->AttachManager(engine::Ref<game::Brackwell::Adverts::IAdManager>(manager));
        // The last argument is the tier; 0 is refused with an exception.
        manager->Init(b.sender, VrokAdverts::kClientVersion, 2);
    }

    test::BackendWorld b;
    std::shared_ptr<ScriptedNetwork> network = std::make_shared<ScriptedNetwork>();
    int made = 0;
    // Plain pointers to objects that the fixture doesn't delete.
    game::User* user = nullptr;
    VrokAdverts* adverts = nullptr;
    TamNetAdManager* manager = nullptr;
};

TEST_F(AdvertManagerTest, SectorsShowThroughTheNetworkAndReportOnce) {
    Start();
    // All three sectors name the same provider, yet it is made and started just once.
    EXPECT_EQ(made, 1) << "one provider for every sector";
    EXPECT_EQ(network->inits, 1);
    // Sectors are found whatever the case of the name asked for, and they keep the server's
    // spelling.
    ASSERT_NE(manager->FindSector("saveme"), nullptr);
    EXPECT_EQ(manager->FindSector("SAVEME")->sectorName(), "SaveMe");
    EXPECT_TRUE(adverts->IsAdSectorAvailable(Sector::SAVE_ME));
    EXPECT_FALSE(adverts->IsAdSectorAvailable(Sector::WATERFALL)) << "not in the list";

    Heard heard;
    adverts->DisplayAdvert(Sector::SAVE_ME, heard.Callback());
    EXPECT_TRUE(adverts->isTakeoverAdActive());
    EXPECT_EQ(network->shown, std::vector{BKAdSector::AdType::RewardedVideo});
    // The first report ends the display and is passed on. The network still holds its callback, so
    // it is the receiving side that drops the second one.
    network->Report(AdvertDisplayResult::Skipped);
    network->Report(AdvertDisplayResult::Complete);  // a late second report reaches nobody
    EXPECT_EQ(heard.results, std::vector{AdvertDisplayResult::Skipped});
    EXPECT_FALSE(adverts->isTakeoverAdActive());

    adverts->DisplayAdvert(Sector::WATERFALL, heard.Callback());
    EXPECT_EQ(heard.results.back(), AdvertDisplayResult::Failed) << "no such sector";

    network->loaded = false;
    EXPECT_FALSE(adverts->IsAdSectorAvailable(Sector::SAVE_ME));
    // Loaded again, so that the lost connection is the only reason left for the refusal below.
    network->loaded = true;
    b.world->GetPlatform().device.internet = engine::Reachability::NotReachable;
    EXPECT_FALSE(adverts->IsAdSectorAvailable(Sector::SAVE_ME)) << "offline, even with an advert loaded";
}

TEST_F(AdvertManagerTest, AnAdvertThatNeverReportsFailsThreeFramesAfterTheGameComesBack) {
    Start();
    Heard heard;
    adverts->DisplayAdvert(Sector::DOUBLE_VIDEO, heard.Callback());
    adverts->ApplicationPause(true);
    adverts->ApplicationPause(false);  // the resume that follows the advert: the list is not reloaded
    // The count of frames starts at the resume: after two nothing has been reported, and by the
    // fourth step the request has failed.
    b.world.Step(2);
    EXPECT_TRUE(heard.results.empty());
    b.world.Step(2);
    EXPECT_EQ(heard.results, std::vector{AdvertDisplayResult::Failed});
    // An answer after the failure comes too late and must not reach the caller as a second result.
    network->Report(AdvertDisplayResult::Complete);
    b.world.Step(5);
    EXPECT_EQ(heard.results, std::vector{AdvertDisplayResult::Failed}) << "exactly once";

    heard.results.clear();
    adverts->DisplayAdvert(Sector::DOUBLE_VIDEO, heard.Callback());
    adverts->ApplicationPause(false);
    b.world.Step();
    network->Report(AdvertDisplayResult::Complete);
    // Runs well past the three frames, to show that an answer in time also cancels the failure
    // that was due.
    b.world.Step(5);
    EXPECT_EQ(heard.results, std::vector{AdvertDisplayResult::Complete}) << "the network answered in time";
}

TEST_F(AdvertManagerTest, TheServerCanMakeTheFirstInterstitialFail) {
    // The flag is the second entry of a comma-separated text, so the entries have to be split
    // before they are compared. The sector's name is in lower case here and is still found.
    Start(ListJson(
        3, {SectorJson("generalinterstitial", "Interstitial", R"("additionalMisc": "X,IGNORE_FIRST_REQUEST")")}));
    Heard heard;
    adverts->DisplayAdvert(Sector::INTERSTITIAL, heard.Callback());
    EXPECT_EQ(heard.results, std::vector{AdvertDisplayResult::NotReady});
    // The refusal comes before the network is asked, so no advert is used up.
    EXPECT_TRUE(network->shown.empty());
    EXPECT_TRUE(adverts->InterstitialOnCooldown()) << "the refused request still starts the cool-down";
    // One second more than the cool-down of 300, so that it can't be what stops the second
    // request.
    b.world.StepSeconds(301);
    adverts->DisplayAdvert(Sector::INTERSTITIAL, heard.Callback());
    EXPECT_EQ(network->shown, std::vector{BKAdSector::AdType::Interstitial});

    // The list still carries the flag, but reading it again doesn't bring back a refusal that has
    // been used.
    manager->GetOrLoadPriorityList();  // a new handling of the same list
    EXPECT_FALSE(adverts->ForceFailInterstitial()) << "once per run of the application";
}

TEST_F(AdvertManagerTest, SectorsAreCheckedAgainstTheClientAndTheDevice) {
    // The flag tells whether the sector is kept. Versions on a blacklist must match as a whole, so
    // a trailing space prevents a match, while device names match in any case. A minimum of 1.2.0
    // admits the client, and 1.3 does not.
    const std::pair<std::string, bool> cases[] = {
        {R"("versionBlacklist": "")", true},
        {R"("versionBlacklist": "1.0,1.2.0.286")", false},
        {R"("versionBlacklist": "1.2.0.286 ")", true},
        {R"("minVersion": "1.2.0")", true},
        {R"("minVersion": "1.3")", false},
        {R"("deviceBlacklist": "trout,HERRING")", false},
        {R"("deviceBlacklist": "trout")", true},
    };
    std::vector<std::string> sectors;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // All cases go into one list, which also shows that a refused sector doesn't take the
        // others with it.
        sectors.push_back(SectorJson(fmt::format("Case{}", i), "RewardedVideo", cases[i].first));
    }
    // A sector without metaData is left out of the result.
    sectors.push_back(R"({"$classname": "TamNetClient.AdPriority.AdPriority.AdSector", "Name": "NoMeta",
        "_providers": ["mediation"]})");
    Start(ListJson(3, sectors));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(manager->FindSector(fmt::format("case{}", i)) != nullptr, cases[i].second) << cases[i].first;
    }
    EXPECT_EQ(manager->FindSector("NoMeta"), nullptr);
}

TEST_F(AdvertManagerTest, DailyLimitsAreClearedOnTheFirstHandlingOfANewDay) {
    Start(ListJson(3, {SectorJson("SaveMe", "RewardedVideo", R"("impressionsCooldown": 60, "impressionsCap": 2,
        "gracePeriod": 1)")}));
    const BKAdSector& sector = *manager->FindSector("saveme");
    int64_t firstInit = 0;
    // The first start stores this time, and the last check of the test compares against it.
    ASSERT_TRUE(user->GetSetting(TamNetAdManager::FIRST_BOOT_TICK_KEY, firstInit));
    EXPECT_TRUE(manager->IsWithinGracePeriod(sector));

    engine::WallClock& clock = b.world->GetWallClock();
    // The limits are kept in local time, so the clock's offset is added to UTC before times are
    // stored.
    const int64_t now = clock.UtcTicks() + clock.UtcOffsetTicks(clock.UtcTicks());
    // 59 s and 61 s lie on either side of the cool-down of 60 s set above.
    user->SetSetting("BrackAds_Cooldown_SaveMe", now - 59 * kTicksPerSecond);
    EXPECT_TRUE(manager->IsCooldownActive(sector));
    user->SetSetting("BrackAds_Cooldown_SaveMe", now - 61 * kTicksPerSecond);
    EXPECT_FALSE(manager->IsCooldownActive(sector));
    // The cap is 2, and a count equal to it already counts as reached.
    user->SetSetting("BrackAds_Impressions_SaveMe", 2);
    EXPECT_TRUE(manager->HasReachedImpressionsCap(sector));

    manager->GetOrLoadPriorityList();  // the same day: nothing is cleared
    int32_t impressions = 0;
    EXPECT_TRUE(user->GetSetting("BrackAds_Impressions_SaveMe", impressions));

    user->SetSetting(TamNetAdManager::LAST_INIT_DAY_KEY, 400);  // no day of the year: another day
    manager->GetOrLoadPriorityList();
    EXPECT_FALSE(user->GetSetting("BrackAds_Impressions_SaveMe", impressions)) << "keys in the server's spelling";
    int64_t cooldown = 0;
    EXPECT_FALSE(user->GetSetting("BrackAds_Cooldown_SaveMe", cooldown));
    int64_t after = 0;
    // A new day clears the sector's counters but not the time of the first start; otherwise the
    // grace period would begin again each day.
    user->GetSetting(TamNetAdManager::FIRST_BOOT_TICK_KEY, after);
    EXPECT_EQ(after, firstInit) << "written once";
}

TEST_F(AdvertManagerTest, ABadTierIsRefusedAndAnUnreadableListKeepsTheSectors) {
    Start();
    // The manager was already running, and the refused call leaves it usable for the steps that
    // follow.
    EXPECT_THROW(manager->Init(b.sender, VrokAdverts::kClientVersion, 0), std::out_of_range);
    user->SetSetting(TamNetAdManager::LOCAL_CACHE_KEY, std::string("{not json"));
    manager->GetOrLoadPriorityList();
    EXPECT_TRUE(b.world.Log().Contains(engine::LogLevel::Error, "Priority response:"));
    EXPECT_NE(manager->FindSector("SaveMe"), nullptr) << "the sectors of the previous handling stay";
}

TEST_F(AdvertManagerTest, TheMenuInterstitialIsReadyOnlyInTheFirstRunsWhileThereIsNoPurchaseTutorial) {
    auto& entry = b.world.Make<game::InterstitialBuletinPanel>("Interstitial");
    engine::Settings& settings = b.world->GetSettings();
    settings.SetInt(game::InterstitialBuletinPanel::kRunCountKey, 0);
    // The run count of 0 would allow the message, so the missing manager is what prevents it.
    EXPECT_FALSE(entry.ReadyToDisplayMessage()) << "no manager attached";
    Start();
    // Only counts below 2 are ready.
    const std::pair<int32_t, bool> cases[] = {{0, true}, {1, true}, {2, false}, {7, false}};
    for (const auto& [runs, ready] : cases) {
        settings.SetInt(game::InterstitialBuletinPanel::kRunCountKey, runs);
        EXPECT_EQ(entry.ReadyToDisplayMessage(), ready) << runs;
    }
    network->loaded = false;
    // Back to a count that is allowed, so that the unloaded advert alone decides.
    settings.SetInt(game::InterstitialBuletinPanel::kRunCountKey, 0);
    EXPECT_FALSE(entry.ReadyToDisplayMessage()) << "no interstitial loaded";
}

/// A build that ships its own copy of the list.
class ShippedAdvertListTest : public AdvertManagerTest {
protected:
    // The base class needs the options before this object is built, so a static function writes
    // the files and returns them.
    ShippedAdvertListTest() : AdvertManagerTest(Shipped()) {}

    static test::TestWorld::Options Shipped() {
        // The process id keeps test runs at the same time out of each other's folder; within one
        // process the path stays the same.
        static const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / fmt::format("rr-shipped-adverts-{}", ::getpid());
        std::filesystem::create_directories(folder / "PreCache/Premium");
        // Version 9 and a Waterfall sector set this list apart from the stored one, which has
        // version 3 and no such sector.
        const std::string inner = ListJson(9, {SectorJson("Waterfall", "OfferWall")});
        std::string escaped;
        for (char c : inner) {
            // The list is stored as a string inside another JSON object, so quotes and backslashes
            // are escaped. Line breaks are dropped, because a JSON string can't hold them raw;
            // here they stand only between members.
            if (c == '"' || c == '\\') escaped += '\\';
            if (c != '\n') escaped += c;
        }
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before a world can read it.
        std::ofstream(folder / "PreCache/Premium/PreCachedAdverts") << "{\"GooglePlay\": \"" << escaped << "\"}";
        test::TestWorld::Options options;
        options.contentFolder = folder.string();
        return options;
    }
};

TEST_F(ShippedAdvertListTest, TheStoredListWinsOverTheShippedOneEvenWhenOlder) {
    Start();
    EXPECT_NE(manager->FindSector("SaveMe"), nullptr);
    // The shipped list has the higher version, 9 against 3, but a stored list is used without
    // comparing the two.
    EXPECT_EQ(manager->FindSector("Waterfall"), nullptr);

    user->ClearSetting(TamNetAdManager::LOCAL_CACHE_KEY);
    manager->GetOrLoadPriorityList();
    EXPECT_NE(manager->FindSector("Waterfall"), nullptr) << "without a stored list the shipped one serves";
    int32_t version = 0;
    // The version of the list in use is stored too, so it now tells that the shipped one was
    // taken.
    EXPECT_TRUE(user->GetSetting(TamNetAdManager::LOCAL_VERSION, version));
    EXPECT_EQ(version, 9);
}

}  // namespace
