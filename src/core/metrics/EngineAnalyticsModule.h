#pragma once

#include "core/metrics/MetricsModule.h"

namespace game {

/// Feeds the engine's analytics service: events as custom events of at most ten parameters, and purchases.
class EngineAnalyticsModule final : public MetricsModule {
public:
    /// Forwards an event with a parameter dictionary of at most ten entries; logs why any other is not recorded.
    void LogEvent(std::string_view category, std::string_view name, const MetricsParams* params) override;
    void LogTransaction(std::string_view category, std::string_view productId, double price, std::string_view currency,
                        std::string_view receipt, std::string_view signature) override;
    std::string_view Name() const override { return "EngineAnalyticsModule"; }
};

}  // namespace game
