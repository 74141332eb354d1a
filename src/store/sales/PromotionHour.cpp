/*
 * Keeps the state of one-hour offers in the user's settings under keys the caller passes, so
 * offers with different keys run side by side and survive a restart. The start tick is stored
 * once, and the time left is worked out from it on each call. The new-day check has to run before
 * the reveal for a fresh hour to start that day.
 */
#include "store/sales/PromotionHour.h"

#include <algorithm>

#include <fmt/format.h>

#include "backend/store/StoreMessages.h"
#include "core/save/User.h"
#include "engine/scene/World.h"
#include "engine/widgets/Label.h"
#include "run/flow/GameController.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/messages/Message.h"

namespace game::PromotionHour {

int64_t LocalTicks() {
    return engine::World::Get().GetWallClock().LocalTicks();
}

int32_t LocalDayOfYear() {
    return engine::DateTime(LocalTicks(), engine::DateTimeKind::Local).DayOfYear();
}

// Twenty minutes after the reveal, 36'000'000'000 - 12'000'000'000 leaves 24'000'000'000 ticks, or
// 40 minutes. Zero means the hour has run out, while none means no user or no reveal.
std::optional<engine::TimeSpan> TimeLeft(std::string_view revealKey) {
    User* user = User::Instance().Get();
    int64_t reveal = 0;
    if (!user || !user->GetSetting(revealKey, reveal)) return std::nullopt;
    return engine::TimeSpan(std::max<int64_t>(0, reveal + kLengthTicks - LocalTicks()));
}

void Reveal(std::string_view revealKey) {
    User* user = User::Instance().Get();
    int64_t reveal = 0;
    if (user && !user->GetSetting(revealKey, reveal)) user->SetSetting(revealKey, LocalTicks());
}

void ClearRevealOnNewDay(std::string_view dayKey, std::string_view revealKey) {
    User* user = User::Instance().Get();
    if (!user) return;
    const int32_t today = LocalDayOfYear();
    int32_t lastDay = 0;
    if (user->GetSetting(dayKey, lastDay) && lastDay == today) return;
    user->SetSetting(dayKey, today);
    user->ClearSetting(revealKey);
}

bool ShowPrice(const engine::Ref<engine::Label>& label, const TamNetClient::Store::Core::StoreItem& item) {
    const auto price = item.Price();
    if (!price || !price->IsCoinsOrGems()) return false;
    if (engine::Label* target = label.Get()) target->SetText(fmt::format("{}", price->amount));
    return true;
}

void BuyWhenOnline(bool validPrice, const std::function<void()>& buy) {
    const GameController* controller = GameController::Instance().Get();
    // A missing controller counts as offline, and an unusable price gets the same connectivity
    // message.
    if (controller && controller->HasInternet() && validPrice) {
        buy();
        return;
    }
    if (Message* message = Message::Instance().Get()) {
        message->DisplaySimpleMessage(LocalisationManager::Text("Error_Title"),
                                      LocalisationManager::Text("Error_Connectivity"), {});
    }
}

}  // namespace game::PromotionHour
