#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "backend/store/StoreMessages.h"
#include "backend/transport/BasicTamNetter.h"

namespace game {

/// Keeps the store catalogue in the stored settings with its revision, seeds it from the catalogue shipped with
/// the build, and takes the server's catalogue when the server has a newer one that this build can use.
class StoreDataCacheManager {
public:
    using Catalogue = std::shared_ptr<TamNetClient::Store::Core::GetStoreFrontsResponse>;
    using CatalogueCallback = std::function<void(const Catalogue& catalogue)>;

    static constexpr std::string_view CACHED_STORE_DATA_VERSION_KEY = "CachedStoreData_Version";
    static constexpr std::string_view CACHED_STORE_DATA_STOREFRONTS_KEY = "CachedStoreData_GetStoreFrontsResponse";
    static constexpr std::string_view kShippedVersionFile = "PreCached_StoreVersion";
    static constexpr std::string_view kShippedCatalogueFile = "PreCached_StoreFronts";
    /// The stored revision when none is stored: below every shipped one.
    static constexpr int32_t kNoStoredVersion = -1;

    /// Without a sender, calls back before returning with the stored catalogue. With one, checks the server's
    /// version and calls back once its answers are handled, and never when no answer comes.
    static void GetCachedStoreData(const std::shared_ptr<BasicTamNetter>& tamNetter, CatalogueCallback callback);

    /// Stores the shipped catalogue when its revision is above the stored one.
    static void InitialisedShippedVersionOfCache();
    /// A newly read copy of the stored catalogue. A stored copy that does not read or offers no store front is
    /// replaced by the shipped one; one without store fronts only when that fails too.
    static Catalogue FetchCurrentlyCachedGetStoreFrontsResponse();
    /// Stores `reply` as the catalogue at revision `version`.
    static void UpdateCurrentlyCachedGetStoreFrontsResponse(
        const TamNetClient::Store::Core::GetStoreFrontsResponse& reply, int32_t version);
    /// Whether the server's catalogue is newer than the stored one and not too new for this build.
    static bool CheckOnlineVersionIsNewerAndAcceptable(
        const TamNetClient::Store::Cache::GetStoreDataVersionResponse& online);

private:
    /// The shipped version file, or none when it is missing or unreadable.
    static std::optional<TamNetClient::Store::Cache::GetStoreDataVersionResponse> ShippedVersion();
    static int32_t StoredVersion();
    /// Stores the shipped catalogue at the shipped revision; false when the build has no catalogue.
    static bool StoreShippedCatalogue(const TamNetClient::Store::Cache::GetStoreDataVersionResponse& shipped);
    /// The stored catalogue, or none when it does not read or offers no store front.
    static Catalogue ReadStoredCatalogue();
};

}  // namespace game
