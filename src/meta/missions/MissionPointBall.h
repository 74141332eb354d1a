#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
class Tween;
class TweenAlpha;
class TweenPosition;
class TweenScale;
}  // namespace engine

namespace game {

/// The ball (or gem) that flies from a completed mission card to the points bar: a straight tween to the target,
/// a second one that lifts it into an arc, a scale and a fade.
class MissionPointBall : public engine::Component {
    DESCRIBED(MissionPointBall);

public:
    void OnCreated() override { Reset(); }
    /// Every tween back to its start and stopped; the fading part hidden.
    void Reset();
    /// Flies from where the ball stands to `target` (local); `onArrived` runs when the flight ends.
    void TweenPoint(const glm::vec3& target, engine::Callback<> onArrived);

    engine::Ref<engine::TweenPosition> m_PrimaryTween;
    engine::Ref<engine::TweenPosition> m_ArcingTween;
    engine::Ref<engine::TweenScale> m_ScaleTween;
    engine::Ref<engine::SceneObject> m_FadeObject;
    engine::Ref<engine::TweenAlpha> m_FadeTween;
    std::vector<engine::Ref<engine::Tween>> m_OtherTweens;

private:
    std::vector<engine::Tween*> AllTweens() const;

    engine::Callback<> m_Callback;
};

}  // namespace game
