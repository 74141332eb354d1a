#pragma once

#include "core/metrics/MetricsModule.h"

namespace game {

/// Feeds the engine's analytics service: events as custom events of at most ten parameters, and purchases.
class EngineAnalyticsModule final : public MetricsModule {
public:
    /// Forwards an event with a parameter dictionary of at most ten entries; logs why any other is not recorded.
    void LogEvent(std::string_view lCategory, std::string_view lName, const MetricsParams* lParams) override;
    void LogTransaction(std::string_view lCategory, std::string_view lProductId, double lPrice,
                        std::string_view lCurrency, std::string_view lReceipt, std::string_view lSignature) override;
    std::string_view Name() const override { return "EngineAnalyticsModule"; }
};

}  // namespace game
