// The UI manager's counters of the current run, currency labels and sprites across atlases.
#include <fmt/format.h>
#include <algorithm>
#include <cstdint>

#include "core/platform/GooglePlay.h"
#include "core/save/User.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/SpriteAtlas.h"
#include "meta/events/DailyEvent.h"
#include "meta/events/DailyEventManager.h"
#include "meta/missions/MissionManager.h"
#include "run/pickups/PickupManager.h"
#include "run/player/VrokController.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"

namespace game {

namespace {
// Skateboards used up to this count step the incremental achievement.
constexpr int32_t kSkateboardAchievementSteps = 100;

int32_t StoredInt(std::string_view key) {
    // Starts at 0, so a key for which Get writes nothing reads as 0.
    int32_t value = 0;
    SaveStore::Get(key, value);
    return value;
}

// Scores wrap at 32 bits, as the counters of the run always have.
int32_t WrappingAdd(int32_t a, int64_t b) {
    // Adds as unsigned, where wrapping is well defined, whereas signed overflow is not: 2147483647
    // plus 1 becomes -2147483648. Only the low 32 bits of b count.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

/// Every score award of a run counts for the points missions.
void ReportPoints(int64_t points) {
    MissionManager* missions = MissionManager::Instance().Get();
    if (!missions) return;
    // Missions get a clamped figure where the score wraps: an award of 3000000000 is reported as
    // 2147483647.
    const auto clamped = static_cast<int32_t>(std::clamp<int64_t>(points, INT32_MIN, INT32_MAX));
    missions->IncrementMissionScore(Mission::EObjectiveType::k_collectPoints, clamped);
}
}  // namespace

// Covers the counters of one run only. The owned boosts belong to the save and are read by
// UpdateValues.
void UI::ResetValues() {
    GetSceneObject().BroadcastMessage("UIResetValues", {}, true);
    m_Score = 0;
    m_Coins = 0;
    m_Distance = 0;
    m_Tokens = 0;
    m_BoostCoins = 0;
    m_MagnetCoins = 0;
    m_PickupCounter = 0;
    m_UsedSkateboards = 0;
}

void UI::UpdateValues() {
    m_Skateboards = StoredInt("Boost_Skateboard");
    m_BoostStarts = StoredInt("Boost_BoostStart");
    m_ScoreBoosts = StoredInt("Boost_ScoreBoost");
}

// A coin counts in several places, not all at the same value. With doubling on, 5 coins add 10 to
// the run's total and to the boost and magnet tallies in force, but 5 to the missions, and the
// score also starts from 5.
void UI::AddCoins(int32_t coins) {
    // Must be tested before the total changes, as a total of 0 is how the first coins of a run are
    // recognised.
    if (m_Coins == 0) {
        if (MissionManager* missions = MissionManager::Instance().Get()) missions->FailNoGoldRun();
    }
    const int32_t amount = m_DoubleCoinIAP ? coins * 2 : coins;
    m_Coins = WrappingAdd(m_Coins, amount);
    const PickupManager* pickups = PickupManager::Instance().Get();
    const bool boosting = pickups && pickups->Boosting();
    const bool magnet = pickups && pickups->Magnet();
    if (boosting) m_BoostCoins = WrappingAdd(m_BoostCoins, amount);
    MissionManager* missions = MissionManager::Instance().Get();
    if (missions) missions->IncrementMissionScore(Mission::EObjectiveType::k_collectCoins, coins);
    if (magnet) {
        m_MagnetCoins = WrappingAdd(m_MagnetCoins, amount);
        if (missions) missions->IncrementMissionScore(Mission::EObjectiveType::k_coinMagnet, coins);
    }
    const DailyEventManager* events = DailyEventManager::Instance().Get();
    const bool football =
        events && events->currentEvent && events->currentEvent->type == eDailyEventType::FootballCoinBonus;
    const int32_t coinBonus = football ? DailyEvent::kFootballCoinPoints : 1;
    // Goes through the multiplier, so 5 coins at a multiplier of 3 and no event bonus score 15,
    // which also counts for the points missions.
    AddScoreMultiplier(coins * coinBonus);
}

void UI::AddMagnetCoins(int32_t coins) {
    m_MagnetCoins = WrappingAdd(m_MagnetCoins, coins);
}

void UI::AddScoreMultiplier(int32_t score) {
    VrokController* player = VrokController::Instance().Get();
    const int32_t multiplier = player ? player->CurrentScoreMultiplier() : 1;
    // Multiplied in 64 bits, since the product can outgrow 32: 1500000 times 2000 is 3000000000.
    const int64_t points = int64_t{score} * multiplier;
    m_Score = WrappingAdd(m_Score, points);
    ReportPoints(points);
}

// For awards that the player's multiplier must not touch; they still count for the points
// missions.
void UI::AddScore(int32_t score) {
    m_Score = WrappingAdd(m_Score, score);
    ReportPoints(score);
}

void UI::RemoveCoins(int32_t coins) {
    // Widened before negating, because the lowest 32-bit value has no positive counterpart. The
    // total stops at 0: taking 5 from 3 leaves 0, not -2.
    m_Coins = std::max(WrappingAdd(m_Coins, -int64_t{coins}), 0);
}

// False means that no board was used and nothing was changed, either because none is left or
// because there is no user to charge it to.
bool UI::UseSkateboard() {
    if (m_Skateboards <= 0) return false;
    User* user = User::Instance().Get();
    if (!user) return false;
    ++m_UsedSkateboards;
    // Takes the count that the user's settings return, so the copy held here follows the save.
    m_Skateboards = user->DecrementSetting("Boost_Skateboard", 1);
    const int32_t used = user->IncrementSetting("Skateboards_Used", 1);
    if (used == 1) GooglePlay::CompleteAchievement(m_FirstSkateboardAchievement);
    // The 100th board still counts as a step; from the 101st on, no more are sent.
    if (used <= kSkateboardAchievementSteps) GooglePlay::IncrementAchievement(m_SkateboardsUsedAchievement, 1);
    return true;
}

void UI::RefreshCurrency(std::string_view panelName, std::string_view path) {
    engine::Panel* panel = GetPanel(panelName);
    if (!panel) return;
    engine::Transform* transform = &panel->GetTransform();
    // An empty path means the currency groups sit right under the panel.
    const std::string prefix = path.empty() ? std::string() : fmt::format("{}/", path);
    RefreshCurrencyValue(transform, prefix + "Coins/Label Coins", "Currency_Coins");
    RefreshCurrencyValue(transform, prefix + "Gems/Label Gems", "Currency_Gems");
    RefreshCurrencyValue(transform, prefix + "Boosts/Label Boosts", "Boost_BoostStart");
    RefreshCurrencyValue(transform, prefix + "Boards/Label Boards", "Boost_Skateboard");
}

// A missing child or label is passed over quietly, so a panel need not hold all four of the groups
// that RefreshCurrency asks for.
void UI::RefreshCurrencyValue(engine::Transform* transformPanel, std::string_view path, std::string_view valueName) {
    if (!transformPanel) return;
    engine::Transform* child = transformPanel->Find(path);
    if (!child) return;
    if (auto* label = child->GetSceneObject().FindComponent<engine::Label>()) label->SetText(CurrencyValue(valueName));
}

std::string UI::CurrencyValue(std::string_view valueName) const {
    return LocalisationManager::Number(StoredInt(valueName));
}

// The first atlas in the list that holds the name wins, so the list's order matters when two share
// a name. If none has it, the sprite keeps its old picture and the result is false.
bool UI::SetSprite(engine::Sprite* sprite, std::string_view name) const {
    if (!sprite) return false;
    for (const std::shared_ptr<engine::SpriteAtlas>& atlas : m_AtlasList) {
        if (!atlas || !atlas->GetSprite(name)) continue;
        sprite->SetAtlas(atlas);
        sprite->SetSpriteName(name);
        return true;
    }
    return false;
}

void UI::ButtonSetting(engine::Transform* root, std::string_view name, bool status) const {
    if (!root) return;
    engine::Transform* child = root->Find(name);
    if (!child) return;
    if (auto* sprite = child->GetSceneObject().FindComponent<engine::Sprite>()) {
        // White is the unlit state, so switching a button off puts back white and not whatever
        // colour it had before.
        const engine::Color colour = status ? m_HilightColor : engine::Color::kWhite;
        sprite->SetColour({colour.r, colour.g, colour.b, colour.a});
    }
}

}  // namespace game
