/*
 * Plays the flight of a points ball by driving a set of tweens together, and reports the arrival
 * through one callback. Reset puts the ball at rest; TweenPoint aims the primary tween, restarts
 * the whole set and ties the arrival to the end of that primary tween. Both work on the list from
 * AllTweens, so a tween added there is rewound and played alike.
 */
#include "meta/missions/MissionPointBall.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/TweenAlpha.h"
#include "engine/widgets/TweenPosition.h"
#include "engine/widgets/TweenScale.h"

namespace game {

DESCRIBE(MissionPointBall, engine::Component) {
    FIELD(m_PrimaryTween);
    FIELD(m_ArcingTween);
    FIELD(m_ScaleTween);
    FIELD(m_FadeObject);
    FIELD(m_FadeTween);
    FIELD(m_OtherTweens);
}

std::vector<engine::Tween*> MissionPointBall::AllTweens() const {
    std::vector<engine::Tween*> tweens{m_PrimaryTween.Get(), m_ArcingTween.Get(), m_ScaleTween.Get(),
                                       m_FadeTween.Get()};
    for (const engine::Ref<engine::Tween>& other : m_OtherTweens) tweens.push_back(other.Get());
    // Unset references are dropped here, so callers use the pointers unchecked.
    std::erase(tweens, nullptr);
    return tweens;
}

void MissionPointBall::Reset() {
    if (engine::TweenPosition* primary = m_PrimaryTween.Get()) primary->onFinished.clear();
    for (engine::Tween* tween : AllTweens()) {
        tween->ResetToBeginning();
        tween->SetEnabled(false);
    }
    if (engine::TweenAlpha* fade = m_FadeTween.Get()) fade->GetSceneObject().SetActive(false);
}

void MissionPointBall::TweenPoint(const glm::vec3& target, engine::Callback<> onArrived) {
    if (engine::TweenPosition* primary = m_PrimaryTween.Get()) {
        // The start must be read before the loop below rewinds the tweens.
        primary->from = primary->GetTransform().GetLocalPosition();
        primary->to = target;
    }
    for (engine::Tween* tween : AllTweens()) {
        tween->ResetToBeginning();
        tween->PlayForward();
    }
    if (m_FadeObject) m_FadeObject->SetActive(true);
    m_Callback = std::move(onArrived);
    if (engine::TweenPosition* primary = m_PrimaryTween.Get()) {
        // Holding a Ref instead of `this` lets the handler notice that the ball has gone.
        const engine::Ref<MissionPointBall> self(this);
        // The handler may destroy this ball: it runs a copy.
        primary->SetOnFinished([self] {
            MissionPointBall* ball = self.Get();
            if (!ball || !ball->m_Callback) return;
            engine::Callback<> arrived = ball->m_Callback;
            arrived();
        });
    } else if (m_Callback) {
        // Without a primary tween nothing would signal the end, so the arrival runs at once.
        engine::Callback<> arrived = m_Callback;
        arrived();
    }
}

}  // namespace game
