#pragma once
#include <cstdint>

#include "engine/reflect/Describe.h"
#include "engine/time/DateTime.h"

namespace game {

/// A calendar date authored on a field (the token hunt's start date).
class DateTimeProperty {
    DESCRIBED_RECORD(DateTimeProperty);

public:
    DateTimeProperty() = default;
    explicit DateTimeProperty(const engine::DateTime& d) : Year(d.Year()), Month(d.Month()), Day(d.Day()) {}

    /// The date at 00:00:00 UTC.
    engine::DateTime Time() const { return engine::DateTime(Year, Month, Day, 0, 0, 0, 0, engine::DateTimeKind::Utc); }
    /// Whole seconds from 1970-01-01 to that midnight.
    int32_t GetEpoch() const { return static_cast<int32_t>(Time().ToUnixSeconds()); }

    int32_t Year = 1970;
    int32_t Month = 1;
    int32_t Day = 1;
};

}  // namespace game
