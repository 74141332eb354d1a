#pragma once
#include "engine/platform/Analytics.h"

namespace engine {

/// A desktop sends no analytics anywhere: it drops every event, or writes it to the log when asked to.
class DesktopAnalytics : public Analytics {
public:
    explicit DesktopAnalytics(bool toLog = false) : m_ToLog(toLog) {}

    AnalyticsResult CustomEvent(std::string_view category, std::string_view name,
                                const AnalyticsParameters& parameters) override;
    AnalyticsResult Transaction(std::string_view productId, double price, std::string_view currency,
                                std::string_view receipt, std::string_view signature) override;

    void SetToLog(bool on) { m_ToLog = on; }

private:
    bool m_ToLog;
};

}  // namespace engine
