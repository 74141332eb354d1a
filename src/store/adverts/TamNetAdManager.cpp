/*
 * Turns a priority list into advert sectors and shows adverts through them by name. Init stores
 * the app version and loads the list from the save, or else from a shipped resource;
 * _HandlePrioritySetting validates the sectors, has the provider created when first needed and
 * rebuilds m_Sectors. m_ActiveCallback remembers the show in progress, so that a return from the
 * background can fail it if the provider stays silent. The provider factory and the
 * OnPluginCreated hook have to be set before a list is processed, as a sector is built only when a
 * provider exists.
 */
#include "store/adverts/TamNetAdManager.h"

#include <charconv>
#include <stdexcept>

#include "backend/mysterybox/MysteryBoxMessages.h"
#include "backend/store/CacheManager.h"
#include "backend/wire/TamNetReadError.h"
#include "core/save/SaveWrite.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/platform/PlatformServices.h"
#include "engine/resources/Resource.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/World.h"
#include "engine/text/TextCase.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "engine/time/WallClock.h"
#include "store/adverts/BKAdSector.h"
#include "store/adverts/IAdProvider.h"

namespace game::Brackwell::Adverts {

using TamNetClient::AdPriority::AdPriority::AdSector;

DESCRIBE(TamNetAdManager, engine::Component) {}

namespace {

int64_t LocalTicks() {
    engine::WallClock& clock = engine::World::Get().GetWallClock();
    const int64_t utc = clock.UtcTicks();
    // Saved ticks and the checks against them both use this local time; a value written in UTC
    // would shift cooldowns and grace periods by the offset.
    return utc + clock.UtcOffsetTicks(utc);
}

int LocalDayOfYear() {
    return engine::DateTime(LocalTicks(), engine::DateTimeKind::Local).DayOfYear();
}

// The pieces are views into the text, which has to outlive them. There is at least one piece:
// "a,,b" gives "a", "" and "b", and an empty text gives one empty piece.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

// Whether a comma-separated list names `value`, ignoring case. Entries are not trimmed; empty ones name nothing.
bool ListNames(const std::optional<std::string>& list, std::string_view value) {
    if (!list) return false;
    for (std::string_view entry : Split(*list, ',')) {
        if (!entry.empty() && engine::TextCase::EqualsIgnoreCase(entry, value)) return true;
    }
    return false;
}

std::optional<int64_t> ParseInteger(std::string_view text) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be the number: "12" gives 12, while "3b", an empty piece or a value
    // too large for 64 bits gives nothing.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::string_view ModeName(TamNetAdManager::LoggingMode mode) {
    return mode == TamNetAdManager::LoggingMode::Verbose ? "Verbose" : "Silent";
}

// A list with no sectors: what an empty or unreadable text stands for.
std::shared_ptr<TamNetAdManager::PriorityList> EmptyList() {
    // With both parts unset, _HandlePrioritySetting turns this list away, so an unreadable text
    // leaves the sectors already in use as they are.
    auto list = std::make_shared<TamNetAdManager::PriorityList>();
    list->Sectors.reset();
    list->AllProviders.reset();
    return list;
}

std::shared_ptr<TamNetAdManager::PriorityList> ParseList(std::string_view text) {
    const std::optional<engine::Json> parsed = engine::Json::Parse(text);
    if (!parsed || !parsed->IsObject()) return EmptyList();
    auto list = std::make_shared<TamNetAdManager::PriorityList>();
    try {
        list->Deserialise(*parsed);
    } catch (const TamNetClient::TamNetReadError& error) {
        TamNetAdManager::DebugLogError(std::string("Unreadable priority list: ") + error.what());
        return EmptyList();
    }
    return list;
}

}  // namespace

// Errors follow the log mode as well: in Silent mode these three helpers write nothing. Messages
// that must appear in either mode go to engine::Log directly.
void TamNetAdManager::DebugLog(std::string_view message) {
    if (*m_LogMode == LoggingMode::Verbose) engine::Log::Info("[Advert]{}", message);
}

void TamNetAdManager::DebugLogWarning(std::string_view message) {
    if (*m_LogMode == LoggingMode::Verbose) engine::Log::Warning("[Advert]{}", message);
}

