/*
 * Missions are loaded from and written to the save store here, and finished ones are turned into
 * points, levels and currency. LoadActiveMissionGroups fills the draw pool for the current level,
 * restores the saved groups out of it and draws new ones for those that are missing.
 * PostGameComplete feeds IncreaseMissionScore, which can raise the level and so widen the pool,
 * and AwardBonus, which pays Rare missions. Score and level are read from the store on first use
 * and then kept in memory, with each change written back. SkipMission trades coins for a new draw.
 */
#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "backend/store/StoreMessages.h"
#include "core/save/SaveStore.h"
#include "core/save/SaveWrite.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "meta/badges/BadgeManager.h"
#include "meta/badges/BadgePath.h"
#include "meta/missions/MissionManager.h"
#include "run/player/VrokController.h"
#include "store/core/StoreItemExtensions.h"
#include "store/needmore/NeedMorePopup.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/toasts/ToastManager.h"
#include "ui/toasts/ToastMessageData.h"

namespace game {

namespace {

std::string GroupKey(int32_t index) {
    return std::string(MissionManager::MISSION_GROUP_KEY) + std::to_string(index);
}

}  // namespace

// Copies pointers, not missions: the draw pool and the difficulty lists share the same objects, so
// progress or a Rare mark set on a drawn mission shows in both.
void MissionManager::AppendPool(const MissionList& pool) {
    m_MissionPool.insert(m_MissionPool.end(), pool.begin(), pool.end());
}

void MissionManager::LoadActiveMissionGroups() {
    // The pool has to be filled before any group is parsed, since restoring a group takes its
    // missions out of it.
    m_MissionPool.clear();
    AppendPool(m_EasyPool);
    // The lists add up: level 10 draws from easy only, level 20 from easy and medium, level 30
    // from all three.
    if (CurrentLevel() >= 15) AppendPool(m_MediumPool);
    if (CurrentLevel() >= 30) AppendPool(m_HardPool);

    // All saved groups are restored before any new one is drawn. Otherwise a random draw for a
    // missing group could take a mission that a later saved group still needs.
    std::array<std::optional<MissionGroup>, MISSION_GROUP_COUNT> loaded;
    for (int32_t i = 0; i < MISSION_GROUP_COUNT; ++i) {
        std::string text;
        if (!SaveStore::Get(GroupKey(i), text) || text.empty()) continue;
        MissionGroup group;
        // Broken text counts as missing; any record it took from the pool goes back.
        if (!group.FromJSON(text)) {
            for (auto& mission : group.m_missions) RepoolMission(mission);
            continue;
        }
        loaded[static_cast<size_t>(i)] = std::move(group);
    }
    // The groups must exist before the draws below, because PopRandomPooledMission counts the Rare
    // missions they hold.
    m_MissionGroups.emplace();
    bool created = false;
    for (int32_t i = 0; i < MISSION_GROUP_COUNT; ++i) {
        MissionGroup& group = (*m_MissionGroups)[static_cast<size_t>(i)];
        if (std::optional<MissionGroup>& saved = loaded[static_cast<size_t>(i)]) {
            group = std::move(*saved);
            continue;
        }
        engine::Log::Warning("Failed to load existing data for mission group {} Generating new mission group", i);
        created = true;
        for (int32_t slot = 0; slot < MissionGroup::MISSIONS_PER_GROUP; ++slot) {
            MissionPtr drawn = PopRandomPooledMission(i);
            // With the pool empty the remaining slots stay null and are left to PopulateNulls.
            if (!drawn) break;
            // The queue fills from the back, so the first drawn becomes the top.
            group.m_missions[static_cast<size_t>(slot)] = std::move(drawn);
            group.m_missions[static_cast<size_t>(slot)]->ResetMission();
        }
    }
    for (MissionGroup& group : *m_MissionGroups) group.PopulateNulls();
    // Only newly drawn groups need writing; if all three were restored the store already has them.
    if (created) SaveActiveMissionGroups(false);
    FindActiveMissionForIAPPack();
}

void MissionManager::SaveActiveMissionGroups(bool forceInEndless) {
    if (!m_MissionGroups) return;
    if (!forceInEndless && InEndless()) return;
    for (int32_t i = 0; i < MISSION_GROUP_COUNT; ++i) {
        // One builder serves every record, so it must be cleared before each, or the text of the
        // last one would run into the next.
        m_JsonBuilder.Clear();
        (*m_MissionGroups)[static_cast<size_t>(i)].ToJSON(m_JsonBuilder);
        SaveWrite::Set(GroupKey(i), m_JsonBuilder.ToString());
    }
    // Without a pack mission its key is left untouched, not deleted.
    if (m_ActiveIAPPackMission) {
        m_JsonBuilder.Clear();
        m_ActiveIAPPackMission->ParametersToJSON(m_JsonBuilder);
        SaveWrite::Set(ACTIVE_PACK_KEY, m_JsonBuilder.ToString());
    }
}

void MissionManager::SaveOutstandingCompletedList(bool forceInEndless) {
    if (!forceInEndless && InEndless()) return;
    engine::Json list = engine::Json::MakeArray();
    if (m_CompletedThisRun) {
        for (const MissionPtr& mission : *m_CompletedThisRun) {
            m_JsonBuilder.Clear();
            mission->ParametersToJSON(m_JsonBuilder);
            // Each mission is stored as a string of JSON inside the array, which is why OnCreated
            // parses twice. With no completions an empty array is written.
            list.MutableArray().emplace_back(m_JsonBuilder.ToString());
        }
    }
    SaveWrite::Set(COMPLETE_LIST_KEY, list.Dump());
}

int32_t MissionManager::CurrentScore() {
    // A negative value means not read yet. It becomes zero before the read, so a player with no
    // stored score starts at 0.
    if (m_CurrentScore < 0) {
        m_CurrentScore = 0;
        SaveStore::Get(SCORE_KEY, m_CurrentScore);
    }
    return m_CurrentScore;
}

int32_t MissionManager::CurrentLevel() {
    if (m_CurrentLevel < 0) {
        // Without a stored level the player starts at 1, on which the skip cost relies to begin at
        // the base price.
        if (!SaveStore::Get(LEVEL_KEY, m_CurrentLevel)) m_CurrentLevel = 1;
    }
    return m_CurrentLevel;
}

int32_t MissionManager::PointsForCurrentLevel() {
    if (m_ScoreThresholds.empty()) return 1;
    const int32_t last = static_cast<int32_t>(m_ScoreThresholds.size()) - 1;
    // Each threshold covers five levels by integer division: levels 1 to 4 use entry 0, levels 5
    // to 9 entry 1, and level 12 entry 2. Levels past the end of the table keep its last entry.
    return m_ScoreThresholds[static_cast<size_t>(std::clamp(CurrentLevel() / 5, 0, last))];
}

int32_t MissionManager::CurrentCost() {
    // With the default values level 1 costs 1600 and level 5 costs 1600 + 200 * 4 = 2400.
    return m_MissionBaseSkipCost + m_MissionCostIncrement * (CurrentLevel() - 1);
}

void MissionManager::IncreaseMissionScore(int32_t value) {
    // Read before the level changes, because the same amount is subtracted further down and a new
    // level may have a different threshold.
    const int32_t threshold = PointsForCurrentLevel();
    m_CurrentScore = CurrentScore() + value;
    SaveWrite::Set(SCORE_KEY, m_CurrentScore);
    if (m_CurrentScore < threshold) return;

    engine::Log::Info("Level up triggered!");
    auto player = VrokController::Instance();
    const int32_t maxLevel = player ? player->m_maxScoreMultiplier : 30;
    const int32_t previous = CurrentLevel();
    // One call raises the level by one at most, however large the value.
    m_CurrentLevel = std::min(previous + 1, maxLevel);
    // The surplus carries over: with a threshold of 10, a score of 8 plus 5 points gives 13 and
    // leaves 3. At the highest level the threshold is still taken off, so the score starts filling
    // again.
    m_CurrentScore -= threshold;
    SaveWrite::Set(SCORE_KEY, m_CurrentScore);
    SaveWrite::Set(LEVEL_KEY, m_CurrentLevel);

    // At the highest level the score can still reach the threshold while the level stays put.
    // Without this check a threshold equal to that level, such as 30 and 30, would append the hard
    // pool again each time.
    if (m_CurrentLevel != previous) {
        if (!DifficultyThresholds.empty() && m_CurrentLevel == DifficultyThresholds[0]) {
            AppendPool(m_MediumPool);
        } else if (DifficultyThresholds.size() > 1 && m_CurrentLevel == DifficultyThresholds[1]) {
            AppendPool(m_HardPool);
        }
    }
    if (m_CurrentLevel < maxLevel && player) {
        player->CurrentScoreMultiplierRaw(player->CurrentScoreMultiplierRaw() + 1);
    }
}

void MissionManager::PostGameComplete(const Mission& mission) {
    IncreaseMissionScore(mission.GetPoints());
    AwardBonus(mission);
}

void MissionManager::AwardBonus(const Mission& mission) {
    if (mission.m_MissionType != Mission::EMissionType::Rare) return;
    std::string_view key;
    if (mission.m_Bonus == Mission::EMissionBonus::Gems) key = "Currency_Gems";
    if (mission.m_Bonus == Mission::EMissionBonus::Coins) key = "Currency_Coins";
    // A Rare mission whose bonus is neither gems nor coins pays nothing extra.
    if (key.empty()) return;
    SaveWrite::AddToBalance(key, mission.m_BonusCount);
}

void MissionManager::QuietlyProcessCompletedMissions() {
    if (!m_CompletedThisRun) return;
    for (const MissionPtr& mission : *m_CompletedThisRun) PostGameComplete(*mission);
    // Emptied after the payout, so a second call cannot award the same missions again.
    m_CompletedThisRun->clear();
}

void MissionManager::ClearSessionList() {
    // The first call only creates the list and leaves the stored one alone; later calls empty the
    // list and delete the stored copy.
    if (!m_CompletedThisRun) {
        m_CompletedThisRun.emplace();
        return;
    }
    m_CompletedThisRun->clear();
    SaveWrite::Delete(COMPLETE_LIST_KEY);
}

MissionManager::MissionList& MissionManager::GetCompletedLastRun() {
    if (m_CompletedThisRun) return *m_CompletedThisRun;
    // Stands in when there is no list yet. It is emptied on every call, so whatever a caller adds
    // to it is not kept.
    static thread_local MissionList none;
    none.clear();
    return none;
}

int32_t MissionManager::GetTotalCompleteMissions() const {
    int32_t count = 0;
    SaveStore::Get(COMPLETE_COUNT_KEY, count);
    return count;
}

MissionManager::MissionPtr MissionManager::SkipMission(const MissionPtr& mission, std::function<void()> retryCallback) {
    if (!mission || !m_MissionGroups) return nullptr;
    MissionGroup* holder = nullptr;
    for (MissionGroup& group : *m_MissionGroups) {
        // The group is found by mission name, so the caller's pointer need not be the object the
        // group holds.
        if (group.GetMission(mission->m_Name)) {
            holder = &group;
            break;
        }
    }
    if (!holder) {
        engine::Log::Error(
            "Something went very wrong, you're attempting to skip a mission that cannot be found in the active "
            "mission groups.");
        return nullptr;
    }
    int32_t coins = 0;
    SaveStore::Get("Currency_Coins", coins);
    const int32_t cost = CurrentCost();
    if (coins < cost) {
        if (NeedMorePopup* popup = NeedMorePopup::Instance().Get()) {
            engine::Callback<> retry;
            // The retry is handed to the popup, and this call returns null without having changed
            // anything.
            if (retryCallback) retry = engine::Callback<>(std::move(retryCallback));
            popup->DisplayPanel(NeedMorePopup::ECurrencyType::Coins, cost, std::move(retry));
        }
        return nullptr;
    }
    // The price counts as coins spent for the top missions, except when the skipped mission has
    // that objective itself. The report would reach it and could complete it, and CheckForComplete
    // would then replace it before the skip does.
    if (mission->m_ObjectiveType != Mission::EObjectiveType::k_spendCoins) {
        IncrementMissionScore(Mission::EObjectiveType::k_spendCoins, cost);
    }
    SaveWrite::Set("Currency_Coins", coins - cost);
    // Drawn before the skipped mission goes back into the pool, so the player cannot pay and
    // receive the same mission again.
    MissionPtr drawn = PopRandomPooledMission(0);
    holder->PushMission(drawn);
    RepoolMission(mission);
    SaveActiveMissionGroups(false);
    if (UI* ui = UI::Instance().Get()) ui->RefreshCurrency("Shop", "Sprite ShopBG");
    return drawn;
}

MissionManager::MissionPtr MissionManager::GetMissionFromStoreItem(
    const TamNetClient::Store::Core::StoreItem& activePack) const {
    if (!activePack.Rewards) return nullptr;
    for (const auto& reward : *activePack.Rewards) {
        const auto* tag =
            dynamic_cast<const TamNetClient::Rumblerun2::StoreItems::ObjectTagRewardPackage*>(reward.get());
        // The first tag reward decides the result: if its name matches no pack mission the search
        // ends with null, even if more rewards follow.
        if (!tag) continue;
        const std::string name = tag->Tag.value_or("");
        // The result is the shared object from the pack pool, not a copy, so progress made on it
        // stays in the pool.
        for (const MissionPtr& mission : m_IAPPackPool) {
            if (mission && mission->m_Name == name) return mission;
        }
        engine::Log::Error("Unable to find mission with name {}", name);
        return nullptr;
    }
    return nullptr;
}

void MissionManager::PushIAPPackToast(const TamNetClient::Store::Core::StoreItem& pack) {
    auto localisation = LocalisationManager::Instance();
    auto toasts = ToastManager::Instance();
    if (localisation && toasts) {
        const std::string packName = localisation->GetLocalisation("Store_" + pack.Name.value_or(""));
        toasts->QueueToast(ToastMessageData::CreateMessage(localisation->FormatLocalisation("Generic_Unlock", packName),
                                                           StoreItemExtensions::GetSpriteName(pack), "", nullptr, {}, 0,
                                                           0));
    }
    // Outside the check above, so the shop badge is set up even when no toast can be shown.
    CreateIAPPackBadgePath(pack);
}

void MissionManager::CreateIAPPackBadgePath(const TamNetClient::Store::Core::StoreItem& pack) {
    BadgeManager* badges = BadgeManager::Instance().Get();
    if (!badges) return;
    std::shared_ptr<BadgePath> path = badges->AddPath("MainMenu", "Store");
    // Each call continues from the entry before it, so the order follows the way through the
    // menus: the store button, the packs button, the expander and the pack itself. The whole chain
    // is added before the path is finalized.
    path->AddPath("Shop Menu", "IAPPacksButton")
        .AddPath("Shop Window", fmt::format("Expand_{}", pack.ItemId))
        .AddPath("Shop Window", fmt::format("Pack_{}", pack.ItemId));
    path->FinalizePath();
}

}  // namespace game
