#pragma once
#include <cstddef>
#include <cstdint>

namespace game {

/// The kinds of pickup. A kind's name forms the messages "PickupCallback_" + name and "PickupCollect_" + name,
/// and bit n of the pickup manager's running-kinds set belongs to kind n.
enum class ePickups : int32_t {
    None = 0,
    Vrok = 1,
    Skateboard = 2,
    Rocket = 3,
    Magnet = 4,
    ScoreMultiplier = 5,
    CoinMultiplier = 6,
    Invincibility = 7,
    BoostStart = 8,
    Coin = 9,
    CoinJump = 10,
    CoinBag = 11,
    DoubleJump = 12,
    CoinWitch = 13,
    TrickGrind = 14,
    MysteryBox = 15,
    LetterPickup = 16,
    Token = 17,
    Gem = 18,
    ScoreBoost = 19,
    CointRing = 20,
    GiftDice = 21,
    _END = 22,
};

/// Entries of the per-kind tables.
inline constexpr size_t kPickupKindCount = static_cast<size_t>(ePickups::_END);

}  // namespace game