void TamNetAdManager::DebugLogError(std::string_view message) {
    if (*m_LogMode == LoggingMode::Verbose) engine::Log::Error("[Advert]{}", message);
}

std::string TamNetAdManager::PRECACHE_FILE() {
    return CacheManager::Instance().GetFileResourcePath(PRECACHE_FILE_NAME);
}

TamNetAdManager& TamNetAdManager::CreateInstance(LoggingMode mode) {
    // An existing instance wins and the mode passed in is dropped; the mode is set only by a call
    // that gets past this test.
    if (TamNetAdManager* existing = Instance().Get()) {
        engine::Log::Info("[Advert]TamNetAdManager Instance already exists.");
        return *existing;
    }
    *m_LogMode = mode;
    engine::Log::Info("[Advert]Creating TamNetAdManager Instance with log mode set to: {}", ModeName(mode));
    engine::World& world = engine::World::Get();
    if (TamNetAdManager* found = world.FindComponent<TamNetAdManager>(true); found && found->IsCreated()) {
        found->GetSceneObject().DontDestroyOnLoad();
        return *found;
    }
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("TamNetAdManager");
    object->DontDestroyOnLoad();
    return *object->AddComponent<TamNetAdManager>();
}

void TamNetAdManager::Init(std::shared_ptr<BasicTamNetter> sender, std::string_view clientVersion,
                           int32_t tierSetting) {
    // Checked before anything is stored, so a bad tier leaves the earlier settings untouched. The
    // version has to be in place before the list loads, because _SectorValidForUse compares
    // against it. Without a sender the values are stored but no list is loaded here.
    if (tierSetting < 1) throw std::out_of_range("Invalid tier setting, must be non-zero possitive integer.");
    *m_AppVersion = std::string(clientVersion);
    *m_TierSetting = tierSetting;
    *m_TamNet = std::move(sender);
    if (!*m_TamNet) {
        DebugLogError("Unable to initialize TamNetAdManager without a valid TamNetter provided.");
        return;
    }
    DebugLog("Initialising TamNetAdManager.");
    GetOrLoadPriorityList();
}

void TamNetAdManager::GetOrLoadPriorityList() {
    // The server's list would arrive through OnPriorityReply; the game sends no request for it.
    _LoadCachedPriorityList();
}

void TamNetAdManager::OnPriorityReply(const std::shared_ptr<TamNetClient::TamNetRequest>& request,
                                      int32_t requestVersion) {
    // An error, a null request, a reply of another type and a matching DataVersion all end in the
    // cached list. A version that differs in either direction counts as new, and its list is used
    // instead.
    if (request && request->tamnetError) {
        DebugLogWarning("TamNetError: " + request->tamnetError->message.value_or(""));
    } else if (auto reply = request ? std::dynamic_pointer_cast<PriorityList>(request->tamnetResponse) : nullptr) {
        if (reply->DataVersion != requestVersion) {
            _HandlePrioritySetting(reply, true);
            return;
        }
        DebugLog("Local priority data is up to date.");
    } else {
        DebugLog("Failed to return PriorityResponse object.");
    }
    _LoadCachedPriorityList();
}

void TamNetAdManager::_LoadCachedPriorityList() {
    DebugLog("Loading local cached priority list.");
    std::string text;
    // A saved list takes precedence over the shipped file. m_PreCacheLoaded is set even when the
    // load gives nothing, so the resource is asked for once.
    if (!SaveStore::Get(LOCAL_CACHE_KEY, text)) {
        if (!m_PreCacheLoaded) {
            m_PreCachedPriorityList = engine::World::Get().GetResources().Load<engine::TextAsset>(PRECACHE_FILE());
            m_PreCacheLoaded = true;
        }
        if (m_PreCachedPriorityList) {
            // The shipped file is an object keyed by platform code, and the value is a string that
            // itself holds the JSON of a list. So one parse happens here and a second in
            // ParseList.
            const std::optional<engine::Json> shipped = engine::Json::Parse(m_PreCachedPriorityList->Text());
            const engine::Json* platform = shipped ? shipped->Find(PLATFORM_CODE) : nullptr;
            if (platform && platform->IsString()) text = platform->AsString();
        }
    }
    _HandlePrioritySetting(ParseList(text), false);
}

