#pragma once
#include <string>
#include <vector>

#include "engine/time/Task.h"
#include "ui/screens/UISingletonScreen.h"

namespace engine {
class Label;
class ParticleSystem;
class SceneObject;
class Transform;
class TweenPosition;
class TweenScale;
}  // namespace engine

namespace game {

class BlurCounter;

/// Last week's result: the score counts up beside the posed character, one tap a step, and a finish in a named
/// bracket shows its medal with fireworks. Nothing is granted.
class TopRunResults final : public UISingletonScreen<TopRunResults> {
    DESCRIBED(TopRunResults);

public:
    enum class State { Intro = 0, Score = 1, Counting = 2, Complete = 3 };

    std::string_view m_ScreenName() const override { return "TopRunResultsInternal"; }

    /// Opens for a score, its week, and an award ("Platinum", "Gold", "Silver", "Bronze", or empty for none).
    using UIScreen::ShowMenu;
    void ShowMenu(int32_t targetScore, int32_t weekNumber, const std::string& AwardType);
    void HideMenu() override;
    void OnFrame() override;
    void OnPressed();
    void StartCounting();
    void ShowCompleteScore();
    void CharacterTransitionComplete();
    engine::Task StartFireworks();
    void DisplayCharacter(bool show);

    State CurrentState() const { return m_State; }
    const std::string& Medal() const { return m_medal; }
    engine::SceneObject* MedalInstance() const { return m_medalInstance.Get(); }

    engine::Ref<engine::SceneObject> m_IntroGroup;
    engine::Ref<engine::SceneObject> m_ScoreGroup;
    engine::Ref<BlurCounter> m_ScoreLabel;
    engine::Ref<engine::Label> m_WeekName;
    engine::Ref<engine::Label> m_MedalName;
    engine::Ref<engine::TweenPosition> m_InitialScoreTween;
    float m_CountingTime = 1;
    engine::Ref<engine::SceneObject> m_Platinum;
    engine::Ref<engine::SceneObject> m_Gold;
    engine::Ref<engine::SceneObject> m_Silver;
    engine::Ref<engine::SceneObject> m_Bronze;
    engine::Ref<engine::Transform> m_FocalControllerFerraz;
    engine::Ref<engine::Transform> m_FocalControllerVrok;
    float m_ParticleDelayStep = 0.2f;
    std::vector<engine::Ref<engine::ParticleSystem>> m_HighScoreParticles;
    engine::Ref<engine::SceneObject> m_MedalBurst;

private:
    void ShowCharacterAt(bool openWindow);

    engine::Ref<engine::Transform> m_FocalController;
    engine::Ref<engine::TweenPosition> m_FocalPositionTween;
    engine::Ref<engine::TweenScale> m_FocalScaleTween;
    int32_t m_TargetScore = 0;
    int32_t m_WeekNumber = 0;
    float m_AnimTimer = 0;
    std::string m_medal;
    engine::Ref<engine::SceneObject> m_medalInstance;
    State m_State = State::Intro;
};

}  // namespace game
