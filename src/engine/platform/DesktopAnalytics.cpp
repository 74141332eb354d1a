/*
 * Turns analytics calls into single log lines when logging is on, and otherwise answers Dropped
 * without building any text. The result tells the caller which of these happened.
 */
#include "engine/platform/DesktopAnalytics.h"

#include "engine/log/Log.h"

namespace engine {

namespace {

// Visitor for std::visit, with one overload for each type that AnalyticsValue can hold.
struct ValueText {
    std::string operator()(int64_t value) const { return fmt::format("{}", value); }
    std::string operator()(double value) const { return fmt::format("{}", value); }
    std::string operator()(bool value) const { return value ? "True" : "False"; }
    // Quotes tell text from numbers in the log: the string 5 appears as "5", the integer as 5.
    std::string operator()(const std::string& value) const { return fmt::format("\"{}\"", value); }
};

}  // namespace

AnalyticsResult DesktopAnalytics::CustomEvent(std::string_view category, std::string_view name,
                                              const AnalyticsParameters& parameters) {
    // Checked before the log switch, so an event with 11 parameters gets TooManyParameters even
    // while logging is off; one with 10 passes.
    if (parameters.size() > kMaxParameters) return AnalyticsResult::TooManyParameters;
    if (!m_ToLog) return AnalyticsResult::Dropped;
    std::string text = fmt::format("[Analytics] {} / {}", category, name);
    for (const auto& [key, value] : parameters) text += fmt::format(" {}={}", key, std::visit(ValueText{}, value));
    Log::Write(LogLevel::Log, text);
    return AnalyticsResult::Recorded;
}

AnalyticsResult DesktopAnalytics::Transaction(std::string_view productId, double price, std::string_view currency,
                                              std::string_view, std::string_view) {
    if (!m_ToLog) return AnalyticsResult::Dropped;
    // The receipt and its signature prove a purchase: they stay out of the log.
    Log::Info("[Analytics] transaction {} {} {}", productId, price, currency);
    return AnalyticsResult::Recorded;
}

}  // namespace engine
