#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/scene/Ref.h"
#include "engine/time/TimeSpan.h"

namespace engine {
class Label;
}
namespace game::TamNetClient::Store::Core {
class StoreItem;
}

namespace game {

/// What the starter-pack and double-coins promotions share: an hour that runs from its reveal on the device's
/// local clock, cleared on the first check of a new local day, and a buy button that needs a connection and a
/// price in coins or gems.
namespace PromotionHour {

/// One hour in local clock ticks (100 ns).
inline constexpr int64_t kLengthTicks = 36'000'000'000;

int64_t LocalTicks();
int32_t LocalDayOfYear();

/// The hour's time left, never below zero; none before the reveal stored under `revealKey`.
std::optional<engine::TimeSpan> TimeLeft(std::string_view revealKey);
/// Starts the hour now unless it has already started.
void Reveal(std::string_view revealKey);
/// On a local day other than the one stored under `dayKey`, stores today and clears the reveal, so that a fresh
/// hour can start that day.
void ClearRevealOnNewDay(std::string_view dayKey, std::string_view revealKey);

/// Shows the item's first cost on the label; false when it is not a coin or gem cost, which cannot be paid.
bool ShowPrice(const engine::Ref<engine::Label>& label, const TamNetClient::Store::Core::StoreItem& item);
/// The buy button: buys with a connection and a usable price, else tells the player it cannot.
void BuyWhenOnline(bool validPrice, const std::function<void()>& buy);

}  // namespace PromotionHour

}  // namespace game
