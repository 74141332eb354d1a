/*
 * Describes the fields of the mystery-box, advert-plan and dated-sale messages, and answers
 * lookups in a received advert plan. The lookups by name walk their list from the front, ignore
 * case and stop at the first match, so list order decides when a name appears twice. Lists and
 * entries may be absent; a lookup then gives its fallback (nullopt, -1, a null sector or tier 1)
 * instead of failing.
 */
#include "backend/mysterybox/MysteryBoxMessages.h"

#include "engine/text/TextCase.h"

namespace game::TamNetClient {

namespace Rumblerun2::MysteryBox {

DESCRIBE(TamNetClient::Rumblerun2::MysteryBox::MysteryBoxRequest, TamNetRequest) {}

DESCRIBE(TamNetClient::Rumblerun2::MysteryBox::MysteryBoxPrize, TamNetObject) {
    FIELD(prizeName);
    FIELD(probability);
    FIELD(quantityMin);
    FIELD(quantityMax);
}

DESCRIBE(TamNetClient::Rumblerun2::MysteryBox::MysteryBoxResponse, TamNetResponse) {
    FIELD(IsEnabled);
    FIELD(MaxAdViews);
    FIELD(PrizeList);
}

}  // namespace Rumblerun2::MysteryBox

namespace AdPriority::AdPriority {

namespace {

// An absent wire string matches nothing, not even an empty name, and is tested before it is
// dereferenced. "Abc" and "ABC" match.
bool SameIgnoringCase(const WireString& a, std::string_view b) {
    return a && engine::TextCase::ToLower(*a) == engine::TextCase::ToLower(b);
}

}  // namespace

DESCRIBE(TamNetClient::AdPriority::AdPriority::AdSectorMetaData, TamNetObject) {
    FIELD(sectorType);
    FIELD(impressionsCap);
    FIELD(impressionsCooldown);
    FIELD(gracePeriod);
    FIELD(deviceBlacklist);
    FIELD(minVersion);
    FIELD(versionBlacklist);
    FIELD(additionalMisc);
}

DESCRIBE(TamNetClient::AdPriority::AdPriority::AdSector, TamNetObject) {
    FIELD(Name);
    FIELD(_providers);
    FIELD(metaData);
}

WireString AdSector::GetProvider(int priorityIndex) const {
    // With three providers, 0 to 2 pass, while -1 and 3 give nullopt. An entry inside the list may
    // itself be nullopt, so that result alone does not prove the end of the list.
    if (!_providers || priorityIndex < 0 || static_cast<size_t>(priorityIndex) >= _providers->size()) {
        return std::nullopt;
    }
    return (*_providers)[static_cast<size_t>(priorityIndex)];
}

// Absent entries keep their place in the count, so a result of 0 or more fits GetProvider. A lower
// index is more preferred, so test for -1 before comparing two results.
int AdSector::GetPriority(std::string_view providerName) const {
    if (!_providers) return -1;
    for (size_t i = 0; i < _providers->size(); ++i) {
        if (SameIgnoringCase((*_providers)[i], providerName)) return static_cast<int>(i);
    }
    return -1;
}

DESCRIBE(TamNetClient::AdPriority::AdPriority::ProviderTier, TamNetObject) {
    FIELD(provider);
    FIELD(tier);
}

DESCRIBE(TamNetClient::AdPriority::AdPriority::GetAdPriority, TamNetRequest) {
    FIELD(Platform);
    FIELD(DataVersion);
    FIELD(UseVoidResponses);
}

WireRef<AdSector> GetAdPriorityResponse::GetSector(std::string_view sectorName) const {
    if (!Sectors) return nullptr;
    for (const WireRef<AdSector>& sector : *Sectors) {
        if (sector && SameIgnoringCase(sector->Name, sectorName)) return sector;
    }
    return nullptr;
}

int GetAdPriorityResponse::GetProviderTier(std::string_view provider) const {
    constexpr int kUnlistedTier = 1;
    if (!ProviderTiers) return kUnlistedTier;
    for (const WireRef<ProviderTier>& entry : *ProviderTiers) {
        // A listed provider whose tier still has the field's default gives 0, not the fallback 1.
        if (entry && SameIgnoringCase(entry->provider, provider)) return entry->tier;
    }
    return kUnlistedTier;
}

DESCRIBE(TamNetClient::AdPriority::AdPriority::GetAdPriorityResponse, TamNetResponse) {
    FIELD(DataVersion);
    FIELD(AllProviders);
    FIELD(Sectors);
    FIELD(VideoReward);
    FIELD(AdFlags);
    FIELD(ProviderTiers);
}

}  // namespace AdPriority::AdPriority

namespace CallToAction::CallToAction {

DESCRIBE(TamNetClient::CallToAction::CallToAction::SalesData, TamNetObject) {
    FIELD(itemID);
    FIELD(startDate);
    FIELD(endDate);
    FIELD(repeatWeekly);
    FIELD(additionalData);
}

DESCRIBE(TamNetClient::CallToAction::CallToAction::SalesDataRequest, TamNetRequest) {}

DESCRIBE(TamNetClient::CallToAction::CallToAction::SalesDataResponse, TamNetResponse) {
    FIELD(sales);
}

}  // namespace CallToAction::CallToAction

}  // namespace game::TamNetClient
