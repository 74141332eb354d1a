#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/JSONBuilder.h"
#include "core/singleton/SingletonComponent.h"
#include "engine/scene/Event.h"
#include "meta/missions/Mission.h"
#include "meta/missions/MissionGroup.h"

namespace game {

enum class ePickups : int32_t;

namespace TamNetClient::Store::Core {
class StoreItem;
}

/// Runs the missions: three groups of three, whose top missions take every progress report of the game. A
/// completed top mission is replaced at once by a draw from a pool that grows with the mission level, remembered
/// for the goals page and put back into the pool. Points of completed missions raise the mission level, and each
/// level raises the player's stored score multiplier. During a run nothing is written until the run is left.
/// MissionManager.cpp holds the reports and the replacement, MissionManagerProgress.cpp the points, skips and
/// the saved state.
class MissionManager final : public SingletonComponent<MissionManager> {
    DESCRIBED(MissionManager);

public:
    using MissionPtr = std::shared_ptr<Mission>;
    using MissionList = std::vector<MissionPtr>;

    static constexpr int32_t MISSION_GROUP_COUNT = 3;
    static constexpr std::string_view MISSION_GROUP_KEY = "MissionGroup_";
    static constexpr std::string_view LEVEL_KEY = "MissionLevel";
    static constexpr std::string_view SCORE_KEY = "MissionManager_CurrentScore";
    static constexpr std::string_view COMPLETE_COUNT_KEY = "MissionManager_CompleteCount";
    static constexpr std::string_view COMPLETE_LIST_KEY = "MissionManager_Outstanding";
    static constexpr std::string_view ACTIVE_PACK_KEY = "ActiveIAPMission";

    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;
    void OnDestroyed() override;

    // Progress reports. Each does nothing and answers false until the groups are loaded and the tutorial is done,
    // and reaches the top missions only (and the active pack mission, which alone runs no completion check).
    bool IncrementMissionScore(Mission::EObjectiveType type, int32_t inc);
    bool UsedPickup(ePickups pickupType, int32_t inc);
    bool StartSkateboard();
    bool CancelSkateboard();
    bool FailNoGoldRun();
    bool SetGrindCombo(int32_t grindRailCombo);
    void StartTimedMission(Mission::EObjectiveType type);
    void StopTimedMission(Mission::EObjectiveType type);
    void ResetTimedMission(Mission::EObjectiveType type);

    /// Loads the groups from the save store; no request goes out.
    void GetFromServer() { LoadActiveMissionGroups(); }
    void LoadActiveMissionGroups();
    /// Writes the groups (and the active pack mission); nothing during a run unless forced.
    void SaveActiveMissionGroups(bool forceInEndless);
    void SaveOutstandingCompletedList(bool forceInEndless);
    /// Replaces every complete top mission; true if any.
    bool CheckForComplete();
    /// A random mission out of the draw pool, perhaps made Rare; none when the pool is empty.
    MissionPtr PopRandomPooledMission(int32_t groupIndex);
    MissionPtr GetMissionFromPool(std::string_view missionName);
    /// Back into the draw pool, reset and disarmed.
    void RepoolMission(const MissionPtr& mission);
    /// Skips a top mission for coins; the new mission, or none (not found, or too few coins: the need-more popup
    /// then offers coins and `retryCallback` skips again).
    MissionPtr SkipMission(const MissionPtr& mission, std::function<void()> retryCallback);

    void PostGameComplete(const Mission& mission);
    void IncreaseMissionScore(int32_t value);
    void AwardBonus(const Mission& mission);
    /// Awards the run's completions without the goals page, when a run is abandoned.
    void QuietlyProcessCompletedMissions();
    void ClearSessionList();
    /// The run's completions; the goals page works on this list itself.
    MissionList& GetCompletedLastRun();
    std::optional<std::array<MissionGroup, MISSION_GROUP_COUNT>>& GetActiveMissions() { return m_MissionGroups; }
    int32_t GetTotalCompleteMissions() const;

    MissionPtr GetMissionFromStoreItem(const TamNetClient::Store::Core::StoreItem& activePack) const;
    /// The choice of pack mission is made by the shop's offer; nothing to do here yet.
    void FindActiveMissionForIAPPack() {}
    void PushIAPPackToast(const TamNetClient::Store::Core::StoreItem& pack);
    void CreateIAPPackBadgePath(const TamNetClient::Store::Core::StoreItem& pack);
    void ToastCurrentProgress();
    void ResetSessionProgress();

    int32_t CurrentScore();
    int32_t CurrentLevel();
    int32_t PointsForCurrentLevel();
    /// Coins to skip a mission at the current level.
    int32_t CurrentCost();
    bool GroupsLoaded() const { return m_MissionGroups.has_value(); }

    std::vector<int32_t> m_ScoreThresholds;
    std::vector<int32_t> DifficultyThresholds{15, 30};
    int32_t m_MissionBaseSkipCost = 1600;
    int32_t m_MissionCostIncrement = 200;
    bool m_TriggerSave = false;
    int32_t m_MaxConcurrentRares = 0;
    MissionList m_MissionPool;
    MissionList m_EasyPool;
    MissionList m_MediumPool;
    MissionList m_HardPool;
    MissionList m_IAPPackPool;
    MissionPtr m_ActiveIAPPackMission;

    engine::Event<const MissionPtr&, const MissionPtr&> OnMissionComplete;

private:
    bool ReportsAccepted() const;
    bool InEndless() const;
    /// Applies `apply` to every top mission (and the pack mission) of that objective; true if a top one matched.
    template <class Apply>
    bool ForTopMissions(Mission::EObjectiveType type, Apply apply);
    /// Leaving a run stores the groups.
    void OnRunLeft();
    void CompleteTopMissions();
    void AppendPool(const MissionList& pool);

    std::optional<std::array<MissionGroup, MISSION_GROUP_COUNT>> m_MissionGroups;
    std::optional<MissionList> m_CompletedThisRun;
    MissionList m_StoredOutstanding;
    JSONBuilder m_JsonBuilder{8192};
    int32_t m_CurrentScore = -1;
    int32_t m_CurrentLevel = -1;
    int32_t m_ConsoleSlot = -1;
    uint64_t m_StateHandler = 0;
};

}  // namespace game
