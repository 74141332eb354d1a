/*
 * Progress reports enter through the public report methods, pass the ReportsAccepted gate and
 * reach the matching top missions through ForTopMissions. A report that matched a top mission, or
 * a timer that ran out in OnFrame, leads to CheckForComplete, which swaps finished missions for
 * draws from m_MissionPool and returns them to it. Completion here only records a copy in
 * m_CompletedThisRun; points and bonuses are paid later through PostGameComplete. The groups must
 * be loaded first, since without them the reports change nothing.
 */
#include "meta/missions/MissionManager.h"

#include <utility>

#include "backend/store/StoreMessages.h"
#include "core/save/SaveStore.h"
#include "core/save/User.h"
#include "core/wispcat/Wispcat.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "run/flow/GameController.h"
#include "run/pickups/ePickups.h"
#include "run/player/VrokController.h"
#include "store/shop/ShopPage.h"

namespace game {

// The mission groups and the draw pool are not listed: the groups come from the save store and the
// pool is rebuilt from the easy, medium and hard lists on every load.
DESCRIBE(MissionManager, engine::Component) {
    FIELD(m_ScoreThresholds);
    FIELD(DifficultyThresholds);
    FIELD(m_MissionBaseSkipCost);
    FIELD(m_MissionCostIncrement);
    FIELD(m_TriggerSave);
    FIELD(m_MaxConcurrentRares);
    FIELD(m_EasyPool);
    FIELD(m_MediumPool);
    FIELD(m_HardPool);
    FIELD(m_IAPPackPool);
}

void MissionManager::OnCreated() {
    SingletonComponent::OnCreated();
    // What a run left unshown when the game last stopped; kept, and never awarded twice.
    std::string outstanding;
    if (SaveStore::Get(COMPLETE_LIST_KEY, outstanding)) {
        if (auto list = engine::Json::Parse(outstanding); list && list->IsArray()) {
            for (const engine::Json& entry : list->AsArray()) {
                // Each array entry is a string that itself holds JSON, as
                // SaveOutstandingCompletedList writes it, so it needs a second parse. An entry
                // that does not parse to an object is skipped and the rest still load.
                auto stored = engine::Json::Parse(entry.AsString());
                if (!stored || !stored->IsObject()) continue;
                auto mission = std::make_shared<Mission>();
                mission->RestoreFromJSON(*stored);
                m_StoredOutstanding.push_back(std::move(mission));
            }
        }
    }
}

void MissionManager::OnStarted() {
    if (auto game = GameController::Instance()) {
        // The callbacks hold a Ref instead of a bare pointer and check it on each call, so one
        // that fires after the manager is gone does nothing.
        engine::Ref<MissionManager> self(this);
        m_StateHandler = game->OnDidExitState.Add([self](GameController::State exited, GameController::State next) {
            if (exited != GameController::State::Endless) return;
            // Only leaving Endless for Death or MainMenu counts as the end of a run; a change from
            // Endless to another state writes nothing here.
            if (next != GameController::State::Death && next != GameController::State::MainMenu) return;
            if (MissionManager* manager = self.Get()) manager->OnRunLeft();
        });
    }
    engine::Ref<MissionManager> self(this);
    m_ConsoleSlot = Wispcat::AddFunction(-1, "Complete Missions", [self] {
        if (MissionManager* manager = self.Get()) manager->CompleteTopMissions();
    });
}

void MissionManager::OnDestroyed() {
    // A handler id of 0 and a console slot of -1 mean that nothing was registered, for example
    // when there was no GameController in OnStarted.
    if (auto game = GameController::Instance(); game && m_StateHandler) game->OnDidExitState.Remove(m_StateHandler);
    if (m_ConsoleSlot >= 0) Wispcat::RemoveFunction(m_ConsoleSlot);
}

void MissionManager::OnRunLeft() {
    // Forced, so the write goes through even if the state still reads as Endless while the exit
    // event is being handled.
    SaveActiveMissionGroups(true);
}

void MissionManager::CompleteTopMissions() {
    if (!m_MissionGroups) return;
    for (MissionGroup& group : *m_MissionGroups) {
        // This only marks the missions as done; OnFrame finds them complete and runs the
        // replacement.
        if (auto top = group.TopMission()) top->ForceComplete();
    }
}

void MissionManager::OnFrame() {
    if (m_ActiveIAPPackMission) {
        m_ActiveIAPPackMission->UpdateTimedMission();
        // A completed pack mission is handled here because CheckForComplete looks at the groups
        // alone.
        if (m_ActiveIAPPackMission->IsComplete()) {
            if (const ShopPage* shop = ShopPage::Instance().Get()) {
                if (const auto pack = shop->GetActiveIAPPack()) PushIAPPackToast(*pack);
            }
            // The save must come before the reset: SaveActiveMissionGroups writes the pack mission
            // only while the pointer is set, so the other order would leave its older progress in
            // the store.
            SaveActiveMissionGroups(true);
            m_ActiveIAPPackMission.reset();
        }
    }
    if (m_MissionGroups) {
        for (MissionGroup& group : *m_MissionGroups) {
            const auto& top = group.m_missions[0];
            if (!top) continue;
            top->UpdateTimedMission();
            // CheckForComplete walks all groups itself and may replace the mission in this slot,
            // so top must not be used after the call.
            if (top->IsComplete()) CheckForComplete();
        }
    }
    // A save asked for through this flag is made once on the next frame and is forced, so it is
    // written during a run too.
    if (m_TriggerSave) {
        m_TriggerSave = false;
        SaveActiveMissionGroups(true);
    }
}

bool MissionManager::ReportsAccepted() const {
    if (!m_MissionGroups) return false;
    auto game = GameController::Instance();
    return game && game->tutorialComplete();
}

bool MissionManager::InEndless() const {
    auto game = GameController::Instance();
    return game && game->state() == GameController::State::Endless;
}

// The pack mission receives the change but does not count towards the result. If it alone matches,
// the caller therefore skips CheckForComplete and OnFrame picks up its completion.
template <class Apply>
bool MissionManager::ForTopMissions(Mission::EObjectiveType type, Apply apply) {
    bool matched = false;
    if (m_MissionGroups) {
        for (MissionGroup& group : *m_MissionGroups) {
            Mission* top = group.m_missions[0].get();
            if (top && top->m_ObjectiveType == type) {
                apply(*top);
                matched = true;
            }
        }
    }
    if (m_ActiveIAPPackMission && m_ActiveIAPPackMission->m_ObjectiveType == type) apply(*m_ActiveIAPPackMission);
    return matched;
}

bool MissionManager::IncrementMissionScore(Mission::EObjectiveType type, int32_t inc) {
    if (!ReportsAccepted()) return false;
    if (!ForTopMissions(type, [inc](Mission& mission) { mission.IncrementMissionScore(inc); })) return false;
    return CheckForComplete();
}

bool MissionManager::UsedPickup(ePickups pickupType, int32_t inc) {
    if (!ReportsAccepted()) return false;
    const auto kind = static_cast<int32_t>(pickupType);
    const bool matched = ForTopMissions(Mission::EObjectiveType::k_collectSpeficicPickup,
                                        [kind, inc](Mission& mission) { mission.UsedPickup(kind, inc); });
    return matched && CheckForComplete();
}

bool MissionManager::StartSkateboard() {
    if (!ReportsAccepted()) return false;
    const bool matched = ForTopMissions(Mission::EObjectiveType::k_skateboardNoCrash,
                                        [](Mission& mission) { mission.StartSkateboard(); });
    return matched && CheckForComplete();
}

bool MissionManager::CancelSkateboard() {
    if (!ReportsAccepted()) return false;
    const bool matched = ForTopMissions(Mission::EObjectiveType::k_skateboardNoCrash,
                                        [](Mission& mission) { mission.CancelSkateboard(); });
    return matched && CheckForComplete();
}

bool MissionManager::FailNoGoldRun() {
    if (!ReportsAccepted()) return false;
    ForTopMissions(Mission::EObjectiveType::k_noCoinsDistance, [](Mission& mission) {
        // A coin picked up sets the distance back to zero, but a mission already complete and
        // waiting for replacement keeps its result. Nothing can be completed by this, hence the
        // constant false.
        if (!mission.IsComplete()) mission.m_Counter = 0;
    });
    return false;
}

bool MissionManager::SetGrindCombo(int32_t grindRailCombo) {
    if (!ReportsAccepted()) return false;
    const bool matched = ForTopMissions(Mission::EObjectiveType::k_grindCombo, [grindRailCombo](Mission& mission) {
        mission.SetGrindComboMax(grindRailCombo);
    });
    return matched && CheckForComplete();
}

void MissionManager::StartTimedMission(Mission::EObjectiveType type) {
    // Only the same-lane objective is timed through these three calls; a call with another type is
    // ignored.
    if (!ReportsAccepted() || type != Mission::EObjectiveType::k_runInSameLane) return;
    ForTopMissions(type, [](Mission& mission) { mission.StartTimedMission(); });
}

void MissionManager::StopTimedMission(Mission::EObjectiveType type) {
    if (!ReportsAccepted() || type != Mission::EObjectiveType::k_runInSameLane) return;
    ForTopMissions(type, [](Mission& mission) { mission.StopTimedMission(); });
}

void MissionManager::ResetTimedMission(Mission::EObjectiveType type) {
    if (!ReportsAccepted() || type != Mission::EObjectiveType::k_runInSameLane) return;
    ForTopMissions(type, [](Mission& mission) { mission.ResetTimedMission(); });
}

// Handles at most one completion per group in each call. Should the mission that moves up be
// complete already, the next call takes it.
bool MissionManager::CheckForComplete() {
    if (!m_MissionGroups) return false;
    bool handled = false;
    for (MissionGroup& group : *m_MissionGroups) {
        // This shared pointer keeps the mission alive after the group lets go of it; the event,
        // the copy and the return to the pool below all need it.
        MissionPtr completed = group.TopMission();
        if (!completed || !completed->IsComplete()) continue;
        handled = true;
        completed->ForceComplete();
        // The draw comes before RepoolMission, so the finished mission cannot be picked as its own
        // replacement while others remain.
        MissionPtr drawn = PopRandomPooledMission(0);
        if (drawn) {
            group.PushMission(drawn);
        } else {
            // An empty pool: the queue moves up, and the last slot is filled once the completed mission is back.
            group.m_missions[0] = std::move(group.m_missions[1]);
            group.m_missions[1] = std::move(group.m_missions[2]);
        }
        // Listeners get the finished mission before its progress is reset, and the group has
        // already moved up. The second argument is null when the pool was empty.
        OnMissionComplete.Raise(completed, drawn);
        if (!m_CompletedThisRun) m_CompletedThisRun.emplace();
        // The list needs its own copy, because RepoolMission resets this very object and a later
        // draw may put it back into play.
        m_CompletedThisRun->push_back(completed->Clone());
        if (auto top = group.TopMission()) top->PushToast();
        SaveOutstandingCompletedList(false);
        SaveActiveMissionGroups(false);
        RepoolMission(completed);
        // Reached with an empty slot when the pool had nothing to give. The mission just returned
        // is then the only one there, so it comes back at the end of its own queue.
        if (!group.m_missions[2]) {
            group.m_missions[2] = PopRandomPooledMission(0);
            if (group.m_missions[2]) group.m_missions[2]->ResetMission();
        }
        // The mission that moved up may be a same-lane one and is not armed yet. With the player
        // already running it is started here, without waiting for another start report.
        if (auto player = VrokController::Instance();
            player && player->VrokState() == VrokController::eState::Running) {
            StartTimedMission(Mission::EObjectiveType::k_runInSameLane);
        }
        int32_t count = 0;
        SaveStore::Get(COMPLETE_COUNT_KEY, count);
        if (User* user = User::Instance().Get()) {
            user->SetSetting(COMPLETE_COUNT_KEY, count + 1);
        } else {
            SaveStore::Set(COMPLETE_COUNT_KEY, count + 1);
        }
    }
    return handled;
}

// The argument is ignored: every group draws from the same pool. The mission leaves the pool, so
// it cannot be drawn twice until RepoolMission returns it.
MissionManager::MissionPtr MissionManager::PopRandomPooledMission(int32_t) {
    // Empty entries are removed first, so that every index in the range below is a real mission.
    std::erase(m_MissionPool, nullptr);
    if (m_MissionPool.empty()) {
        engine::Log::Warning("[Missions] The mission pool is empty; no mission can be drawn");
        return nullptr;
    }
    engine::Random& random = engine::Random::Global();
    const int index = random.Range(0, static_cast<int>(m_MissionPool.size()));
    MissionPtr mission = std::move(m_MissionPool[static_cast<size_t>(index)]);
    m_MissionPool.erase(m_MissionPool.begin() + index);

    // Missions waiting in the queues count as well as the top ones. While the groups are not
    // loaded the count stays zero.
    int32_t rares = 0;
    if (m_MissionGroups) {
        for (const MissionGroup& group : *m_MissionGroups) {
            for (const MissionPtr& held : group.m_missions) {
                if (held && held->m_MissionType == Mission::EMissionType::Rare) ++rares;
            }
        }
    }
    // The roll covers 0 to 10 and must land below 1, so about one draw in ten turns Rare when the
    // count allows it.
    if (rares <= m_MaxConcurrentRares && random.Range(0.0f, 10.0f) < 1.0f) {
        mission->m_MissionType = Mission::EMissionType::Rare;
    }
    return mission;
}

// Takes the first mission with exactly this name out of the pool, so a random draw cannot hand it
// to a second group. Null if it is not there, for example because a group already holds it.
MissionManager::MissionPtr MissionManager::GetMissionFromPool(std::string_view missionName) {
    for (auto it = m_MissionPool.begin(); it != m_MissionPool.end(); ++it) {
        if (*it && (*it)->m_Name == missionName) {
            MissionPtr mission = std::move(*it);
            // The erase invalidates the iterator, so the loop must end here.
            m_MissionPool.erase(it);
            engine::Log::Info("Popped mission from pool: {}", missionName);
            return mission;
        }
    }
    return nullptr;
}

// The same object goes back, not a copy, so a caller that still needs its progress must clone it
// first, as CheckForComplete does.
void MissionManager::RepoolMission(const MissionPtr& mission) {
    if (!mission) return;
    mission->ResetMission();
    // A mission that comes back armed would count time the moment it reaches a top slot outside a run.
    mission->m_TimerStarted = false;
    m_MissionPool.push_back(mission);
}

// Shows top missions only; a group without one is passed over.
void MissionManager::ToastCurrentProgress() {
    if (!m_MissionGroups) return;
    for (const MissionGroup& group : *m_MissionGroups) {
        if (auto top = group.TopMission()) top->PushToast();
    }
}

// No save is requested here, so the store keeps the earlier progress until the next
// SaveActiveMissionGroups.
void MissionManager::ResetSessionProgress() {
    if (!m_MissionGroups) return;
    for (MissionGroup& group : *m_MissionGroups) group.ResetSessionProgress();
}

}  // namespace game
