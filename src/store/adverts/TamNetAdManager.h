#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton/SingletonComponent.h"
#include "engine/scene/Event.h"
#include "engine/scene/WorldStatic.h"
#include "engine/time/Task.h"
#include "store/adverts/IAdManager.h"

namespace engine {
class TextAsset;
}
namespace game {
class BasicTamNetter;
}
namespace game::TamNetClient {
class TamNetRequest;
}
namespace game::TamNetClient::AdPriority::AdPriority {
class AdSector;
class AdSectorMetaData;
class GetAdPriorityResponse;
}  // namespace game::TamNetClient::AdPriority::AdPriority

namespace game::Brackwell::Adverts {

class BKAdSector;
class IAdProvider;

/// Turns the server's advert priority list into named sectors, checks each against the client version and the
/// device, shows adverts through the providers and fails an advert that never reports back. Its list is the one
/// stored from the server, else the copy shipped with the build.
class TamNetAdManager final : public SingletonComponent<TamNetAdManager>, public IAdManager {
    DESCRIBED(TamNetAdManager);

public:
    enum class LoggingMode : int32_t { Silent = 0, Verbose = 1 };
    enum class VersionComparison : int32_t { Lesser = 0, Equal = 1, Greater = 2 };

    using PriorityList = TamNetClient::AdPriority::AdPriority::GetAdPriorityResponse;
    using MetaData = TamNetClient::AdPriority::AdPriority::AdSectorMetaData;
    using PluginCreatedDelegate = std::function<void(const std::shared_ptr<IAdProvider>& provider)>;
    using MetaDataValidationDelegate = std::function<bool(std::string_view sectorName, const MetaData& metaData)>;
    using PrePresentSectorDelegate = std::function<void(BKAdSector& sector)>;
    using ProcessServerFlagsDelegate = std::function<void(const std::vector<std::string>& flags)>;
    /// Makes the provider of that (lower-case) name; none when the build has no such network.
    using ProviderFactory = std::function<std::shared_ptr<IAdProvider>(std::string_view name)>;

    static constexpr std::string_view PRECACHE_FILE_NAME = "PreCachedAdverts";
    /// The resource path of the list shipped with the build.
    static std::string PRECACHE_FILE();
    static constexpr std::string_view LOCAL_CACHE_KEY = "CachedAdvertPriorityList";
    static constexpr std::string_view LOCAL_VERSION = "CachedAdvertPriorityListVersion";
    static constexpr std::string_view COOL_DOWN_PREFIX = "BrackAds_Cooldown_";
    static constexpr std::string_view IMPRESSION_COUNT_PREFIX = "BrackAds_Impressions_";
    static constexpr std::string_view LAST_INIT_DAY_KEY = "BrackAds_LastInit";
    static constexpr std::string_view FIRST_BOOT_TICK_KEY = "TamAds_FirstInit";
    /// The one network that every sector shows through.
    static constexpr std::string_view MEDIATION_PROVIDER_NAME = "mediation";
    /// The key of the shipped copy that holds this platform's list.
    static constexpr std::string_view PLATFORM_CODE = "GooglePlay";
    /// Frames that a provider has, after the application comes back, to report an advert it was showing.
    static constexpr int kResumeGraceFrames = 3;

    /// The manager, found in the scene or made on an object of its own that survives scene loads.
    static TamNetAdManager& CreateInstance(LoggingMode mode);

    /// Keeps the client version, tier and sender, and loads the list. Throws std::out_of_range on a tier below 1.
    void Init(std::shared_ptr<BasicTamNetter> sender, std::string_view clientVersion, int32_t tierSetting);
    /// Loads the stored or shipped list.
    void GetOrLoadPriorityList();
    /// The reply to a priority request that carried `requestVersion`: a new version replaces the list and is
    /// stored; anything else falls back on the stored or shipped list.
    void OnPriorityReply(const std::shared_ptr<TamNetClient::TamNetRequest>& request, int32_t requestVersion);

