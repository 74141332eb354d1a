/*
 * Stands between the game's advert requests and an attached manager, turning each sector into the
 * manager's name for it and passing on only the first report of a showing. AttachManager binds the
 * manager's static hooks first and then starts a task that waits for the network sender and the
 * device rating before it initialises the backend. A metadata hook may arm one forced interstitial
 * failure, which DisplayAdvert consumes. Another hook pauses the music ahead of a sector, and the
 * result wrapper resumes it.
 */
#include "store/adverts/VrokAdverts.h"

#include <charconv>
#include <map>

#include "backend/mysterybox/MysteryBoxMessages.h"
#include "backend/transport/AuthenticatedTamNetter.h"
#include "core/device/PerformanceDetector.h"
#include "core/save/SaveWrite.h"
#include "core/save/User.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/text/TextCase.h"
#include "engine/time/DateTime.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "run/audio/MusicBehaviour.h"
#include "run/flow/GameController.h"
#include "store/adverts/BKAdSector.h"
#include "store/adverts/IAdProvider.h"
#include "store/adverts/TamNetAdManager.h"
#include "ui/messages/MessageManager.h"

namespace game {

using Brackwell::Adverts::AdvertDisplayCallback;
using Brackwell::Adverts::AdvertDisplayResult;
using Brackwell::Adverts::BKAdSector;
using Brackwell::Adverts::TamNetAdManager;

DESCRIBE(VrokAdverts, engine::Component) {
    FIELD(RewardedStartTime);
    FIELD(SaveMeWatched);
}

namespace {

// Indexed by the value of AdSector, so the order must follow the enum. These are the names the
// manager is asked with; the table below serves only the log line in DisplayAdvert.
constexpr std::string_view kSectorNames[] = {"GeneralInterstitial", "SaveMe",    "StartBoost", "MenuRewards",
                                             "SkateboardOffer",     "Waterfall", "DoubleVideo"};
constexpr std::string_view kSectorEnumNames[] = {"INTERSTITIAL",     "SAVE_ME",   "START_BOOST", "MENU_OFFERS",
                                                 "SKATEBOARD_OFFER", "WATERFALL", "DOUBLE_VIDEO"};

int LocalDayOfYear() {
    engine::WallClock& clock = engine::World::Get().GetWallClock();
    // The offset is looked up for the same instant, so the day number changes at local midnight
    // rather than at midnight UTC.
    const int64_t utc = clock.UtcTicks();
    return engine::DateTime(utc + clock.UtcOffsetTicks(utc), engine::DateTimeKind::Local).DayOfYear();
}

void PauseMusic(bool pause) {
    if (MusicBehaviour* music = MusicBehaviour::Instance().Get()) music->PauseMusic(pause);
}

// The advert tier of a device's performance level: an unrated device counts as a fast one.
int32_t AdvertTier(PerformanceDetector::PerformanceLevel level) {
    switch (level) {
        case PerformanceDetector::PerformanceLevel::UNKNOWN:
            return 3;
        case PerformanceDetector::PerformanceLevel::LOW:
            return 1;
        case PerformanceDetector::PerformanceLevel::MEDIUM:
            return 2;
        case PerformanceDetector::PerformanceLevel::HIGH:
            return 3;
    }
    // Reached only by a value outside the four levels; TamNetAdManager::Init refuses a tier of 0
    // by throwing.
    return 0;
}

}  // namespace

void VrokAdverts::DebugLog(std::string_view message) {
    engine::Log::Info("[Advert]{}", message);
}

void VrokAdverts::DebugLogWarning(std::string_view message) {
    engine::Log::Warning("[Advert]{}", message);
}

void VrokAdverts::DebugLogError(std::string_view message) {
    engine::Log::Error("[Advert]{}", message);
}

std::string_view VrokAdverts::GetSectorName(int32_t sector) {
    // Anything outside 1 to 6 gets the interstitial name, 0 included, whose own entry it is: 3
    // gives "MenuRewards", while 7 and -1 give "GeneralInterstitial".
    if (sector < 1 || sector > 6) return kSectorNames[0];
    return kSectorNames[sector];
}

std::string_view VrokAdverts::GetSectorName(AdSector sector) {
    return GetSectorName(static_cast<int32_t>(sector));
}

void VrokAdverts::DisplayAdvert(AdSector sector, AdvertDisplayCallback callback) {
    if (sector == AdSector::INTERSTITIAL) {
        if (_interstitialOnCooldown) {
            if (callback) callback(AdvertDisplayResult::NotReady);
            return;
        }
        // The cooldown starts with the request, not with a shown advert: a request that is then
        // forced to fail, or finds no manager, still uses up the 300 s. Requests during the
        // cooldown do not restart it.
        StartTask(InterstitialCooldown(), "InterstitialCooldown");
        if (m_ForceFailInterstitial) {
            m_ForceFailInterstitial = false;
            if (callback) callback(AdvertDisplayResult::NotReady);
            return;
        }
    }
    if (sector == AdSector::SAVE_ME || sector == AdSector::DOUBLE_VIDEO) {
        // The start is taken at the request, so the time that CheckForRewardFailsafe measures
        // includes any loading ahead of the advert.
        RewardedStartTime = engine::Time::RealtimeSinceStartup();
    }
    Brackwell::Adverts::IAdManager* manager = _adManager.Get();
    if (!manager) {
        engine::Log::Error("Admanager null?");
        if (callback) callback(AdvertDisplayResult::Failed);
        return;
    }
    const auto index = static_cast<size_t>(sector);
    DebugLog(std::string("DisplayAdvert for sector: ") +
             std::string(index < std::size(kSectorEnumNames) ? kSectorEnumNames[index] : "UNKNOWN"));
    // Both are set ahead of showAd, so a result reported from inside that call finds them current,
    // and its clearing of the flag is not overwritten afterwards.
    m_IsTakeoverAdActive = true;
    m_LastSector = sector;
    // Shared by every report of this advert: only the first is passed on, so a late second one changes nothing.
    auto pending = std::make_shared<AdvertDisplayCallback>(std::move(callback));
    auto reported = std::make_shared<bool>(false);
    const engine::Ref<VrokAdverts> self(this);
    manager->showAd(GetSectorName(sector), [self, pending, reported](AdvertDisplayResult result) {
        if (std::exchange(*reported, true)) return;
        engine::Log::Info("VrokAdverts, ad complete wrapper entry.");
        VrokAdverts* facade = self.Get();
        // The flag drops before the caller hears the result: a callback that shows another advert
        // at once sets it again, and clearing it later would wipe out the new advert's state.
        if (facade) facade->m_IsTakeoverAdActive = false;
        const AdvertDisplayCallback caller = std::exchange(*pending, nullptr);
        if (caller) caller(result);
        if (facade && facade->m_LastSector != AdSector::INTERSTITIAL) PauseMusic(false);
    });
}

engine::Task VrokAdverts::InterstitialCooldown() {
    _interstitialOnCooldown = true;
    co_yield engine::WaitSeconds(kInterstitialCooldown);
    _interstitialOnCooldown = false;
}

bool VrokAdverts::IsAdSectorAvailable(AdSector sector) {
    Brackwell::Adverts::IAdManager* manager = _adManager.Get();
    return manager && manager->isAdSectorAvailable(GetSectorName(sector));
}

bool VrokAdverts::CheckForRewardFailsafe() {
    const float elapsed = engine::Time::RealtimeSinceStartup() - RewardedStartTime;
    RewardedStartTime = 0;
    // The limit is exclusive: a start at 100 s checked at 114 s gives 14 and is not paid; at 114.5
    // s it is.
    const bool paid = elapsed > kRewardFailsafe;
    if (paid) {
        engine::Log::Error("Rewarded failsafe returns true: {}", elapsed);
    } else {
        engine::Log::Error("Rewarded failsafe returns false: {}", elapsed);
    }
    return paid;
}

BKAdSector* VrokAdverts::GetSector(AdSector sector) {
    TamNetAdManager* manager = GetManagerHack();
    return manager ? manager->FindSector(GetSectorName(sector)) : nullptr;
}

TamNetAdManager* VrokAdverts::GetManagerHack() {
    return dynamic_cast<TamNetAdManager*>(_adManager.Get());
}

int32_t VrokAdverts::GetVideosViewedToday() {
    int32_t counter = 0;
    int32_t lastDay = 0;
    SaveStore::Get(kDailyVideoCounterKey, counter);
    SaveStore::Get(kLastVideoDayKey, lastDay);
    const int32_t today = LocalDayOfYear();
    // The counter belongs to the stored day. With day 41 stored and 42 today, the count goes to 0
    // and 42 is stored. This rollover happens on reading only; CountDailyVideoView adds to
    // whatever count is there.
    if (lastDay != today) {
        SaveWrite::Set(kDailyVideoCounterKey, int32_t{0});
        SaveWrite::Set(kLastVideoDayKey, today);
        return 0;
    }
    return counter;
}

void VrokAdverts::CountDailyVideoView() {
    if (User* user = User::Instance().Get()) {
        user->IncrementSetting(kDailyVideoCounterKey, 1);
    } else {
        int32_t counter = 0;
        SaveStore::Get(kDailyVideoCounterKey, counter);
        SaveStore::Set(kDailyVideoCounterKey, counter + 1);
    }
}

void VrokAdverts::AttachManager(engine::Ref<Brackwell::Adverts::IAdManager> manager) {
    _adManager = manager;
    if (GetManagerHack()) {
        const engine::Ref<VrokAdverts> self(this);
        // The hooks are static and can outlast this component, so they hold a Ref and test it
        // before each use. Assigning a delegate replaces the one bound earlier.
        TamNetAdManager::OnPluginCreated() = [self](const std::shared_ptr<Brackwell::Adverts::IAdProvider>& p) {
            if (VrokAdverts* facade = self.Get()) facade->_OnProviderInit(p);
        };
        TamNetAdManager::CustomMetaDataValidationMethod() = [self](std::string_view name,
                                                                   const TamNetAdManager::MetaData& metaData) {
            VrokAdverts* facade = self.Get();
            return !facade || facade->_CustomMetaDataValidation(name, metaData);
        };
        // Removing first keeps a second attach from subscribing twice, which would run the handler
        // twice for one sector.
        TamNetAdManager::OnPresentSector().Remove(this, &VrokAdverts::_OnAboutToShowSector);
        TamNetAdManager::OnPresentSector().Add(this, &VrokAdverts::_OnAboutToShowSector);
        TamNetAdManager::OnProcessServerFlags().Remove(this, &VrokAdverts::_OnProcessServerFlags);
        TamNetAdManager::OnProcessServerFlags().Add(this, &VrokAdverts::_OnProcessServerFlags);
    }
    if (_adManager) StartTask(_DelayedInit(), "_DelayedInit");
}

void VrokAdverts::_OnProviderInit(const std::shared_ptr<Brackwell::Adverts::IAdProvider>& provider) {
    if (provider) provider->init({});
}

void VrokAdverts::_OnProcessServerFlags(const std::vector<std::string>& flags) {
    for (const std::string& flag : flags) {
        const size_t at = flag.find(kReducedAnalyticsFlag);
        if (at == std::string::npos) continue;
        // The number follows the first "=", up to the next one.
        const size_t equals = flag.find('=');
        // The flag constant itself ends in "=", so `equals` is always found here.
        // "REDUCED_ANALYTICS_IDX=3" and "REDUCED_ANALYTICS_IDX=3=x" both leave the piece "3".
        const size_t next = flag.find('=', equals + 1);
        const std::string_view piece = std::string_view(flag).substr(
            equals + 1, next == std::string::npos ? std::string_view::npos : next - equals - 1);
        int32_t index = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), index);
        // The whole piece must be a number within int32_t: "12abc" stops early and is skipped, as
        // are an empty piece and an overflowing one.
        if (piece.empty() || error != std::errc() || end != piece.data() + piece.size()) {
            DebugLogWarning("Ignoring the advert flag " + flag + ": no number after \"=\"");
            continue;
        }
        int32_t stored = 0;
        SaveStore::Get(kReducedAnalyticsIdxKey, stored);
        // With 2 stored, an index of 3 is saved and sets reduced analytics to false, while 2 or 1
        // changes nothing. A negative index is written regardless, after which any index from 0 up
        // counts as new.
        if (index < 0 || stored < index) {
            SaveWrite::Set(kReducedAnalyticsIdxKey, index);
            SaveWrite::Set(kReducedAnalyticsKey, false);
        }
    }
}

