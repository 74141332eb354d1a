#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/Describe.h"

namespace engine {
class Json;
}

namespace game {

class JSONBuilder;

/// One goal that the player works on between and during runs: an authored objective with a target, a kind that
/// fixes its mission points, an optional bonus, and the progress made. The record itself moves between the mission
/// manager's pools and groups; only `Clone` makes a copy.
class Mission {
    DESCRIBED_RECORD(Mission);

public:
    enum class EObjectiveType : int32_t {
        k_useSkateboards = 0,
        k_completeDailyChallenge = 1,
        k_jump = 2,
        k_runInSameLane = 3,
        k_softHitObstacle = 4,
        k_collectPoints = 5,
        k_collectCoins = 6,
        k_collectPickups = 7,
        k_collectSpeficicPickup = 8,
        k_roll = 9,
        k_skateboardNoCrash = 10,
        k_coinMagnet = 11,
        k_buyMysteryBox = 12,
        k_spendCoins = 13,
        k_triggerRevivals = 14,
        k_boostStart = 15,
        k_grindDistance = 16,
        k_grindCombo = 17,
        k_flyThroughRings = 18,
        k_sendGifts = 19,
        k_collectFriendCoins = 20,
        k_pokeFriends = 21,
        k_jumpSmallObstacles = 22,
        k_duckSmallObstacles = 23,
        k_findHiddenRoutes = 24,
        k_noCoinsDistance = 25,
        k_tripOver = 26,
    };
    enum class EMissionLength : int32_t { k_oneSession = 0, k_multipleSessions = 1 };
    enum class EMissionType : int32_t { Short = 0, Medium = 1, Long = 2, Rare = 3 };
    enum class EMissionBonus : int32_t {
        None = 0,
        Gems = 1,
        Coins = 2,
        MysteryBox_Green = 3,
        MysteryBox_Red = 4,
        MysteryBox_Gold = 5,
    };

    /// The target in force: always the first band's.
    int32_t GetScaledTarget() const { return GetScaledTarget(1); }
    /// The target of the band of five mission levels that holds `level`; the last band for all higher levels.
    int32_t GetScaledTarget(int32_t level) const;
    /// 3 for Long, 2 for Medium, 1 for Short and Rare.
    int32_t GetPoints() const;
    float CurrentCounter() const { return m_Counter; }
    bool IsComplete() const;

    // Progress. Each asks the manager to save the groups (nothing is written during a run), then checks for
    // completion; a complete mission takes no more progress.
    void IncrementMissionScore(int32_t inc);
    void UsedPickup(int32_t pickupType, int32_t inc);
    void SetGrindComboMax(int32_t combo);
    /// Once a frame: an armed timed mission grows by the frame time, uncapped.
    void UpdateTimedMission();
    /// Reaching the target queues the progress toast and sets the complete flag.
    void CheckForCompletion();
    /// Counter = target; the flag and the toast follow from the manager's completion check.
    void ForceComplete();

    // Same-lane missions only.
    void StartTimedMission();
    void StopTimedMission();
    void ResetTimedMission();
    // Any kind: arms and disarms the no-crash ride.
    void StartSkateboard() { m_TimerStarted = true; }
    void CancelSkateboard() { m_TimerStarted = false; }

    void SkipMission();
    /// Counter 0 unless complete.
    void ResetProgress();
    /// Counter 0 and not complete.
    void ResetMission();
    /// `value` is the amount still to go.
    void SetFromUserStore(int32_t value, bool complete);
    /// What is still to go; a one-run mission outside a run has its whole target to go.
    int32_t GetRemain(bool inSession) const;

    std::string GetMissionText() const;
    std::string GetSpriteName() const;
    /// Queues the progress toast: goal text, icon, target and whole counter.
    void PushToast() const;

    std::shared_ptr<Mission> Clone() const { return std::make_shared<Mission>(*this); }
    /// The stored progress: name, counter, complete flag and type name.
    void ParametersToJSON(JSONBuilder& json) const;
    /// Counter, flag and (when present) type; the name is the group's business.
    void RestoreFromJSON(const engine::Json& stored);

    std::string m_Name;
    EObjectiveType m_ObjectiveType = EObjectiveType::k_useSkateboards;
    EMissionLength m_MissionLength = EMissionLength::k_multipleSessions;
    EMissionType m_MissionType = EMissionType::Short;
    std::vector<int32_t> m_ScalingTarget{1};
    int32_t m_Param2 = 1;
    bool m_ChinaSafe = false;
    EMissionBonus m_Bonus = EMissionBonus::None;
    int32_t m_BonusCount = 0;
    float m_Counter = 0;
    bool m_Complete = false;
    bool m_TimerStarted = false;

private:
    /// Caps the counter at the target, asks for a save and checks for completion.
    void AfterProgress();
};

}  // namespace game