    // IAdManager
    void showAd(std::string_view sectorName, AdvertDisplayCallback callback) override;
    bool isAdSectorAvailable(std::string_view sectorName) override;
    void handleActiveStateChange(bool paused) override;

    /// The sector of that name in any letter case; none before the first list.
    BKAdSector* FindSector(std::string_view sectorName) const;
    const std::map<std::string, std::shared_ptr<BKAdSector>>& Sectors() const { return m_Sectors; }
    const std::vector<std::shared_ptr<IAdProvider>>& Providers() const { return m_Providers; }

    // Per-sector limits; the show path does not consult them.
    bool IsCooldownActive(const BKAdSector& sector) const;
    bool HasReachedImpressionsCap(const BKAdSector& sector) const;
    bool IsWithinGracePeriod(const BKAdSector& sector) const;
    void ForceCooldownTrigger(std::string_view sectorName);
    void ForceCooldownTrigger(const BKAdSector& sector);

    /// How `b` compares with `a`, dotted versions compared number by number.
    static VersionComparison _CompareVersion(std::string_view a, std::string_view b);
    /// Seen by the facade: the text of the platform's list in the shipped copy.
    static std::string _GetPlatformCode() { return std::string(PLATFORM_CODE); }

    // Hooks, bound by the facade.
    static PluginCreatedDelegate& OnPluginCreated() { return *m_OnPluginCreated; }
    static MetaDataValidationDelegate& CustomMetaDataValidationMethod() { return *m_CustomMetaDataValidationMethod; }
    static engine::Event<BKAdSector&>& OnPresentSector() { return *m_OnPresentSector; }
    static engine::Event<const std::vector<std::string>&>& OnProcessServerFlags() { return *m_OnProcessServerFlags; }
    /// How providers come to exist; none in this game, whose build carries no advert network.
    static ProviderFactory& ProviderFactoryHook() { return *m_ProviderFactory; }

    static LoggingMode LogMode() { return *m_LogMode; }
    static const std::string& AppVersion() { return *m_AppVersion; }

    static void DebugLog(std::string_view message);
    static void DebugLogWarning(std::string_view message);
    static void DebugLogError(std::string_view message);

private:
    void _LoadCachedPriorityList();
    void _HandlePrioritySetting(const std::shared_ptr<PriorityList>& response, bool overrideLocalCache);
    void _ProcessAdFlags(const std::optional<std::string>& text);
    bool _SectorValidForUse(const TamNetClient::AdPriority::AdPriority::AdSector& sector);
    void _InitialiseProviders();
    void _ResetTimeBasedData();
    const std::string& DeviceModel();
    engine::Task FailActiveAdvertAfterResume();

    static inline engine::WorldStatic<LoggingMode> m_LogMode{LoggingMode::Silent};
    static inline engine::WorldStatic<int32_t> m_TierSetting{1};
    static inline engine::WorldStatic<std::shared_ptr<BasicTamNetter>> m_TamNet;
    static inline engine::WorldStatic<std::string> m_AppVersion;
    static inline engine::WorldStatic<PluginCreatedDelegate> m_OnPluginCreated;
    static inline engine::WorldStatic<MetaDataValidationDelegate> m_CustomMetaDataValidationMethod;
    static inline engine::WorldStatic<engine::Event<BKAdSector&>> m_OnPresentSector;
    static inline engine::WorldStatic<engine::Event<const std::vector<std::string>&>> m_OnProcessServerFlags;
    static inline engine::WorldStatic<ProviderFactory> m_ProviderFactory;
    static inline engine::WorldStatic<bool> m_IgnoreNextResume{false};
    static inline engine::WorldStatic<AdvertDisplayCallback> m_ActiveCallback;
    static inline engine::WorldStatic<std::optional<std::string>> m_DeviceModel;

    std::shared_ptr<engine::TextAsset> m_PreCachedPriorityList;
    bool m_PreCacheLoaded = false;
    std::map<std::string, std::shared_ptr<BKAdSector>> m_Sectors;
    bool m_HasSectors = false;
    std::vector<std::shared_ptr<IAdProvider>> m_Providers;
};

}  // namespace game::Brackwell::Adverts
