#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Ref.h"
#include "ui/screens/EndFlowPage.h"
#include "ui/screens/UISingletonScreen.h"

namespace engine {
class AudioSource;
class SceneObject;
class TweenPosition;
}  // namespace engine

namespace game {

class DiamondContainer;
class Mission;
class MissionCard;
class MissionGroupDisplay;
class MissionsPage;
class VariableSegmentedProgress;

/// The end-of-run page that turns the missions completed since it was last shown into mission points: card by
/// card each ball flies to the points bar and adds a point, a Rare mission's gem flies to the gem counter and
/// pays its bonus, and the missions page plays the level-ups. A tap awards the rest at once; a tap on the
/// finished page moves the flow on.
class GoalsEndScreen final : public UISingletonScreen<GoalsEndScreen, EndFlowPage> {
    DESCRIBED(GoalsEndScreen);

public:
    enum class State { Intro = 0, ProcessMissions = 1, Complete = 2 };

    /// Cards visible at once in the completed stack.
    static constexpr int kMaxVisibleCards = 8;

    std::string_view m_ScreenName() const override { return "GoalsEndFlowInner"; }
    void ShowMenu() override;
    void ShowMenu_InvokeNextFrame() override;
    void HideMenu() override;
    void Next() override;
    bool NeedToShow() override;
    /// Ends the intro and starts the points; the completed cards' slide-in may be bound to it.
    void IntroComplete();

    State CurrentState() const { return m_State; }

    engine::Ref<MissionsPage> m_MissionPage;
    engine::Ref<engine::TweenPosition> m_ActiveMissionsTween;
    engine::Ref<MissionGroupDisplay> m_CompletedDisplay;
    engine::Ref<engine::SceneObject> m_AnimatedBallContainer;
    engine::Ref<DiamondContainer> m_GemContainer;
    engine::Ref<engine::AudioSource> m_GemAudio;
    engine::Ref<engine::SceneObject> m_GemEffect;
    /// The render layer of the interface's foreground ("UIFore"), where balls fly above every panel.
    int m_UIForeLayer = 0;

private:
    using MissionList = std::vector<std::shared_ptr<Mission>>;

    engine::Task ProcessMissions();
    void ProcessNext();
    void _AnimatePoint();
    void _AnimateGem(engine::SceneObject& gem);
    void Fly(engine::SceneObject& ball, const glm::vec3& worldTarget);
    void _PointAnimationComplete();
    void _CardSlideComplete();
    void _ProcessingComplete();
    void SubscribeToSlides();
    void DestroyCardsAndBalls();
    engine::TweenPosition* CompletedTween() const;
    void Log(std::string_view message) const;

    State m_State = State::Intro;
    MissionList* m_CompletedMissions = nullptr;  ///< the manager's own list
    bool m_ExpectingCardSlideEvent = false;
    int32_t m_PointCounter = 0;
    int32_t m_ArrivedPoints = 0;  ///< points that arrived balls added for the first listed mission
    engine::Ref<MissionCard> m_PointTweeningCard;
    engine::Ref<engine::SceneObject> m_ActivePointBall;
    engine::Ref<VariableSegmentedProgress> m_SegmentProgress;
    uint64_t m_SlideHandler = 0;
};

}  // namespace game
