/*
 * Picks the word by the UTC day of the year modulo the list length, so the choice needs no stored
 * state.
 */
#include "meta/dailyword/DailyWordGenerator.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/DateTime.h"

namespace game {

std::string DailyWordGenerator::GetDailyWord() {
    const engine::DateTime today(engine::World::Get().GetWallClock().UtcTicks(), engine::DateTimeKind::Utc);
    return std::string(WordOfDay(today.DayOfYear()));
}

std::string_view DailyWordGenerator::WordOfDay(int dayOfYear) {
    const int count = static_cast<int>(wordList.size());
    int index = dayOfYear;
    // Day 100 with 37 words: 100 / 37 = 2, and 100 - 74 leaves index 26, "Acorn"; day 37 lands on
    // index 0.
    if (index >= count) {
        const int multiplier = index / count;
        engine::Log::Info("Dailyword: Day:{0} wordcount:{1} multiplier:{2} calc:{3}", dayOfYear, count, multiplier,
                          count * multiplier);
        index -= count * multiplier;
    }
    if (index < 0) index = 0;
    return wordList[static_cast<size_t>(index)];
}

}  // namespace game
