#include "backend/mysterybox/MysteryBoxMessages.h"

#include "engine/text/TextCase.h"

namespace game::TamNetClient {

namespace Rumblerun2::MysteryBox {

void MysteryBoxPrize::VisitFields(WireFields& fields) {
    fields.Field("prizeName", prizeName);
    fields.Field("probability", probability);
    fields.Field("quantityMin", quantityMin);
    fields.Field("quantityMax", quantityMax);
}

void MysteryBoxResponse::VisitFields(WireFields& fields) {
    fields.Field("IsEnabled", IsEnabled);
    fields.Field("MaxAdViews", MaxAdViews);
    fields.Field("PrizeList", PrizeList);
}

}  // namespace Rumblerun2::MysteryBox

namespace AdPriority::AdPriority {

namespace {

bool SameIgnoringCase(const WireString& a, std::string_view b) {
    return a && engine::TextCase::ToLower(*a) == engine::TextCase::ToLower(b);
}

}  // namespace

void AdSectorMetaData::VisitFields(WireFields& fields) {
    fields.Field("sectorType", sectorType);
    fields.Field("impressionsCap", impressionsCap);
    fields.Field("impressionsCooldown", impressionsCooldown);
    fields.Field("gracePeriod", gracePeriod);
    fields.Field("deviceBlacklist", deviceBlacklist);
    fields.Field("minVersion", minVersion);
    fields.Field("versionBlacklist", versionBlacklist);
    fields.Field("additionalMisc", additionalMisc);
}

void AdSector::VisitFields(WireFields& fields) {
    fields.Field("Name", Name);
    fields.Field("_providers", _providers);
    fields.Field("metaData", metaData);
}

WireString AdSector::GetProvider(int priorityIndex) const {
    if (!_providers || priorityIndex < 0 || static_cast<size_t>(priorityIndex) >= _providers->size()) {
        return std::nullopt;
    }
    return (*_providers)[static_cast<size_t>(priorityIndex)];
}

int AdSector::GetPriority(std::string_view providerName) const {
    if (!_providers) return -1;
    for (size_t i = 0; i < _providers->size(); ++i) {
        if (SameIgnoringCase((*_providers)[i], providerName)) return static_cast<int>(i);
    }
    return -1;
}

void ProviderTier::VisitFields(WireFields& fields) {
    fields.Field("provider", provider);
    fields.Field("tier", tier);
}

void GetAdPriority::VisitFields(WireFields& fields) {
    fields.Field("Platform", Platform);
    fields.Field("DataVersion", DataVersion);
    fields.Field("UseVoidResponses", UseVoidResponses);
}

WireRef<AdSector> GetAdPriorityResponse::GetSector(std::string_view sectorName) const {
    if (!Sectors) return nullptr;
    for (const WireRef<AdSector>& sector : *Sectors) {
        if (sector && SameIgnoringCase(sector->Name, sectorName)) return sector;
    }
    return nullptr;
}

int GetAdPriorityResponse::GetProviderTier(std::string_view lProvider) const {
    constexpr int kUnlistedTier = 1;
    if (!ProviderTiers) return kUnlistedTier;
    for (const WireRef<ProviderTier>& entry : *ProviderTiers) {
        if (entry && SameIgnoringCase(entry->provider, lProvider)) return entry->tier;
    }
    return kUnlistedTier;
}

void GetAdPriorityResponse::VisitFields(WireFields& fields) {
    fields.Field("DataVersion", DataVersion);
    fields.Field("AllProviders", AllProviders);
    fields.Field("Sectors", Sectors);
    fields.Field("VideoReward", VideoReward);
    fields.Field("AdFlags", AdFlags);
    fields.Field("ProviderTiers", ProviderTiers);
}

}  // namespace AdPriority::AdPriority

namespace CallToAction::CallToAction {

void SalesData::VisitFields(WireFields& fields) {
    fields.Field("itemID", itemID);
    fields.Field("startDate", startDate);
    fields.Field("endDate", endDate);
    fields.Field("repeatWeekly", repeatWeekly);
    fields.Field("additionalData", additionalData);
}

void SalesDataResponse::VisitFields(WireFields& fields) {
    fields.Field("sales", sales);
}

}  // namespace CallToAction::CallToAction

}  // namespace game::TamNetClient
