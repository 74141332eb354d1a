#pragma once
#include <cstdint>
#include <functional>

namespace game::Brackwell::Adverts {

/// How the display of an advert ended.
enum class AdvertDisplayResult : int32_t { Complete = 0, Skipped = 1, Failed = 2, NotReady = 3, Unknown = 4 };

/// Told how the display of an advert ended.
using AdvertDisplayCallback = std::function<void(AdvertDisplayResult result)>;

}  // namespace game::Brackwell::Adverts
