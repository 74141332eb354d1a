/*
 * Formats time spans as a clock text, a localised count of days or an age in years.
 */
#include "core/records/TimespanExtension.h"

#include "engine/text/Format.h"
#include "ui/localisation/LocalisationManager.h"

namespace game::TimespanExtension {

namespace {
constexpr int kHoursPerDay = 24;
constexpr double kDaysPerYear = 365.25;
}  // namespace

std::string ToReadableString(const engine::TimeSpan& span) {
    // Two days and three hours become 2 * 24 + 3 = 51 hours.
    const int hours = span.Days() * kHoursPerDay + span.Hours();
    return engine::Format("{0}{1}{2}", engine::Format("{0:00}:", hours), engine::Format("{0:00}:", span.Minutes()),
                          engine::Format("{0:00}", span.Seconds()));
}

std::string ToReadableStringWithDays(const engine::TimeSpan& span) {
    // 23:59:59 still reads as a clock; one day and 23 hours counts as one day.
    if (span.Days() < 1) return ToReadableString(span);
    const LocalisationManager* localisation = LocalisationManager::Instance().Get();
    if (!localisation) return "";
    return localisation->FormatCount(engine::EnumToString(LocalisationEnum::Days), span.Days());
}

std::string ToReadableAgeString(const engine::TimeSpan& span) {
    // Only whole days enter the division: 730 days give about 1.9986, which reads 2.
    return engine::Format("{0:0}", span.Days() / kDaysPerYear);
}

}  // namespace game::TimespanExtension
