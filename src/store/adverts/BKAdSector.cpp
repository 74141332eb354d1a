/*
 * Ties one advert sector to the provider that serves it and passes show requests on. The
 * constructor picks the provider once; isReady and showAd each ask it afresh about the sector's
 * kind of advert, so the answer can change between the two calls. showAd records metrics for
 * either outcome.
 */
#include "store/adverts/BKAdSector.h"

#include "core/metrics/MetricsManager.h"
#include "engine/text/TextCase.h"
#include "store/adverts/IAdProvider.h"
#include "store/adverts/TamNetAdManager.h"

namespace game::Brackwell::Adverts {

BKAdSector::BKAdSector(std::string name, AdType type, std::vector<std::string> providerNames,
                       const std::vector<std::shared_ptr<IAdProvider>>& providers,
                       std::string_view mediationProviderName)
    : m_SectorName(std::move(name)), m_SectorType(type), m_ProviderNames(std::move(providerNames)) {
    TamNetAdManager::DebugLog("Create Ad Sector " + m_SectorName);
    for (const std::shared_ptr<IAdProvider>& provider : providers) {
        // Only the provider's name is lowered here, so mediationProviderName has to arrive in
        // lower case. The first match ends the search; with no match the list stays empty, and the
        // sector is not ready and answers Failed.
        if (provider && engine::TextCase::ToLower(provider->getName()) == mediationProviderName) {
            _providers.push_back(provider);
            break;
        }
    }
    TamNetAdManager::DebugLog("Create Ad Sector " + m_SectorName + " Complete");
}

BKAdSector::AdType BKAdSector::ParseAdType(std::string_view text) {
    if (text == "Interstitial") return AdType::Interstitial;
    if (text == "RewardedVideo") return AdType::RewardedVideo;
    if (text == "OfferWall") return AdType::OfferWall;
    return AdType::Unknown;
}

bool BKAdSector::isReady() const {
    for (const std::shared_ptr<IAdProvider>& provider : _providers) {
        if (provider && provider->isAvailable(m_SectorType)) return true;
    }
    return false;
}

void BKAdSector::showAd(AdvertDisplayCallback callback) {
    for (const std::shared_ptr<IAdProvider>& provider : _providers) {
        if (!provider || !provider->isAvailable(m_SectorType)) continue;
        const std::string network = provider->getName();
        const MetricsParams perSector{{m_SectorName, "0"}};
        // Both events go out before the provider is called, so they count the request to show,
        // whatever result comes back later.
        MetricsManager::LogEvent("AdvertShown", network, &perSector);
        const MetricsParams shown{{"Network", network}, {"Space", m_SectorName}};
        MetricsManager::LogEvent("Adverts", "AdvertShown", &shown);
        TamNetAdManager::DebugLog("Shwoing advert with provider: " + network);
        provider->showAd(m_SectorType, std::move(callback));
        return;
    }
    const MetricsParams perSector{{m_SectorName, "0"}};
    MetricsManager::LogEvent("AdvertFailedToShow", "Space", &perSector);
    const MetricsParams failed{{"Space", m_SectorName}};
    MetricsManager::LogEvent("Adverts", "AdvertFailedToShow", &failed);
    // The callback is still whole here, because the branch that moves it away returns.
    if (callback) callback(AdvertDisplayResult::Failed);
}

}  // namespace game::Brackwell::Adverts