void TamNetAdManager::_HandlePrioritySetting(const std::shared_ptr<PriorityList>& response, bool overrideLocalCache) {
    if (!response) return;
    if (!response->Sectors || !response->AllProviders) {
        DebugLogError("Priority response:\n" + response->Serialise());
        return;
    }
    DebugLog("Processing priority settings.");
    // Only a server reply is written back; a list from the cache or the shipped file is not copied
    // into the save. A negative DataVersion is not recorded.
    if (overrideLocalCache) SaveWrite::Set(LOCAL_CACHE_KEY, std::string_view(response->Serialise()));
    if (response->DataVersion >= 0) SaveWrite::Set(LOCAL_VERSION, response->DataVersion);
    _ProcessAdFlags(response->AdFlags);

    m_Sectors.clear();
    m_HasSectors = true;
    for (const std::shared_ptr<AdSector>& sector : *response->Sectors) {
        if (!sector) continue;
        const std::string name = sector->Name.value_or("");
        DebugLog("Processing Sector: " + name);
        // Validation comes first because the lines below dereference metaData and _providers,
        // which it has found present. The provider is created once some sector passes and outlives
        // the list, since only m_Sectors is cleared.
        if (!_SectorValidForUse(*sector)) continue;
        _InitialiseProviders();
        if (m_Providers.empty()) continue;
        const std::string key = engine::TextCase::ToLower(name);
        // Keys are lower-cased, so "Menu" and "menu" collide. The sector itself keeps its
        // spelling, which the saved counters use.
        if (m_Sectors.contains(key)) {
            DebugLogWarning("Sector '" + name + "' is listed twice; the first one stays.");
            continue;
        }
        std::vector<std::string> providerNames;
        for (const auto& provider : *sector->_providers) providerNames.push_back(provider.value_or(""));
        auto built =
            std::make_shared<BKAdSector>(name, BKAdSector::ParseAdType(sector->metaData->sectorType.value_or("")),
                                         std::move(providerNames), m_Providers, MEDIATION_PROVIDER_NAME);
        built->metaData = sector->metaData;
        m_Sectors.emplace(key, std::move(built));
    }
    // Runs after the rebuild, because it clears the saved data of the sectors now in m_Sectors.
    _ResetTimeBasedData();
}

void TamNetAdManager::_ProcessAdFlags(const std::optional<std::string>& text) {
    std::vector<std::string> flags;
    for (std::string_view flag : Split(text.value_or(""), ',')) flags.emplace_back(flag);
    m_OnProcessServerFlags->Raise(flags);
}

// The first failed test ends the check. The custom method comes last, so it sees just the sectors
// that passed the built-in tests; with none set they are accepted.
bool TamNetAdManager::_SectorValidForUse(const AdSector& sector) {
    const std::string name = sector.Name.value_or("");
    const std::shared_ptr<MetaData>& meta = sector.metaData;
    if (!meta) {
        DebugLog("No meta data found for sector '" + name + "' unable to validate");
        return false;
    }
    if (!sector._providers || sector._providers->empty()) {
        DebugLog("Sector '" + name + "' has no providers.");
        return false;
    }
    if (ListNames(meta->versionBlacklist, *m_AppVersion)) {
        DebugLog("Sector '" + name + "' invalid, app version is on the sectors blacklist.");
        return false;
    }
    const std::string minVersion = meta->minVersion.value_or("");
    // The minimum goes first and the app version second, so Lesser means an older app. An empty
    // minimum sets no limit, but one without a comparable number also gives Lesser and rejects the
    // sector.
    if (!minVersion.empty() && _CompareVersion(minVersion, *m_AppVersion) == VersionComparison::Lesser) {
        DebugLog("Sector '" + name + "' invalid, version number failed minimum version requirement");
        return false;
    }
    if (ListNames(meta->deviceBlacklist, DeviceModel())) {
        DebugLog("Sector '" + name + "' invalid, device model is on the sectors blacklist.");
        return false;
    }
    const MetaDataValidationDelegate& custom = *m_CustomMetaDataValidationMethod;
    return custom ? custom(name, *meta) : true;
}

