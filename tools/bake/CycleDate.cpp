/*
 * Turns a start date and a cycle length into the first day of the cycle that is running when the
 * bake happens. Read checks the YAML record, takes the moment from BakeSeconds and passes both to
 * CurrentStart, which works in whole UTC days since the epoch. The result therefore depends on the
 * day of the bake unless the environment fixes the moment.
 */
#include "bake/CycleDate.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include "bake/Yaml.h"

namespace bake {

namespace {

constexpr int64_t kSecondsPerDay = 86'400;

std::chrono::sys_days ToDays(const CalendarDate& date) {
    return std::chrono::year_month_day{std::chrono::year(date.year), std::chrono::month(date.month),
                                       std::chrono::day(date.day)};
}

CalendarDate FromDays(std::chrono::sys_days days) {
    const std::chrono::year_month_day date(days);
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day()))};
}

// The whole text must be one number that fits: "21d", " 21" and an overflowing value all give
// none. A leading minus is accepted, so callers check the range themselves.
std::optional<int64_t> WholeNumber(const char* text) {
    if (!text || !*text) return std::nullopt;
    const std::string_view view(text);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    if (error != std::errc() || end != view.data() + view.size()) return std::nullopt;
    return value;
}

std::optional<CalendarDate> ParseDate(const std::string& text) {
    CalendarDate date;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d", &date.year, &date.month, &date.day) != 3) return std::nullopt;
    const std::chrono::year_month_day checked{std::chrono::year(date.year), std::chrono::month(date.month),
                                              std::chrono::day(date.day)};
    // ok() refuses days the calendar lacks, such as 2026-02-30. The length test refuses 2026-1-5,
    // which sscanf alone would read.
    if (!checked.ok() || text.size() != 10) return std::nullopt;
    return date;
}

}  // namespace

CalendarDate CycleDate::CurrentStart(const CalendarDate& from, int days, int64_t nowSeconds) {
    const std::chrono::sys_days start = ToDays(from);
    // Days from the epoch, rounded down also before it.
    const int64_t today = nowSeconds / kSecondsPerDay - (nowSeconds % kSecondsPerDay < 0 ? 1 : 0);
    const int64_t elapsed = today - start.time_since_epoch().count();
    // A cycle length of 0 must leave here, before the remainder below divides by it.
    if (days <= 0 || elapsed < 0) return from;
    // Drops the days already spent in the running cycle. From 2026-01-05 with 21 days, on
    // 2026-02-10 elapsed is 36 and 36 % 21 is 15, so the start moves on by 21 days to 2026-01-26.
    return FromDays(start + std::chrono::days(elapsed - elapsed % days));
}

int64_t CycleDate::BakeSeconds() {
    // An unset, empty or malformed variable falls through to the clock without a message.
    if (const std::optional<int64_t> fixed = WholeNumber(std::getenv("SOURCE_DATE_EPOCH"))) return *fixed;
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

engine::Json CycleDate::Read(const YAML::Node& node, const std::string& file) {
    // IsMap comes first so that only a map is looked up by key; the size test then refuses any
    // extra key.
    if (!node.IsMap() || !node["from"] || !node["days"] || node.size() != 2) {
        throw BakeError(Yaml::At(node, file), fmt::format("{} takes {{from: YYYY-MM-DD, days: N}}", kTag));
    }
    const std::optional<CalendarDate> from = ParseDate(node["from"].Scalar());
    if (!from) throw BakeError(Yaml::At(node["from"], file), "expected a date written YYYY-MM-DD");
    const std::optional<int64_t> days = WholeNumber(node["days"].Scalar().c_str());
    if (!days || *days <= 0) throw BakeError(Yaml::At(node["days"], file), "expected a whole number of days above 0");
    const CalendarDate start = CurrentStart(*from, static_cast<int>(*days), BakeSeconds());
    engine::Json out = engine::Json::MakeObject();
    out.Set("Year", start.year);
    out.Set("Month", start.month);
    out.Set("Day", start.day);
    return out;
}

}  // namespace bake
