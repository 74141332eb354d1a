/*
 * Hands events and purchases to the platform's analytics service, which is looked up on every
 * call. Events are checked for parameters first, and refusals are logged. Without a service, valid
 * events and purchases are dropped silently.
 */
#include "core/metrics/EngineAnalyticsModule.h"

#include <fmt/format.h>

#include "core/metrics/MetricsManager.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/World.h"

namespace game {

namespace {
// May be null, so both callers test it; ownership stays with the platform.
engine::Analytics* Service() {
    return engine::World::Get().GetPlatform().analytics.get();
}
}  // namespace

void EngineAnalyticsModule::LogEvent(std::string_view category, std::string_view name, const MetricsParams* params) {
    // Only a null pointer is refused here: an empty dictionary passes and is sent without
    // parameters.
    if (!params) {
        MetricsManager::Log(fmt::format("Event '{}' was not recorded: it has no parameters", name));
        return;
    }
    // Exactly the maximum is still accepted. Both checks precede the service lookup, so a refusal
    // is logged even where no service exists.
    if (params->size() > engine::Analytics::kMaxParameters) {
        MetricsManager::Log(fmt::format("Event '{}' was not recorded: more than {} parameters per custom event", name,
                                        engine::Analytics::kMaxParameters));
        return;
    }
    engine::Analytics* analytics = Service();
    if (!analytics) return;
    engine::AnalyticsParameters parameters;
    for (const auto& [key, value] : *params) parameters.emplace_back(key, value);
    analytics->CustomEvent(category, name, parameters);
}

void EngineAnalyticsModule::LogTransaction(std::string_view category, std::string_view productId, double price,
                                           std::string_view currency, std::string_view receipt,
                                           std::string_view signature) {
    if (engine::Analytics* analytics = Service()) {
        // The category is not passed on with a purchase.
        analytics->Transaction(productId, price, currency, receipt, signature);
    }
}

}  // namespace game