void TamNetAdManager::_InitialiseProviders() {
    const std::string name(MEDIATION_PROVIDER_NAME);
    if (!*m_OnPluginCreated) {
        engine::Log::Error(
            "Unable to initialize providers unless a callback is supplied for TamNetAdManager.OnPluginCreated");
        return;
    }
    for (const std::shared_ptr<IAdProvider>& provider : m_Providers) {
        if (provider && engine::TextCase::ToLower(provider->getName()) == name) {
            DebugLogError("Provider '" + name + "' is already initialised.");
            return;
        }
    }
    DebugLog("Generating scene object for provider: " + name);
    const ProviderFactory& factory = *m_ProviderFactory;
    std::shared_ptr<IAdProvider> provider = factory ? factory(name) : nullptr;
    if (!provider) return;
    // The hook may rebind itself; the provider joins either way.
    const PluginCreatedDelegate created = *m_OnPluginCreated;
    created(provider);
    m_Providers.push_back(std::move(provider));
}

// The result tells how b stands to a. Parts compare as numbers from the left: "1.10" against "1.9"
// gives Lesser, because 9 is below 10. Parts beyond the shorter version are ignored, so "1.2"
// against "1.2.5" gives Equal, and a pair with a part that is no number is passed over.
TamNetAdManager::VersionComparison TamNetAdManager::_CompareVersion(std::string_view a, std::string_view b) {
    const std::vector<std::string_view> left = Split(a, '.');
    const std::vector<std::string_view> right = Split(b, '.');
    bool compared = false;
    for (size_t i = 0; i < left.size() && i < right.size(); ++i) {
        const std::optional<int64_t> wanted = ParseInteger(left[i]);
        const std::optional<int64_t> have = ParseInteger(right[i]);
        if (!wanted || !have) continue;
        compared = true;
        if (*have > *wanted) return VersionComparison::Greater;
        if (*have < *wanted) return VersionComparison::Lesser;
    }
    return compared ? VersionComparison::Equal : VersionComparison::Lesser;
}

void TamNetAdManager::_ResetTimeBasedData() {
    const int today = LocalDayOfYear();
    int32_t lastDay = 0;
    // A first run has no stored day, so nothing is cleared then. On a changed day the count and
    // cooldown go for the sectors in the current list.
    if (SaveStore::Get(LAST_INIT_DAY_KEY, lastDay) && lastDay != today) {
        for (const auto& [key, sector] : m_Sectors) {
            DebugLog("Clearing impression and cooldown data for sector: " + sector->sectorName());
            SaveWrite::Delete(std::string(IMPRESSION_COUNT_PREFIX) + sector->sectorName());
            SaveWrite::Delete(std::string(COOL_DOWN_PREFIX) + sector->sectorName());
        }
    }
    SaveWrite::Set(LAST_INIT_DAY_KEY, int32_t{today});
    // Written once and then kept, since the grace period counts from it.
    if (!SaveStore::Has(FIRST_BOOT_TICK_KEY)) SaveWrite::Set(FIRST_BOOT_TICK_KEY, LocalTicks());
}

const std::string& TamNetAdManager::DeviceModel() {
    if (!*m_DeviceModel) *m_DeviceModel = engine::World::Get().GetPlatform().device.boardName;
    return **m_DeviceModel;
}

// The pointer is owned by m_Sectors and ends with the next processed list, unless someone shares
// the sector, as showAd does.
BKAdSector* TamNetAdManager::FindSector(std::string_view sectorName) const {
    if (!m_HasSectors) return nullptr;
    auto found = m_Sectors.find(engine::TextCase::ToLower(sectorName));
    return found == m_Sectors.end() ? nullptr : found->second.get();
}

bool TamNetAdManager::isAdSectorAvailable(std::string_view sectorName) {
    if (engine::World::Get().GetPlatform().device.internet == engine::Reachability::NotReachable) return false;
    const BKAdSector* sector = FindSector(sectorName);
    return sector && sector->isReady();
}

