#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/json/Json.h"

namespace YAML {
class Node;
}

namespace bake {

/// A calendar date.
struct CalendarDate {
    int year = 1970;
    int month = 1;
    int day = 1;
};

/// Dates that repeat on a cycle, such as a hunt that starts again every few weeks. In content a date field written
/// `!cycle_start {from: 2026-01-05, days: 21}` becomes the start of the cycle that holds the bake's moment, so a
/// fresh bake always has a live cycle.
class CycleDate {
public:
    static constexpr std::string_view kTag = "!cycle_start";

    /// The first day of the cycle of `days` days, counted from `from`, that holds the UTC day of `nowSeconds`.
    /// Before `from` the answer is `from` itself.
    static CalendarDate CurrentStart(const CalendarDate& from, int days, int64_t nowSeconds);
    /// The bake's moment: SOURCE_DATE_EPOCH when it is set to whole seconds, otherwise the system clock.
    static int64_t BakeSeconds();
    /// Reads `{from: YYYY-MM-DD, days: N}` and gives the date record {"Year", "Month", "Day"}.
    static engine::Json Read(const YAML::Node& node, const std::string& file);
};

}  // namespace bake
