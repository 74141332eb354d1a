#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

/// A parameter value of an analytics event.
using AnalyticsValue = std::variant<int64_t, double, bool, std::string>;
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

/// What became of an analytics event.
enum class AnalyticsResult { Recorded, Dropped, TooManyParameters };

/// The analytics service.
class Analytics {
public:
    /// Custom events carry at most this many parameters.
    static constexpr size_t kMaxParameters = 10;

    virtual ~Analytics() = default;
    /// A custom event; one with more than `kMaxParameters` parameters is refused, not cut.
    virtual AnalyticsResult CustomEvent(std::string_view category, std::string_view name,
                                        const AnalyticsParameters& parameters) = 0;
    /// A purchase made with real money.
    virtual AnalyticsResult Transaction(std::string_view productId, double price, std::string_view currency,
                                        std::string_view receipt, std::string_view signature) = 0;
};

}  // namespace engine
