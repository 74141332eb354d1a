/*
 * Keeps the mission stacks and the level display in step with the mission manager. Enabling the
 * page fills the stacks, finds the label's tweens, subscribes to completed missions and takes a
 * silent first reading of level and points. Later refreshes compare the manager's values with that
 * last reading to decide which sounds and effects to play. Disabling ends the subscription and
 * stops the particles, but the last reading stays until the next refresh overwrites it.
 */
#include "meta/missions/MissionsPage.h"

#include <fmt/format.h>

#include "core/wispcat/Wispcat.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TweenColor.h"
#include "engine/widgets/TweenScale.h"
#include "meta/missions/GoalsMenu.h"
#include "meta/missions/MissionGroupDisplay.h"
#include "meta/missions/MissionManager.h"
#include "meta/mysterybox/MysteryBoxRewardsPage.h"
#include "run/player/VrokController.h"
#include "ui/counters/VariableSegmentedProgress.h"

namespace game {

DESCRIBE(MissionsPage, engine::Component) {
    FIELD(m_CardGroups);
    FIELD(m_AllowSkip);
    FIELD(m_LevelLabel);
    FIELD(m_SegmentProgress);
    FIELD(m_DiceSprite);
    FIELD(m_StarSprite);
    FIELD(m_LevelUpParticles);
    FIELD(m_LevelLabelCurrent);
    FIELD(m_LevelUpAudio);
    FIELD(m_PointIncreaseAudio);
    FIELD(m_Audio);
}

namespace {

// Without a player the multiplier tops out where the player's default does.
constexpr int32_t kDefaultMaxLevel = 30;

int32_t MaxLevel() {
    const VrokController* player = VrokController::Instance().Get();
    return player ? player->m_maxScoreMultiplier : kDefaultMaxLevel;
}

}  // namespace

void MissionsPage::OnEnabled() {
    MissionManager* manager = MissionManager::Instance().Get();
    if (manager && manager->GroupsLoaded()) {
        // GroupsLoaded has just seen them; the check cannot look into it.
        const auto& groups = *manager->GetActiveMissions();  // NOLINT(bugprone-unchecked-optional-access)
        // Stops at the shorter of the two lists, so a stack without a group is left as it is.
        for (size_t i = 0; i < m_CardGroups.size() && i < groups.size(); ++i) {
            if (MissionGroupDisplay* display = m_CardGroups[i].Get()) {
                display->Init(groups[i].m_missions, m_AllowSkip, true);
            }
        }
    }
    if (engine::Label* level = m_LevelLabel.Get()) {
        // PlayLevelUp replays these two tweens; they are looked up on the label's own object, not
        // set as fields.
        m_LevelTween = level->GetSceneObject().GetComponent<engine::TweenScale>();
        m_LevelColourTween = level->GetSceneObject().GetComponent<engine::TweenColor>();
    }
    if (manager) {
        // Removing the old handler first keeps a single subscription if the page is enabled twice
        // without being disabled between.
        manager->OnMissionComplete.Remove(m_CompleteHandler);
        m_CompleteHandler = manager->OnMissionComplete.Add(this, &MissionsPage::OnMissionComplete);
    }
    // A silent refresh: points earned while the page was off become the new baseline and set off
    // no effects.
    RefreshLevel(true);
}

void MissionsPage::OnDisabled() {
    if (MissionManager* manager = MissionManager::Instance().Get())
        manager->OnMissionComplete.Remove(m_CompleteHandler);
    m_CompleteHandler = 0;
    if (engine::ParticleSystem* particles = m_LevelUpParticles.Get()) {
        particles->Stop();
        particles->GetSceneObject().SetActive(false);
    }
}

void MissionsPage::OnMissionComplete(const std::shared_ptr<Mission>& completed, const std::shared_ptr<Mission>& drawn) {
    for (const engine::Ref<MissionGroupDisplay>& group : m_CardGroups) {
        MissionGroupDisplay* display = group.Get();
        // Missions are matched by pointer, so an equal mission held in another object does not
        // count.
        if (!display || display->GetTopMission() != completed) continue;
        // The finished card has to leave the top before the drawn one goes in, and the search ends
        // at the first matching stack.
        display->PopTop();
        display->PushNew(drawn);
        return;
    }
}

void MissionsPage::PopMissionFromGroup(const std::shared_ptr<Mission>& mission) {
    for (const engine::Ref<MissionGroupDisplay>& group : m_CardGroups) {
        MissionGroupDisplay* display = group.Get();
        // The check on `mission` keeps a null argument from matching a stack whose top is null as
        // well.
        if (display && mission && display->GetTopMission() == mission) {
            display->PopTop();
            return;
        }
    }
    Wispcat::LogError("Unable to pop mission from group, mission did not appear as top mission on any group.");
}

void MissionsPage::RefreshLevel(bool noPrizeInitialization) {
    MissionManager* manager = MissionManager::Instance().Get();
    if (!manager) return;
    const int32_t level = manager->CurrentLevel();
    const int32_t points = manager->CurrentScore();
    const int32_t maxLevel = MaxLevel();
    if (engine::Label* current = m_LevelLabelCurrent.Get()) current->SetText(fmt::format("x{}", level));
    // With a top level of 30, level 7 shows "x7" and "x8" with the star; level 30 shows "x30", an
    // empty next label and the dice.
    const bool atMax = level >= maxLevel;
    if (m_DiceSprite) m_DiceSprite->SetActive(atMax);
    if (m_StarSprite) m_StarSprite->SetActive(!atMax);
    if (engine::Label* next = m_LevelLabel.Get()) {
        next->GetSceneObject().SetActive(true);
        next->SetText(atMax ? std::string() : fmt::format("x{}", level + 1));
    }
    if (!noPrizeInitialization) {
        // The value -1 marks that nothing has been read yet, so a first refresh cannot pass for a
        // gain.
        if (m_PrevKnownPoints >= 0 && points > m_PrevKnownPoints) Play(m_PointIncreaseAudio);
        const bool levelGrew = m_PrevKnownLevel >= 0 && level > m_PrevKnownLevel;
        // A level-up at the top level starts the points again without raising the level.
        if (levelGrew || points < m_PrevKnownPoints) PlayLevelUp(level, maxLevel);
    }
    // Stored on silent refreshes too, so each comparison is against the latest values shown.
    m_PrevKnownPoints = points;
    m_PrevKnownLevel = level;
    if (VariableSegmentedProgress* bar = m_SegmentProgress.Get()) {
        bar->SegmentCount(manager->PointsForCurrentLevel());
        bar->Value(points);
    }
}

void MissionsPage::PlayLevelUp(int32_t level, int32_t maxLevel) {
    Play(m_LevelUpAudio);
    if (engine::TweenColor* colour = m_LevelColourTween.Get()) {
        colour->ResetToBeginning();
        colour->PlayForward();
    }
    if (engine::TweenScale* scale = m_LevelTween.Get()) {
        scale->ResetToBeginning();
        scale->PlayForward();
    }
    if (engine::ParticleSystem* particles = m_LevelUpParticles.Get()) {
        particles->GetSceneObject().SetActive(true);
        particles->Play();
    }
    if (level < maxLevel) return;
    // The top level pays a super mystery box instead of a higher multiplier.
    if (VrokController* player = VrokController::Instance().Get()) {
        ++player->SuperMysteryBoxesCollected;
        ++player->MysteryBoxesCollected;
    }
    // The type is set before the menu opens, and also when it stays closed.
    MysteryBoxRewardsPage::SetType(MysteryBoxManager::EMysteryBoxType::Super);
    const GoalsMenu* goals = GoalsMenu::Instance().Get();
    MysteryBoxRewardsPage* boxes = MysteryBoxRewardsPage::Instance().Get();
    // The box opens right away only while the goals screen is showing; otherwise just the counters
    // above have changed.
    if (goals && goals->IsScreenActive() && boxes) boxes->ShowMenu();
}

void MissionsPage::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::AudioSource* source = m_Audio.Get();
    if (source && clip) source->PlayOneShot(clip);
}

}  // namespace game
