#pragma once

namespace game {

/// Holds nothing: the mystery-box settings are cached by the mystery-box manager itself.
class MysteryBoxCacheManager {};

}  // namespace game
