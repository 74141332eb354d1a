#include "core/metrics/EngineAnalyticsModule.h"

#include <fmt/format.h>

#include "core/metrics/MetricsManager.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/World.h"

namespace game {

namespace {
engine::Analytics* Service() {
    return engine::World::Get().GetPlatform().analytics.get();
}
}  // namespace

void EngineAnalyticsModule::LogEvent(std::string_view lCategory, std::string_view lName, const MetricsParams* lParams) {
    if (!lParams) {
        MetricsManager::Log(fmt::format("Event '{}' was not recorded: it has no parameters", lName));
        return;
    }
    if (lParams->size() > engine::Analytics::kMaxParameters) {
        MetricsManager::Log(fmt::format("Event '{}' was not recorded: more than {} parameters per custom event", lName,
                                        engine::Analytics::kMaxParameters));
        return;
    }
    engine::Analytics* analytics = Service();
    if (!analytics) return;
    engine::AnalyticsParameters parameters;
    for (const auto& [key, value] : *lParams) parameters.emplace_back(key, value);
    analytics->CustomEvent(lCategory, lName, parameters);
}

void EngineAnalyticsModule::LogTransaction(std::string_view lCategory, std::string_view lProductId, double lPrice,
                                           std::string_view lCurrency, std::string_view lReceipt,
                                           std::string_view lSignature) {
    if (engine::Analytics* analytics = Service()) {
        analytics->Transaction(lProductId, lPrice, lCurrency, lReceipt, lSignature);
    }
}

}  // namespace game