void VrokAdverts::_OnAboutToShowSector(BKAdSector& sector) {
    // Interstitials leave the music playing, and the result wrapper makes the matching exception
    // when it resumes.
    if (sector.sectorType() != BKAdSector::AdType::Interstitial) PauseMusic(true);
}

bool VrokAdverts::_CustomMetaDataValidation(std::string_view sectorName,
                                            const TamNetClient::AdPriority::AdPriority::AdSectorMetaData& metaData) {
    DebugLog("_CustomMetaDataValidation called in VrokAdverts for sector: " + std::string(sectorName));
    const bool ignoreFirst = metaData.additionalMisc.value_or("").find(kIgnoreFirstRequest) != std::string::npos;
    // Works as a one-time trigger, not as a filter: the sector is accepted either way. The first
    // interstitial whose metadata carries the flag arms one forced failure; until then, each later
    // validation looks again.
    if (engine::TextCase::EqualsIgnoreCase(sectorName, GetSectorName(AdSector::INTERSTITIAL)) &&
        m_NeedToCheckInterstitialFlag && ignoreFirst) {
        m_NeedToCheckInterstitialFlag = false;
        m_ForceFailInterstitial = true;
    }
    return true;
}

void VrokAdverts::ApplicationPause(bool pauseState) {
    if (pauseState) return;
    if (Brackwell::Adverts::IAdManager* manager = _adManager.Get()) manager->handleActiveStateChange(false);
}

engine::Task VrokAdverts::_DelayedInit() {
    while (true) {
        const GameController* controller = GameController::Instance().Get();
        // Init needs both the sender and the device rating, so this polls once a frame until they
        // exist.
        if (controller && controller->tamNetter && PerformanceDetector::Instance()) break;
        co_yield engine::NextFrame;
    }
    if (TamNetAdManager* backend = GetManagerHack()) {
        const int32_t tier = AdvertTier(PerformanceDetector::Instance()->performanceLevel());
        backend->Init(GameController::Instance()->tamNetter, kClientVersion, tier);
    } else {
        engine::Log::Info("[Advert] AdManager is not a TamNetAdManager");
    }
    engine::Log::Info("Waiting for MessageManager.Instance");
    while (!MessageManager::Instance()) co_yield engine::NextFrame;
}

}  // namespace game
