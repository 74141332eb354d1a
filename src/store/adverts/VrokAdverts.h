#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton/SingletonComponent.h"
#include "store/adverts/AdvertDisplayResult.h"

namespace game::TamNetClient::AdPriority::AdPriority {
class AdSectorMetaData;
}

namespace game::Brackwell::Adverts {
class BKAdSector;
class IAdManager;
class IAdProvider;
class TamNetAdManager;
}  // namespace game::Brackwell::Adverts

namespace game {

/// The one place through which the game asks for adverts: whether a sector can show one now, showing one with a
/// result, whether a rewarded advert ran long enough to be paid, and the reward videos viewed today. Behind it
/// stands an advert manager, which this game does not attach: its build carries no advert network, so every
/// sector is unavailable and every request fails at once.
class VrokAdverts final : public SingletonComponent<VrokAdverts> {
    DESCRIBED(VrokAdverts);

public:
    enum class AdSector : int32_t {
        INTERSTITIAL = 0,
        SAVE_ME = 1,
        START_BOOST = 2,
        MENU_OFFERS = 3,
        SKATEBOARD_OFFER = 4,
        WATERFALL = 5,
        DOUBLE_VIDEO = 6
    };

    static constexpr std::string_view kDailyVideoCounterKey = "DailyVideoCounter";
    static constexpr std::string_view kLastVideoDayKey = "LastVideoDay";
    static constexpr std::string_view kReducedAnalyticsIdxKey = "ReducedAnalyticsIdx";
    static constexpr std::string_view kReducedAnalyticsKey = "ReducedAnalytics";
    static constexpr std::string_view kReducedAnalyticsFlag = "REDUCED_ANALYTICS_IDX=";
    static constexpr std::string_view kIgnoreFirstRequest = "IGNORE_FIRST_REQUEST";
    static constexpr float kInterstitialCooldown = 300;  // seconds of game time
    static constexpr float kRewardFailsafe = 14;         // seconds of real time
    static constexpr std::string_view kClientVersion = "1.2.0.286";

    void OnApplicationPause(bool paused) override { ApplicationPause(paused); }

    /// Shows an advert of the sector; the callback (may be empty) hears exactly one result.
    void DisplayAdvert(AdSector sector, Brackwell::Adverts::AdvertDisplayCallback callback);
    bool IsAdSectorAvailable(AdSector sector);
    /// Whether the last rewarded advert has been running for more than 14 s; clears its start either way.
    bool CheckForRewardFailsafe();
    static std::string_view GetSectorName(AdSector sector);
    static std::string_view GetSectorName(int32_t sector);
    /// The manager's sector for `sector`, when the manager is the backend's one.
    Brackwell::Adverts::BKAdSector* GetSector(AdSector sector);
    Brackwell::Adverts::TamNetAdManager* GetManagerHack();
    int32_t GetVideosViewedToday();
    void CountDailyVideoView();

    /// Puts a manager behind the facade, binds its hooks and starts the delayed start-up. Nothing in the game
    /// calls it.
    void AttachManager(engine::Ref<Brackwell::Adverts::IAdManager> manager);

    // The manager's hooks.
    void _OnProviderInit(const std::shared_ptr<Brackwell::Adverts::IAdProvider>& provider);
    void _OnProcessServerFlags(const std::vector<std::string>& flags);
    void _OnAboutToShowSector(Brackwell::Adverts::BKAdSector& sector);
    bool _CustomMetaDataValidation(std::string_view sectorName,
                                   const TamNetClient::AdPriority::AdPriority::AdSectorMetaData& metaData);

    void ApplicationPause(bool pauseState);

    bool isTakeoverAdActive() const { return m_IsTakeoverAdActive; }
    void isTakeoverAdActive(bool active) { m_IsTakeoverAdActive = active; }
    bool InterstitialOnCooldown() const { return _interstitialOnCooldown; }
    bool ForceFailInterstitial() const { return m_ForceFailInterstitial; }

    static void DebugLog(std::string_view message);
    static void DebugLogWarning(std::string_view message);
    static void DebugLogError(std::string_view message);

    /// When the last SAVE_ME or DOUBLE_VIDEO advert was asked for, in real seconds since start-up; 0 for none.
    float RewardedStartTime = 0;
    /// The run's free revive by video was used; the main menu clears it.
    bool SaveMeWatched = false;

private:
    engine::Task InterstitialCooldown();
    engine::Task _DelayedInit();

    engine::Ref<Brackwell::Adverts::IAdManager> _adManager;
    AdSector m_LastSector = AdSector::INTERSTITIAL;
    bool m_NeedToCheckInterstitialFlag = true;
    bool m_ForceFailInterstitial = false;
    bool m_IsTakeoverAdActive = false;
    bool _interstitialOnCooldown = false;
};

}  // namespace game
