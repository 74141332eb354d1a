/*
 * Keeps a store catalogue and its revision in the settings and decides which catalogue the game
 * gets. The shipped one is stored first if its revision is higher; then the server is asked for
 * its version, and for its store fronts only if that version is newer and fits this build. A
 * catalogue from the server is checked, stored and handed to the callback. On a refusal, an error
 * or without a sender, the callback gets the stored catalogue, or the shipped one if the stored
 * one is unusable.
 */
#include "backend/store/StoreDataCacheManager.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "backend/store/CacheManager.h"
#include "backend/wire/TamNetReadError.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/World.h"
#include "engine/settings/Settings.h"

namespace game {

using TamNetClient::Store::Cache::GetStoreDataVersion;
using TamNetClient::Store::Cache::GetStoreDataVersionResponse;
using TamNetClient::Store::Core::GetStoreFronts;
using TamNetClient::Store::Core::GetStoreFrontsResponse;
using TamNetClient::Store::Core::StoreFront;
using TamNetClient::Store::Core::StoreItem;

namespace {

engine::Settings& Stored() {
    return engine::World::Get().GetSettings();
}

// Reads `text` into `into`; false, logged, when it is no JSON object or does not read.
bool ReadInto(TamNetClient::TamNetObject& into, std::string_view text, std::string_view what) {
    // A setting that was never written arrives here as empty text, which is not JSON and ends in
    // the same logged failure. Callers drop `into` when this returns false.
    const std::optional<engine::Json> parsed = engine::Json::Parse(text);
    if (!parsed || !parsed->IsObject()) {
        engine::Log::Error("[StoreDataCacheManager] The {} is no JSON object.", what);
        return false;
    }
    try {
        into.Deserialise(*parsed);
    } catch (const TamNetClient::TamNetReadError& error) {
        engine::Log::Error("[StoreDataCacheManager] The {} cannot be read: {}", what, error.what());
        return false;
    }
    return true;
}

// Used for both requests, so that a failed exchange also reaches their error handler and the
// caller still gets a catalogue.
const BasicTamNetter::Options kReportNetworkErrors{.networkErrorAsTamNetError = true};

/// The first id that two differently named items share: what the player owns is kept by id, so buying one of them
/// would hand over the other too. One item listed in several fronts shares its id rightly.
std::optional<int32_t> SharedItemId(const std::vector<TamNetClient::WireRef<StoreFront>>& fronts) {
    std::unordered_map<int32_t, std::string> names;
    for (const TamNetClient::WireRef<StoreFront>& front : fronts) {
        if (!front || !front->Items) continue;
        for (const TamNetClient::WireRef<StoreItem>& item : *front->Items) {
            if (!item) continue;
            // The first name seen for an id stays. Id 7 as "Sword" in two fronts passes; id 7 as
            // "Sword" and then "Shield" returns 7. A missing name counts as an empty one, so it
            // clashes with a named item of the same id.
            const auto [known, added] = names.try_emplace(item->ItemId, item->Name.value_or(""));
            if (!added && known->second != item->Name.value_or("")) return item->ItemId;
        }
    }
    return std::nullopt;
}

/// A catalogue without a store front would empty the shop for good, and one whose ids are shared would give items
/// away: neither is kept nor handed on.
bool IsSoundCatalogue(const GetStoreFrontsResponse& catalogue, std::string_view what) {
    // Comes first because the id check below dereferences the array.
    if (!catalogue.StoreFronts || catalogue.StoreFronts->empty()) {
        engine::Log::Error("[StoreDataCacheManager] The {} offers no store front.", what);
        return false;
    }
    if (const std::optional<int32_t> shared = SharedItemId(*catalogue.StoreFronts)) {
        engine::Log::Error("[StoreDataCacheManager] The {} gives the id {} to two items.", what, *shared);
        return false;
    }
    return true;
}

}  // namespace

std::optional<GetStoreDataVersionResponse> StoreDataCacheManager::ShippedVersion() {
    const std::shared_ptr<engine::TextAsset> file = CacheManager::Instance().LoadCachedFile(kShippedVersionFile);
    if (!file) {
        engine::Log::Info("[StoreDataCacheManager] No shipped store version.");
        return std::nullopt;
    }
    engine::Log::Info("Got it {}", file->Text());
    GetStoreDataVersionResponse version;
    if (!ReadInto(version, file->Text(), "shipped store version")) return std::nullopt;
    return version;
}

int32_t StoreDataCacheManager::StoredVersion() {
    // Without a stored revision the fallback takes part in the comparisons like any other number.
    return Stored().GetInt(CACHED_STORE_DATA_VERSION_KEY).value_or(kNoStoredVersion);
}

void StoreDataCacheManager::InitialisedShippedVersionOfCache() {
    const std::optional<GetStoreDataVersionResponse> shipped = ShippedVersion();
    // Only a strictly higher shipped revision is stored. With 6 shipped, a stored 5 is replaced,
    // while a stored 6, or an 8 fetched from the server, stays.
    if (shipped && StoredVersion() < shipped->RevisionNumber) StoreShippedCatalogue(*shipped);
}

bool StoreDataCacheManager::StoreShippedCatalogue(const GetStoreDataVersionResponse& shipped) {
    const std::shared_ptr<engine::TextAsset> catalogue = CacheManager::Instance().LoadCachedFile(kShippedCatalogueFile);
    if (!catalogue) return false;  // a build without its catalogue keeps what is stored
    engine::Settings& settings = Stored();
    // Text and revision belong together: the revision decides later whether this text is replaced,
    // so one must not be written without the other. The commit follows once both are set.
    settings.SetText(CACHED_STORE_DATA_STOREFRONTS_KEY, catalogue->Text());
    settings.SetInt(CACHED_STORE_DATA_VERSION_KEY, shipped.RevisionNumber);
    settings.Commit();
    return true;
}

// Null means missing, unreadable or unsound alike; the caller falls back in each case.
StoreDataCacheManager::Catalogue StoreDataCacheManager::ReadStoredCatalogue() {
    auto catalogue = std::make_shared<GetStoreFrontsResponse>();
    const std::string text = Stored().GetText(CACHED_STORE_DATA_STOREFRONTS_KEY).value_or("");
    if (!ReadInto(*catalogue, text, "stored store catalogue")) return nullptr;
    if (!IsSoundCatalogue(*catalogue, "stored store catalogue")) return nullptr;
    return catalogue;
}

StoreDataCacheManager::Catalogue StoreDataCacheManager::FetchCurrentlyCachedGetStoreFrontsResponse() {
    engine::Log::Info("[StoreDataCacheManager] Using locally cached content at version {}", StoredVersion());
    if (Catalogue catalogue = ReadStoredCatalogue()) return catalogue;
    // A stored copy that cannot stand as the store gives way to the build's own, which the next newer revision on
    // the server replaces as usual.
    const std::optional<GetStoreDataVersionResponse> shipped = ShippedVersion();
    // This ignores which revision is higher, so the stored number can go down. If an unusable
    // catalogue was stored at 9 and the build ships 6, the store is at 6 afterwards, and a server
    // still at 9 counts as newer and is fetched again.
    if (shipped && StoreShippedCatalogue(*shipped)) {
        engine::Log::Warning("[StoreDataCacheManager] The shipped store catalogue takes the stored one's place.");
        if (Catalogue catalogue = ReadStoredCatalogue()) return catalogue;
    }
    // The last resort is a reply without store fronts, never null, so a callback may dereference
    // what it gets but must expect `StoreFronts` to be missing.
    return std::make_shared<GetStoreFrontsResponse>();
}

void StoreDataCacheManager::UpdateCurrentlyCachedGetStoreFrontsResponse(const GetStoreFrontsResponse& reply,
                                                                        int32_t version) {
    engine::Settings& settings = Stored();
    // The revision is the one from the version reply that led to this fetch; the caller passes it
    // along with the catalogue.
    settings.SetText(CACHED_STORE_DATA_STOREFRONTS_KEY, reply.Serialise());
    settings.SetInt(CACHED_STORE_DATA_VERSION_KEY, version);
    settings.Commit();
}

bool StoreDataCacheManager::CheckOnlineVersionIsNewerAndAcceptable(const GetStoreDataVersionResponse& online) {
    const std::optional<GetStoreDataVersionResponse> shipped = ShippedVersion();
    if (!shipped) return false;  // without the build's critical version nothing can be shown to fit
    // The server's critical version may not exceed the build's. With 3 shipped, an online 4 is
    // refused whatever its revision; an online 3 with revision 12 is accepted over a stored 10,
    // but not over a stored 12.
    if (shipped->CriticalVersion < online.CriticalVersion) return false;
    return StoredVersion() < online.RevisionNumber;
}

void StoreDataCacheManager::GetCachedStoreData(const std::shared_ptr<BasicTamNetter>& tamNetter,
                                               CatalogueCallback callback) {
    // Must run before the version check, which compares the server with the stored revision:
    // otherwise a server older than the build could count as newer.
    InitialisedShippedVersionOfCache();
    if (!tamNetter) {
        // Without a sender the callback runs before this method returns; callers must be ready for
        // that.
        if (callback) callback(FetchCurrentlyCachedGetStoreFrontsResponse());
        return;
    }
    // Weak, so that a waiting request does not keep the sender alive. The completion locks it
    // again because the second request needs it.
    std::weak_ptr<BasicTamNetter> sender = tamNetter;
    // Reads the settings when it is called, not when it is made, so it delivers what is stored at
    // that moment.
    auto deliverStored = [callback] {
        if (callback) callback(FetchCurrentlyCachedGetStoreFrontsResponse());
    };
    auto onError = [deliverStored](const std::shared_ptr<TamNetClient::TamNetError>&) { deliverStored(); };
    auto versionRequest = std::make_shared<GetStoreDataVersion>();
    versionRequest->OnComplete<GetStoreDataVersionResponse>(
        [sender, callback, deliverStored, onError](const std::shared_ptr<GetStoreDataVersionResponse>& online) {
            // A reply of another class is no version: the server is not believed.
            std::shared_ptr<BasicTamNetter> alive = sender.lock();
            // The order matters: the reply is dereferenced only after the null test. An up-to-date
            // or unfitting server also ends here, without a second request.
            if (!online || !alive || !CheckOnlineVersionIsNewerAndAcceptable(*online)) return deliverStored();

            auto fronts = std::make_shared<GetStoreFronts>();
            fronts->OnComplete<GetStoreFrontsResponse>(
                [callback, deliverStored,
                 revision = online->RevisionNumber](const std::shared_ptr<GetStoreFrontsResponse>& reply) {
                    // Checked before anything is written, so a bad reply leaves the stored
                    // catalogue and its revision untouched.
                    if (!reply || !IsSoundCatalogue(*reply, "server's store catalogue")) {
                        engine::Log::Error("[StoreDataCacheManager] The stored store catalogue stays.");
                        return deliverStored();
                    }
                    // Stored before the callback runs, so code that reads the stored revision from
                    // there already sees the new one. The callback gets the server's reply itself,
                    // not a copy read back from the settings.
                    UpdateCurrentlyCachedGetStoreFrontsResponse(*reply, revision);
                    if (callback) callback(reply);
                },
                onError);
            alive->Send(fronts, kReportNetworkErrors);
        },
        onError);
    tamNetter->Send(versionRequest, kReportNetworkErrors);
}

}  // namespace game
