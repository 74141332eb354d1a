#pragma once
#include <cstdint>

namespace game::Brackwell::Adverts {

/// How the display of an advert ended.
enum class AdvertDisplayResult : int32_t { Complete = 0, Skipped = 1, Failed = 2, NotReady = 3, Unknown = 4 };

}  // namespace game::Brackwell::Adverts
