/*
 * Decides which copy of the store catalogue the shop ends up with: the one shipped in the content
 * folder, the one stored in the settings, or the server's. The tests tell them apart by the name
 * of the first front, "Boosts" for the shipped copy and "Gear" for the server's. Each test builds
 * the content folder before the world that reads it, so the folder outlives the world. Without a
 * sender the callback runs inside the call; with one, the replies have to be queued first and the
 * world stepped before anything is delivered.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "backend/BackendWorld.h"
#include "backend/store/CacheManager.h"
#include "backend/store/StoreDataCacheManager.h"

using namespace game;
using namespace game::TamNetClient;
using test::BackendWorld;

namespace {

// The root object has no "$classname" here, while the server's reply below is tagged at its root
// too. The text is written to the shipped file and later compared character for character with the
// stored setting, so both uses must share this constant.
constexpr const char* kShippedCatalogue =
    R"({"StoreFronts": [{"$classname": "TamNetClient.Store.Core.StoreFront", "StoreFrontId": 1, "Name": "Boosts",
        "Items": [{"$classname": "TamNetClient.Store.Core.StoreItem", "ItemId": 7, "Name": "Magnet",
                   "Costs": [{"$classname": "TamNetClient.Rumblerun2.StoreItems.CoinPackage", "Coins": 500}]}]}]})";
// One item may stand in two fronts under its one id.
constexpr const char* kServerCatalogue =
    R"({"$classname": "TamNetClient.Store.Core.GetStoreFrontsResponse", "StoreFronts": [
        {"$classname": "TamNetClient.Store.Core.StoreFront", "Name": "Gear", "Items": [
            {"$classname": "TamNetClient.Store.Core.StoreItem", "ItemId": 30, "Name": "Hat_Cap"},
            {"$classname": "TamNetClient.Store.Core.StoreItem", "ItemId": 31, "Name": "Hat_Crown"}]},
        {"$classname": "TamNetClient.Store.Core.StoreFront", "Name": "Discounts", "Items": [
            {"$classname": "TamNetClient.Store.Core.StoreItem", "ItemId": 30, "Name": "Hat_Cap"}]}]})";

// A content folder holding the shipped pre-cached catalogue, removed with the fixture.
struct ShippedContent {
    // With the default `critical` of 2, a server catalogue that states 2 is acceptable and one
    // that states 3 is refused.
    explicit ShippedContent(int revision, int critical = 2) {
        // The object's address makes the folder name unique among fixtures alive at the same time.
        // The destructor deletes whatever `folder` names, so keep the fixture as a plain local and
        // do not copy it.
        folder = std::filesystem::temp_directory_path() /
                 ("rr-precache-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        const std::filesystem::path premium = folder / "PreCache" / "Premium";
        std::filesystem::create_directories(premium);
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before a world can read it.
        std::ofstream(premium / "PreCached_StoreVersion")
            << R"({"RevisionNumber": )" << revision << R"(, "CriticalVersion": )" << critical << "}";
        std::ofstream(premium / "PreCached_StoreFronts") << kShippedCatalogue;
    }
    ~ShippedContent() { std::filesystem::remove_all(folder); }

    test::TestWorld::Options Options() const { return {.contentFolder = folder.string()}; }

    std::filesystem::path folder;
};

// Both numbers go in unquoted: `VersionReply(16, 3)` ends in "RevisionNumber": 16,
// "CriticalVersion": 3}. The tag also lets this text serve as a reply of the wrong class where a
// catalogue is awaited.
std::string VersionReply(int revision, int critical) {
    return R"({"$classname": "TamNetClient.Store.Cache.GetStoreDataVersionResponse", "RevisionNumber": )" +
           std::to_string(revision) + R"(, "CriticalVersion": )" + std::to_string(critical) + "}";
}

// The pointer, the optional list and its length are tested in that order, so a catalogue that
// never came gives "" and fails the comparison instead of crashing the test. A front without a
// name gives "" as well.
std::string FrontName(const StoreDataCacheManager::Catalogue& catalogue) {
    if (!catalogue || !catalogue->StoreFronts || catalogue->StoreFronts->empty()) return "";
    return catalogue->StoreFronts->front()->Name.value_or("");
}

}  // namespace

TEST(StoreDataCacheManagerTest, AFreshInstallationPlaysFromTheShippedCatalogueAtOnce) {
    ShippedContent content(12);
    test::TestWorld world(content.Options());
    StoreDataCacheManager::Catalogue received;
    // A null sender means that no server is asked. Nothing steps the world before the checks, so
    // the callback must already have run.
    StoreDataCacheManager::GetCachedStoreData(nullptr, [&](const auto& catalogue) { received = catalogue; });

    ASSERT_EQ(FrontName(received), "Boosts") << "delivered before the call returned";
    const auto& item = received->StoreFronts->front()->Items->front();
    EXPECT_EQ(item->ItemId, 7);
    EXPECT_EQ(std::dynamic_pointer_cast<Rumblerun2::StoreItems::CoinPackage>(item->Costs->front())->Coins, 500);
    engine::Settings& settings = world->GetSettings();
    // Reading the shipped catalogue also copies it into the settings, revision and text together.
    EXPECT_EQ(settings.GetInt(StoreDataCacheManager::CACHED_STORE_DATA_VERSION_KEY), 12);
    EXPECT_EQ(settings.GetText(StoreDataCacheManager::CACHED_STORE_DATA_STOREFRONTS_KEY), kShippedCatalogue);
    EXPECT_TRUE(world.Http().Requests().empty());
    EXPECT_EQ(CacheManager::Instance().GetFileResourcePath("Cache_DailyChallenges"),
              "PreCache/Premium/Cache_DailyChallenges");

    // A newer stored catalogue, from the server, is kept over an older shipped one.
    settings.SetInt(StoreDataCacheManager::CACHED_STORE_DATA_VERSION_KEY, 15);
    // Revision 15 beats the shipped 12, so this stored text is the one to be read.
    settings.SetText(StoreDataCacheManager::CACHED_STORE_DATA_STOREFRONTS_KEY, kServerCatalogue);
    // `received` still holds "Boosts" from the first call, so "Gear" can come from this delivery
    // alone.
    StoreDataCacheManager::GetCachedStoreData(nullptr, [&](const auto& catalogue) { received = catalogue; });
    EXPECT_EQ(FrontName(received), "Gear");
}

TEST(StoreDataCacheManagerTest, TheServerCatalogueIsTakenOnlyWhenNewerAndAcceptable) {
    // Measured against the shipped revision 12 with critical version 2: 16/2 is newer and
    // acceptable, 16/3 is newer but asks for too much, and 12/2 brings nothing new. `fetched`
    // tells whether a second post, for the catalogue itself, must follow.
    const struct {
        const char* name;
        int onlineRevision;
        int onlineCritical;
        bool fetched;
    } cases[] = {
        {"newer and acceptable", 16, 2, true},
        {"needs a newer build", 16, 3, false},
        {"same revision", 12, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Folder and world are new for each case, so a case starts from revision 12 and not from
        // the 16 an earlier one stored.
        ShippedContent content(12, 2);
        BackendWorld b(content.Options());
        b.link->LastPollTime = 1;
        // Replies are used up in the order they are queued: the version first, then the catalogue
        // if one should be asked for.
        b.Answer({VersionReply(c.onlineRevision, c.onlineCritical)});
        if (c.fetched) b.Answer({kServerCatalogue});
        // A list, so that a second delivery would show in the size check.
        std::vector<StoreDataCacheManager::Catalogue> received;
        StoreDataCacheManager::GetCachedStoreData(b.sender,
                                                  [&](const auto& catalogue) { received.push_back(catalogue); });
        EXPECT_TRUE(received.empty()) << "a sender means waiting for the server";
        b.world.Step(20);

        ASSERT_EQ(received.size(), 1u);
        const std::vector<engine::HttpRequest> posts = b.Posts();
        ASSERT_EQ(posts.size(), c.fetched ? 2u : 1u);
        EXPECT_EQ(posts[0].body, "{\"r\": [{\"$classname\": \"TamNetClient.Store.Cache.GetStoreDataVersion\"}]}");
        const int storedVersion = *b.world->GetSettings().GetInt(StoreDataCacheManager::CACHED_STORE_DATA_VERSION_KEY);
        if (c.fetched) {
            EXPECT_EQ(posts[1].body,
                      "{\"r\": [{\"$classname\": \"TamNetClient.Store.Core.GetStoreFronts\",\r\n"
                      "\"ExcludeDoNotMigrate\": false}]}");
            EXPECT_EQ(FrontName(received[0]), "Gear");
            EXPECT_EQ(storedVersion, 16);
            // This reads through the cache again instead of looking at the delivered object, which
            // proves that the server's catalogue was stored.
            EXPECT_EQ(FrontName(StoreDataCacheManager::FetchCurrentlyCachedGetStoreFrontsResponse()), "Gear");
        } else {
            EXPECT_EQ(FrontName(received[0]), "Boosts");
            EXPECT_EQ(storedVersion, 12);
        }
    }
}

TEST(StoreDataCacheManagerTest, AnErrorOrAnUnusableCopyStillDeliversACatalogue) {
    ShippedContent content(12);
    BackendWorld b(content.Options());
    b.link->LastPollTime = 1;
    // Two refusals, so that a second attempt fails as well.
    b.world.Http().QueueError(BackendWorld::kApi, "refused");
    b.world.Http().QueueError(BackendWorld::kApi, "refused");
    StoreDataCacheManager::Catalogue received;
    StoreDataCacheManager::GetCachedStoreData(b.sender, [&](const auto& catalogue) { received = catalogue; });
    b.world.Step(20);
    // The callback has no way to report an error; the caller just gets the cached catalogue.
    EXPECT_EQ(FrontName(received), "Boosts");

    // A stored copy that does not read, or reads as no store at all, gives way to the shipped one.
    for (const char* stored : {"not json", R"({"StoreFronts": []})", "{}"}) {
        SCOPED_TRACE(stored);
        b.world->GetSettings().SetText(StoreDataCacheManager::CACHED_STORE_DATA_STOREFRONTS_KEY, stored);
        // By its version alone this copy would win, 999 against 12, so it has to be turned down
        // for its content. The version must then fall back to 12 with the text, or a server
        // catalogue at revision 16 would look older than the cache.
        b.world->GetSettings().SetInt(StoreDataCacheManager::CACHED_STORE_DATA_VERSION_KEY, 999);
        EXPECT_EQ(FrontName(StoreDataCacheManager::FetchCurrentlyCachedGetStoreFrontsResponse()), "Boosts");
        EXPECT_EQ(b.world->GetSettings().GetInt(StoreDataCacheManager::CACHED_STORE_DATA_VERSION_KEY), 12);
    }
    // Of the three texts just "not json" fails to be a JSON object, so this line belongs to that
    // case.
    EXPECT_TRUE(b.world.Log().Contains(engine::LogLevel::Error, "stored store catalogue is no JSON object"));
}

// A server that lies about the catalogue: an empty one, one that gives two items one id, or replies of other
// classes. The shop keeps the catalogue it had, at the next start too, and hears of it at once rather than never.
TEST(StoreDataCacheManagerTest, AServerCatalogueWithoutAStoreWithSharedIdsOrOfAnotherClassIsNotKept) {
    // Here the list is present but empty, and in `noFronts` it is absent. They parse to different
    // values, and both have to count as no store.
    const std::string emptyFronts =
        R"({"$classname": "TamNetClient.Store.Core.GetStoreFrontsResponse", "StoreFronts": []})";
    const std::string noFronts = R"({"$classname": "TamNetClient.Store.Core.GetStoreFrontsResponse"})";
    // Buying the cap would own the crown too.
    const std::string sharedIds = R"({"$classname": "TamNetClient.Store.Core.GetStoreFrontsResponse", "StoreFronts": [
        {"$classname": "TamNetClient.Store.Core.StoreFront", "Name": "Gear", "Items": [
            {"$classname": "TamNetClient.Store.Core.StoreItem", "ItemId": 30, "Name": "Hat_Cap"},
            {"$classname": "TamNetClient.Store.Core.StoreItem", "ItemId": 30, "Name": "Hat_Crown"}]}]})";
    // Each case lists as many replies as posts are expected: a wrong class in answer to the
    // version query ends the exchange, so that case has one. Revision 999 is newer than 12, so a
    // refusal is due to the catalogue and not to its version.
    const struct {
        const char* name;
        std::vector<std::string> replies;
    } cases[] = {
        {"an empty catalogue", {VersionReply(999, 2), emptyFronts}},
        {"no store fronts at all", {VersionReply(999, 2), noFronts}},
        {"two items under one id", {VersionReply(999, 2), sharedIds}},
        {"a catalogue for the version", {emptyFronts}},
        {"a version for the catalogue", {VersionReply(999, 2), VersionReply(999, 2)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShippedContent content(12, 2);
        BackendWorld b(content.Options());
        b.link->LastPollTime = 1;
        // One `Answer` for each reply, because version and catalogue are asked for in separate
        // posts.
        for (const std::string& reply : c.replies) b.Answer({reply});
        std::vector<StoreDataCacheManager::Catalogue> received;
        StoreDataCacheManager::GetCachedStoreData(b.sender,
                                                  [&](const auto& catalogue) { received.push_back(catalogue); });
        b.world.Step(20);
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(FrontName(received[0]), "Boosts");
        // Had 999 been stored beside the old catalogue, later server revisions below it would no
        // longer count as newer.
        EXPECT_EQ(b.world->GetSettings().GetInt(StoreDataCacheManager::CACHED_STORE_DATA_VERSION_KEY), 12);
        EXPECT_EQ(FrontName(StoreDataCacheManager::FetchCurrentlyCachedGetStoreFrontsResponse()), "Boosts");
    }
}
