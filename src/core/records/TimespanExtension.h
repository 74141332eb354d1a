#pragma once
#include <string>

#include "engine/time/TimeSpan.h"

namespace game {

/// Time-span texts for countdowns and ages.
namespace TimespanExtension {

/// HH:MM:SS with the days counted as hours: 100 hours and 5 s read 100:00:05.
std::string ToReadableString(const engine::TimeSpan& span);
/// A day or longer: the localised "Days" text with the whole days ("" without a localisation manager);
/// otherwise as `ToReadableString`.
std::string ToReadableStringWithDays(const engine::TimeSpan& span);
/// Whole years of 365.25 days, rounded, halves away from zero.
std::string ToReadableAgeString(const engine::TimeSpan& span);

}  // namespace TimespanExtension

}  // namespace game
