#pragma once
#include <cstdint>

namespace game {

/// The four looks of the endless track. `None` is no theme; in authored track data it keeps the current one.
enum class ThemeEnum : int32_t { None = -1, Day = 0, Night = 1, DayBridge = 2, NightBridge = 3 };

}  // namespace game