void TamNetAdManager::showAd(std::string_view sectorName, AdvertDisplayCallback callback) {
    BKAdSector* sector = FindSector(sectorName);
    if (!sector || !sector->isReady()) {
        if (callback) callback(AdvertDisplayResult::Failed);
        return;
    }
    // The wrapper goes both to the provider and into m_ActiveCallback. It clears the slot before
    // it calls on, so a callback that starts another advert does not have its new entry wiped.
    AdvertDisplayCallback wrapper = [callback = std::move(callback)](AdvertDisplayResult result) {
        DebugLog("Active advert callback called.");
        *m_ActiveCallback = nullptr;
        if (callback) callback(result);
    };
    *m_ActiveCallback = wrapper;
    *m_IgnoreNextResume = true;
    // Kept alive through the show, even if a hook handles a new list meanwhile.
    const std::shared_ptr<BKAdSector> showing = m_Sectors.at(engine::TextCase::ToLower(sectorName));
    m_OnPresentSector->Raise(*showing);
    showing->showAd(std::move(wrapper));
}

void TamNetAdManager::handleActiveStateChange(bool paused) {
    if (paused) return;
    _ResetTimeBasedData();
    // A show sets this flag, so the first resume after it keeps the present list; a resume without
    // it loads the list again.
    if (*m_IgnoreNextResume) {
        *m_IgnoreNextResume = false;
    } else {
        GetOrLoadPriorityList();
    }
    if (*m_ActiveCallback) StartTask(FailActiveAdvertAfterResume(), "FailActiveAdvertAfterResume");
}

engine::Task TamNetAdManager::FailActiveAdvertAfterResume() {
    DebugLog(fmt::format("The active provider has {} frames to resolve its advert.", kResumeGraceFrames));
    for (int frame = 0; frame < kResumeGraceFrames; ++frame) co_yield engine::EndOfFrame;
    if (!*m_ActiveCallback) co_return;
    DebugLog("The active advert did not report back; failing it by default.");
    // Moved out of the slot before the call, because the wrapper clears m_ActiveCallback itself
    // and would otherwise destroy the function object that is running.
    const AdvertDisplayCallback active = std::exchange(*m_ActiveCallback, nullptr);
    active(AdvertDisplayResult::Failed);
}

bool TamNetAdManager::IsCooldownActive(const BKAdSector& sector) const {
    if (!sector.metaData || sector.metaData->impressionsCooldown <= 0) return false;
    int64_t triggered = -1;
    if (!SaveStore::Get(std::string(COOL_DOWN_PREFIX) + sector.sectorName(), triggered)) return false;
    // Widened first so that the product is computed in 64 bits. A cooldown of 60 seconds is active
    // at 59 and over at exactly 60.
    return LocalTicks() - triggered < int64_t{sector.metaData->impressionsCooldown} * engine::TimeSpan::kTicksPerSecond;
}

bool TamNetAdManager::HasReachedImpressionsCap(const BKAdSector& sector) const {
    if (!sector.metaData || sector.metaData->impressionsCap <= 0) return false;
    int32_t impressions = 0;
    if (!SaveStore::Get(std::string(IMPRESSION_COUNT_PREFIX) + sector.sectorName(), impressions)) return false;
    // A cap of 3 is reached with the third impression. A cap of 0 or below means no limit, and a
    // missing count does not reach any.
    return impressions >= sector.metaData->impressionsCap;
}

bool TamNetAdManager::IsWithinGracePeriod(const BKAdSector& sector) const {
    if (!sector.metaData || sector.metaData->gracePeriod <= 0) return false;
    int64_t firstInit = -1;
    if (!SaveStore::Get(FIRST_BOOT_TICK_KEY, firstInit)) return false;
    // Counted in hours: a period of 24 still holds after 23 hours and has ended at 24.
    return LocalTicks() - firstInit < int64_t{sector.metaData->gracePeriod} * engine::TimeSpan::kTicksPerHour;
}

// The key takes the name as passed, so it has to be spelled as sectorName() gives it, or
// IsCooldownActive looks under another key.
void TamNetAdManager::ForceCooldownTrigger(std::string_view sectorName) {
    SaveWrite::Set(std::string(COOL_DOWN_PREFIX) + std::string(sectorName), LocalTicks());
}

void TamNetAdManager::ForceCooldownTrigger(const BKAdSector& sector) {
    ForceCooldownTrigger(sector.sectorName());
}

}  // namespace game::Brackwell::Adverts
