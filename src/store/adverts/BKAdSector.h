#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/adverts/AdvertDisplayResult.h"

namespace game::TamNetClient::AdPriority::AdPriority {
class AdSectorMetaData;
}

namespace game::Brackwell::Adverts {

class IAdProvider;

/// One named place where adverts show, with its kind of advert, the server's limits for it and the providers
/// that are tried for it, in order.
class BKAdSector {
public:
    enum class AdType : int32_t { Unknown = 0, Interstitial = 1, RewardedVideo = 2, OfferWall = 3 };

    /// The sector's providers are the registered one named `mediationProviderName`; the names the server lists
    /// for the sector are kept but not matched.
    BKAdSector(std::string name, AdType type, std::vector<std::string> providerNames,
               const std::vector<std::shared_ptr<IAdProvider>>& providers, std::string_view mediationProviderName);

    /// As the server spelled it.
    const std::string& sectorName() const { return m_SectorName; }
    AdType sectorType() const { return m_SectorType; }

    /// Some provider has an advert of the sector's kind ready.
    bool isReady() const;
    /// Shows through the first ready provider, or answers Failed.
    void showAd(AdvertDisplayCallback callback);

    /// The kind that a "sectorType" text names (case as written); Unknown for any other text.
    static AdType ParseAdType(std::string_view text);

    std::shared_ptr<TamNetClient::AdPriority::AdPriority::AdSectorMetaData> metaData;
    std::vector<std::shared_ptr<IAdProvider>> _providers;

private:
    std::string m_SectorName;
    AdType m_SectorType = AdType::Unknown;
    std::vector<std::string> m_ProviderNames;
};

}  // namespace game::Brackwell::Adverts
