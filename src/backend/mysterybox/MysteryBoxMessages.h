#pragma once
#include "backend/wire/TamNetCore.h"

namespace game::TamNetClient {

namespace Rumblerun2::MysteryBox {

/// Asks for the video mystery box's settings.
class MysteryBoxRequest : public TamNetRequest {
    DESCRIBED(MysteryBoxRequest);
};

/// One prize of the box.
class MysteryBoxPrize : public TamNetObject {
    DESCRIBED(MysteryBoxPrize);

public:
    WireString prizeName;
    double probability = 0;  ///< share of the draws, taken in list order against one draw in [0, 1]
    int32_t quantityMin = 0;
    int32_t quantityMax = 0;
};

/// The box's settings: on or off, the daily videos and the prizes.
class MysteryBoxResponse : public TamNetResponse {
    DESCRIBED(MysteryBoxResponse);

public:
    bool IsEnabled = false;
    int32_t MaxAdViews = 0;
    WireArray<WireRef<MysteryBoxPrize>> PrizeList;
};

}  // namespace Rumblerun2::MysteryBox

namespace AdPriority::AdPriority {

/// The type and limits of an advert sector.
class AdSectorMetaData : public TamNetObject {
    DESCRIBED(AdSectorMetaData);

public:
    WireString sectorType;  ///< "Unknown", "Interstitial", "RewardedVideo" or "OfferWall"
    int32_t impressionsCap = 0;
    int32_t impressionsCooldown = 0;  ///< seconds
    int32_t gracePeriod = 0;          ///< hours
    WireString deviceBlacklist;
    WireString minVersion;
    WireString versionBlacklist;
    WireString additionalMisc;
};

/// A place in the game where adverts show, with its providers in order of preference.
class AdSector : public TamNetObject {
    DESCRIBED(AdSector);

public:
    /// The provider at that index, or none outside the list.
    WireString GetProvider(int priorityIndex) const;
    /// The index of the provider of that name (ignoring case), or -1.
    int GetPriority(std::string_view providerName) const;

    WireString Name;
    WireArray<WireString> _providers;
    WireRef<AdSectorMetaData> metaData;
};

/// A provider's tier.
class ProviderTier : public TamNetObject {
    DESCRIBED(ProviderTier);

public:
    WireString provider;
    int32_t tier = 0;
};

/// Asks for the advert plan; never sent.
class GetAdPriority : public TamNetRequest {
    DESCRIBED(GetAdPriority);

public:
    GetAdPriority() = default;
    explicit GetAdPriority(std::string platform) : Platform(std::move(platform)) {}

    WireString Platform;
    int32_t DataVersion = -1;  ///< the plan the client holds; -1 for none
    int32_t UseVoidResponses = 1;
};

/// The backend's advert plan; also the form of its stored and shipped copies.
class GetAdPriorityResponse : public TamNetResponse {
    DESCRIBED(GetAdPriorityResponse);

public:
    /// The first sector of that name, ignoring case; none when there is none.
    WireRef<AdSector> GetSector(std::string_view sectorName) const;
    /// The tier of that provider (ignoring case); 1 when it is not listed.
    int GetProviderTier(std::string_view provider) const;

    int32_t DataVersion = -1;
    WireArray<WireString> AllProviders = std::vector<WireString>{};
    WireArray<WireRef<AdSector>> Sectors = std::vector<WireRef<AdSector>>{};
    int32_t VideoReward = 0;
    WireString AdFlags;  ///< comma-separated
    WireArray<WireRef<ProviderTier>> ProviderTiers;
};

}  // namespace AdPriority::AdPriority

namespace CallToAction::CallToAction {

/// A dated sale; declared, neither sent nor read.
class SalesData : public TamNetObject {
    DESCRIBED(SalesData);

public:
    WireString itemID;
    WireString startDate;
    WireString endDate;
    bool repeatWeekly = false;
    WireString additionalData = std::string();
};

/// Asks for the dated sales; never sent.
class SalesDataRequest : public TamNetRequest {
    DESCRIBED(SalesDataRequest);
};

/// The dated sales.
class SalesDataResponse : public TamNetResponse {
    DESCRIBED(SalesDataResponse);

public:
    WireArray<WireRef<SalesData>> sales;
};

}  // namespace CallToAction::CallToAction

}  // namespace game::TamNetClient
