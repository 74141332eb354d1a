#pragma once
#include <string_view>

#include "core/metrics/MetricsModule.h"

namespace game {

/// A module for a web analytics account; this build sends nothing through it.
class GoogleAnalyticsModule final : public MetricsModule {
public:
    /// The keys of its initialisation parameters.
    static constexpr std::string_view INIT_PARAM_KEY = "GoogleAnalyticsID";
    static constexpr std::string_view INIT_PARAM_BUNDLE = "GoogleAnalyticsBundle";
    static constexpr std::string_view INIT_PARAM_NAME = "GoogleAnalyticsName";
    static constexpr std::string_view INIT_PARAM_VERSION = "AppVersion";

    void _InternalLogEvent(std::string_view name, std::string_view action, std::string_view label, int64_t value) {}
    std::string_view Name() const override { return "GoogleAnalyticsModule"; }
};

}  // namespace game
