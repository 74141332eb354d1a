#pragma once
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/scene/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Grid;
class Label;
class Panel;
class SceneObject;
class Sprite;
class TweenAlpha;
class TweenPosition;
class Widget;
}  // namespace engine

namespace game {

class ClippedProgressBar;
class Mission;

/// One mission as a card: its goal, its progress, its icon, a ball per mission point, and the skip button on the
/// top card of a stack. Rare missions wear their own colour and a corner gem.
class MissionCard : public engine::Component {
    DESCRIBED(MissionCard);

public:
    /// Fills the card; `skip` (or none) becomes the skip button's only action.
    void Init(std::shared_ptr<Mission> mission, engine::Callback<> skip, bool showAsComplete);
    /// Only the top card of a stack offers the skip and shows its progress and goal.
    void SetCardOnTop(bool top);
    void SetDepth(int depth);
    void SetPosition(const glm::vec3& position);
    glm::vec3 GetCardPos() const;
    void SetAlpha(float alpha);
    float GetAlpha() const;
    void Darken(float alpha);
    /// Slides from `from` to `to` after `delay`; `onFinish` replaces the previous finish actions.
    void TweenPosition(const glm::vec3& from, const glm::vec3& to, float delay, engine::Callback<> onFinish = {});
    /// Fades after `delay`; a negative `from` starts from the card's current alpha.
    void TweenAlpha(float from, float to, float delay, engine::Callback<> onFinish = {});
    /// The first ball still in the grid, or none.
    engine::SceneObject* GetPointBall() const;
    /// The corner gem of a Rare mission, else none.
    engine::SceneObject* GetGem() const;

    const std::shared_ptr<Mission>& MissionData() const { return m_Mission; }

    engine::Ref<engine::TweenAlpha> m_AlphaTween;
    engine::Ref<engine::TweenPosition> m_PositionTween;
    engine::Ref<engine::Widget> m_CardBase;
    engine::Ref<engine::Sprite> m_CardColourSprite;
    glm::vec4 m_NormalColour{1};
    glm::vec4 m_RareColour{1};
    engine::Ref<engine::Label> m_GoalLabel;
    engine::Ref<engine::Label> m_ProgressLabel;
    engine::Ref<engine::Sprite> m_Sprite;
    engine::Ref<engine::Grid> m_BallGrid;
    engine::Ref<ClippedProgressBar> m_ProgressBar;
    engine::Ref<engine::SceneObject> m_DepthSafeComplete;
    engine::Ref<engine::Button> m_SkipButton;
    engine::Ref<engine::Sprite> m_Darken;
    engine::Ref<engine::SceneObject> m_RareCorner;

private:
    std::shared_ptr<Mission> m_Mission;
};

}  // namespace game
