#pragma once
#include <array>
#include <string>
#include <string_view>

namespace game {

/// The list of daily words and the pick of today's: the word of the UTC day of the year, going round the list.
class DailyWordGenerator {
public:
    static constexpr std::array<std::string_view, 37> wordList = {
        "Vrok",  "Brund", "Star",  "Witch",  "Race",   "Lava",   "Rock",  "Kart",   "Snapjaw", "Chest",
        "Coin",  "Gems",  "Boost", "Spring", "Wings",  "Secret", "Crash", "Train",  "Speed",   "Maze",
        "Mile",  "Stone", "Game",  "Happy",  "Monkey", "Safari", "Acorn", "Mirror", "Crush",   "Flower",
        "Flush", "Rim",   "Ray",   "Rug",    "Toucan", "Music",  "Candy",
    };

    /// Today's word by the UTC date; it changes at midnight UTC.
    static std::string GetDailyWord();
    /// The word of a day of the year (1 to 366).
    static std::string_view WordOfDay(int dayOfYear);
};

}  // namespace game
