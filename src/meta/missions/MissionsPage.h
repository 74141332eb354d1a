#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class Label;
class ParticleSystem;
class SceneObject;
class TweenColor;
class TweenScale;
}  // namespace engine

namespace game {

class Mission;
class MissionGroupDisplay;
class VariableSegmentedProgress;

/// The three mission stacks with the mission level: the next multiplier ("x" and a number), a segmented bar of
/// points toward it, and the level-up effects. It sits on the goals page after a run, and wherever else the
/// scene places it. A level-up at the top level earns a super mystery box.
class MissionsPage : public engine::Component {
    DESCRIBED(MissionsPage);

public:
    static constexpr int kGroupCount = 3;

    void OnEnabled() override;
    void OnDisabled() override;

    /// Shows the level and the points; unless `noPrizeInitialization`, plays the effects of what changed since
    /// the last refresh.
    void RefreshLevel(bool noPrizeInitialization);
    void OnMissionComplete(const std::shared_ptr<Mission>& completed, const std::shared_ptr<Mission>& drawn);
    /// Pops the card of a mission that tops one of the stacks.
    void PopMissionFromGroup(const std::shared_ptr<Mission>& mission);

    std::array<engine::Ref<MissionGroupDisplay>, kGroupCount> m_CardGroups;
    bool m_AllowSkip = true;
    engine::Ref<engine::Label> m_LevelLabel;
    engine::Ref<VariableSegmentedProgress> m_SegmentProgress;
    engine::Ref<engine::SceneObject> m_DiceSprite;
    engine::Ref<engine::SceneObject> m_StarSprite;
    engine::Ref<engine::ParticleSystem> m_LevelUpParticles;
    engine::Ref<engine::Label> m_LevelLabelCurrent;
    std::shared_ptr<engine::AudioClip> m_LevelUpAudio;
    std::shared_ptr<engine::AudioClip> m_PointIncreaseAudio;
    engine::Ref<engine::AudioSource> m_Audio;

private:
    void PlayLevelUp(int32_t level, int32_t maxLevel);
    void Play(const std::shared_ptr<engine::AudioClip>& clip);

    engine::Ref<engine::TweenScale> m_LevelTween;
    engine::Ref<engine::TweenColor> m_LevelColourTween;
    int32_t m_PrevKnownLevel = -1;
    int32_t m_PrevKnownPoints = -1;
    uint64_t m_CompleteHandler = 0;
};

}  // namespace game
