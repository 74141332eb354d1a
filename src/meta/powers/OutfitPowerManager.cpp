/*
 * Works out which bonuses the worn outfit and the chosen skateboard give, and answers queries
 * about them. RegisterOutfit and RegisterSkateboard look items up by name in the described tables,
 * check ownership, and fill one array each, indexed by power type. The query methods read only
 * those arrays, so they give neutral answers until something is registered. Outfit powers are
 * copied and summed, whereas skateboard entries point into m_SkateboardPowers, which must not be
 * resized or reordered while a board is registered.
 */
#include "meta/powers/OutfitPowerManager.h"

#include <fmt/format.h>

#include "backend/store/StoreMessages.h"
#include "core/save/User.h"
#include "engine/scene/SceneObject.h"
#include "run/pickups/ePickups.h"
#include "store/core/StoreManager.h"
#include "ui/hud/HUDEndlessPage.h"

namespace game {

DESCRIBE_ENUM(OutfitPowerManager::eOutfitPower, None, MagnetTimer, DoubleJumpTimer, ScoreMultiplierTimer,
              CoinMultiplierTimer, WingSuitTimer, SkateboardTimer, ManualTimer, MorgwenTimer, PointsDistance,
              PointsDuckJump, SkateboardCooldownTimer);
DESCRIBE_ENUM(OutfitPowerManager::eSkateboardPower, None, TrailEffect, Magnet, Invincibility, ComboMultiplier,
              GrindRecharging, MorgwenTimer, JumpHeight, SpeedBoost, CoinMultiplier, Teleport, __END);

DESCRIBE_NAMED(OutfitPowerManager::OutfitPower, void, "OutfitPowerManager.OutfitPower") {
    FIELD(m_Name);
    FIELD(m_PowerType);
    FIELD(m_Value);
}

DESCRIBE_NAMED(OutfitPowerManager::SkateboardPower, void, "OutfitPowerManager.SkateboardPower") {
    FIELD(m_Name);
    FIELD(m_PowerType);
    FIELD(m_Value);
    FIELD(m_ValueFloat);
    FIELD(m_Upgrade);
    FIELD(m_Particles);
}

DESCRIBE(OutfitPowerManager, engine::Component) {
    FIELD(m_OutfitPowers);
    FIELD(m_SkateboardPowers);
}

// The name is left out because an entry can become the sum of several items.
OutfitPowerManager::OutfitPower OutfitPowerManager::OutfitPower::CopyOf(const OutfitPower& other) {
    OutfitPower copy;
    copy.m_PowerType = other.m_PowerType;
    copy.m_Value = other.m_Value;
    return copy;
}

OutfitPowerManager::SkateboardPower OutfitPowerManager::SkateboardPower::CopyOf(const SkateboardPower& other) {
    SkateboardPower copy = other;
    copy.m_Name.clear();
    return copy;
}

// The HUD page may not exist yet; SpawnBonus looks it up again if this comes back empty.
void OutfitPowerManager::OnStarted() {
    m_HUDEndlessPage = HUDEndlessPage::Instance();
}

// Replaces the previous outfit entirely, so powers of items taken off do not linger.
void OutfitPowerManager::RegisterOutfit(const Outfit& outfit) {
    m_CurrentPowers = {};
    User* user = User::Instance().Get();
    for (const auto& [slot, item] : outfit) {
        // Headgear is looked up under its upgrade: an item "Cap" becomes "Cap_Upgrade1". The same
        // name serves for the power table and for the purchase check.
        const std::string name = slot == "Headgear" ? item + "_Upgrade1" : item;
        const OutfitPower* power = GetPower(name);
        if (!power || !user || !user->CheckPurchase(name)) continue;
        const auto index = static_cast<size_t>(power->m_PowerType);
        if (index >= m_CurrentPowers.size()) continue;
        auto& current = m_CurrentPowers[index];
        if (current) {
            // Items with the same power add up: two with a value of 10 give 20, which Factor turns
            // into 1.2.
            current->m_Value += power->m_Value;
        } else {
            current = OutfitPower::CopyOf(*power);
        }
    }
}

// Tries the levels 0 to 2, named like "Board_Upgrade0", each on its own, so a higher level does
// not require the lower ones. Returns true once at least two levels are active and have a power.
bool OutfitPowerManager::RegisterSkateboard(std::string_view board) {
    m_CurrentSkateboardPower = {};
    int32_t count = 0;
    User* user = User::Instance().Get();
    for (int32_t level = 0; level < 3; ++level) {
        const std::string name = fmt::format("{}_Upgrade{}", board, level);
        const StoreManager* store = StoreManager::Instance().Get();
        const auto item = store ? store->FindItemName("Skateboard", name) : nullptr;
        // A level with no cost comes with the board.
        const bool active =
            item && ((user && user->CheckPurchase(item->ItemId)) || !item->Costs || item->Costs->empty());
        const SkateboardPower* power = GetSkateboardPower(name);
        if (!active || !power) continue;
        const auto index = static_cast<size_t>(power->m_PowerType);
        if (index >= m_CurrentSkateboardPower.size()) continue;
        // Levels do not add up here: a higher level with the same power type replaces the lower
        // one, though both are counted.
        m_CurrentSkateboardPower[index] = power;
        ++count;
    }
    return count > 1;
}

const OutfitPowerManager::OutfitPower* OutfitPowerManager::GetPower(std::string_view name) const {
    // Entries without a name cannot be found by an empty search. If names repeat, the first entry
    // wins.
    if (name.empty()) return nullptr;
    for (const OutfitPower& power : m_OutfitPowers) {
        if (power.m_Name == name) return &power;
    }
    return nullptr;
}

const OutfitPowerManager::SkateboardPower* OutfitPowerManager::GetSkateboardPower(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (const SkateboardPower& power : m_SkateboardPowers) {
        if (power.m_Name == name) return &power;
    }
    return nullptr;
}

// The result points into m_CurrentPowers, so it must not be kept across a call of RegisterOutfit.
// Null means that the outfit has no such power.
const OutfitPowerManager::OutfitPower* OutfitPowerManager::Current(eOutfitPower power) const {
    const auto index = static_cast<size_t>(power);
    if (index >= m_CurrentPowers.size()) return nullptr;
    const std::optional<OutfitPower>& current = m_CurrentPowers[index];
    return current ? &*current : nullptr;
}

// Reads the value as a percentage: 25 gives 1.25 with sign 1 and 0.75 with sign -1. Without the
// power the factor is 1, so callers can multiply in any case.
float OutfitPowerManager::Factor(eOutfitPower power, float sign) const {
    const OutfitPower* current = Current(power);
    return current ? static_cast<float>(current->m_Value) * (sign * 0.01f) + 1.0f : 1.0f;
}

float OutfitPowerManager::PickupPower(ePickups kind) const {
    switch (kind) {
        case ePickups::Skateboard:
            return Factor(eOutfitPower::SkateboardTimer, 1);
        case ePickups::Rocket:
            return Factor(eOutfitPower::WingSuitTimer, 1);
        case ePickups::Magnet:
            return Factor(eOutfitPower::MagnetTimer, 1);
        case ePickups::ScoreMultiplier:
        case ePickups::CoinMultiplier:
            return Factor(eOutfitPower::ScoreMultiplierTimer, 1);
        case ePickups::DoubleJump:
            return Factor(eOutfitPower::DoubleJumpTimer, 1);
        // Other pickups are unaffected by outfits and keep the neutral factor.
        default:
            return 1;
    }
}

float OutfitPowerManager::ManualPower() const {
    return Factor(eOutfitPower::ManualTimer, 1);
}
// The negative sign turns a power into a reduction: a value of 20 gives 0.8.
float OutfitPowerManager::MorgwenPower() const {
    return Factor(eOutfitPower::MorgwenTimer, -1);
}
float OutfitPowerManager::SkateboardCooldownPower() const {
    return Factor(eOutfitPower::SkateboardCooldownTimer, -1);
}

// Here the value is a number of points, not a percentage, and goes to the HUD as it stands.
void OutfitPowerManager::SpawnBonus(eOutfitPower power) {
    const OutfitPower* current = Current(power);
    if (!current) return;
    if (!m_HUDEndlessPage) m_HUDEndlessPage = HUDEndlessPage::Instance();
    if (HUDEndlessPage* hud = m_HUDEndlessPage.Get()) hud->SpawnSubScore(current->m_Value);
}

void OutfitPowerManager::DistancePower() {
    SpawnBonus(eOutfitPower::PointsDistance);
}
void OutfitPowerManager::DuckJunmpPower() {
    SpawnBonus(eOutfitPower::PointsDuckJump);
}

// An empty reference means that the board has no trail power, or that the power names no
// particles.
engine::Ref<engine::SceneObject> OutfitPowerManager::SkateboardTrail() const {
    const SkateboardPower* trail = m_CurrentSkateboardPower[static_cast<size_t>(eSkateboardPower::TrailEffect)];
    return trail ? trail->m_Particles : engine::Ref<engine::SceneObject>();
}

bool OutfitPowerManager::SkateboardPowerActive(eSkateboardPower power) const {
    const auto index = static_cast<size_t>(power);
    return index < m_CurrentSkateboardPower.size() && m_CurrentSkateboardPower[index];
}

// 0 can mean an inactive power as well as a value of 0; SkateboardPowerActive tells them apart.
int32_t OutfitPowerManager::SkateboardPowerValue(eSkateboardPower power) const {
    const auto index = static_cast<size_t>(power);
    if (index >= m_CurrentSkateboardPower.size() || !m_CurrentSkateboardPower[index]) return 0;
    return m_CurrentSkateboardPower[index]->m_Value;
}

}  // namespace game
