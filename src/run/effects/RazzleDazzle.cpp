/*
 * Cycles through a random wait, fading in one random sparkle and fading it out again. OnFrame runs
 * a countdown, and Advance steps to the next state and refills it. The sparkle picked for the
 * fade-in is kept in m_Current, so the fade-out works on the same one. Enabling starts from a wait
 * with the sparkles transparent and their tweens off.
 */
#include "run/effects/RazzleDazzle.h"

#include "engine/math/Random.h"
#include "engine/reflect/Describe.h"
#include "engine/reflect/Enum.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TweenAlpha.h"
#include "engine/widgets/TweenRotation.h"
#include "engine/widgets/TweenScale.h"

namespace game {

DESCRIBE_ENUM(RazzleDazzle::EState, kWait, kFadeIn, kFadeOut, Count);

DESCRIBE(RazzleDazzle, engine::Component) {
    FIELD(m_sparkles);
    FIELD(minTime);
    FIELD(maxTime);
    METHOD(ResetRazzleDazzle);
    METHOD(SetActive);
    METHOD(SetActiveTrueCallback);
}

namespace {

template <class T>
void Restart(engine::SceneObject& object) {
    // The tweens stand where the last round left them, so they go back to the beginning before
    // playing; a missing tween is skipped.
    if (T* tween = object.FindComponent<T>()) {
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

}  // namespace

void RazzleDazzle::OnEnabled() {
    m_Remaining = engine::Random::Global().Range(minTime, maxTime);
    m_State = EState::kWait;
    for (const engine::Ref<engine::Sprite>& sparkle : m_sparkles) {
        if (!sparkle) continue;
        std::vector<engine::Tween*> tweens;
        sparkle->GetSceneObject().GetComponents(tweens);
        for (engine::Tween* tween : tweens) tween->SetEnabled(false);
        sparkle->SetAlpha(0);
    }
}

void RazzleDazzle::OnFrame() {
    // The sparkle keeps the fixed step's pace whatever the frame rate or time scale.
    m_Remaining -= engine::Time::FixedDelta();
    if (m_Remaining <= 0) Advance();
}

void RazzleDazzle::Advance() {
    // Relies on the enum's numeric order with Count last: from kFadeOut the modulo leads back to
    // kWait.
    m_State = static_cast<EState>((static_cast<int>(m_State) + 1) % static_cast<int>(EState::Count));
    switch (m_State) {
        case EState::kFadeIn: {
            m_Current = {};
            if (!m_sparkles.empty()) {
                // Used as an index, so the integer Range must leave out its upper bound.
                const int pick = engine::Random::Global().Range(0, static_cast<int>(m_sparkles.size()));
                m_Current = m_sparkles[static_cast<size_t>(pick)];
            }
            engine::Sprite* sparkle = m_Current.Get();
            if (!sparkle) {
                // With nothing to show, the next frame moves on to the fade-out, which also takes
                // no time, and then to a new wait.
                m_Remaining = 0;
                return;
            }
            engine::SceneObject& object = sparkle->GetSceneObject();
            Restart<engine::TweenAlpha>(object);
            Restart<engine::TweenRotation>(object);
            Restart<engine::TweenScale>(object);
            const auto* alpha = object.FindComponent<engine::TweenAlpha>();
            const auto* rotation = object.FindComponent<engine::TweenRotation>();
            // Leaves room for the fade-out to end together with the rotation: a rotation of 2 s
            // and an alpha of 0.5 s give 1.5 s here. Without a rotation the result is zero or
            // less, and the fade-out starts on the next frame.
            m_Remaining = (rotation ? rotation->GetDuration() : 0) - (alpha ? alpha->GetDuration() : 0);
            return;
        }
        case EState::kFadeOut: {
            engine::Sprite* sparkle = m_Current.Get();
            auto* alpha = sparkle ? sparkle->GetSceneObject().FindComponent<engine::TweenAlpha>() : nullptr;
            if (alpha) alpha->PlayReverse();
            m_Remaining = alpha ? alpha->GetDuration() : 0;
            return;
        }
        default:
            m_State = EState::kWait;
            m_Remaining = engine::Random::Global().Range(minTime, maxTime);
            return;
    }
}

void RazzleDazzle::ResetRazzleDazzle() {
    for (const engine::Ref<engine::Sprite>& sparkle : m_sparkles) {
        // Changes the alpha alone; the state and countdown run on.
        if (sparkle) sparkle->SetAlpha(0);
    }
}

void RazzleDazzle::SetActive(bool active) {
    if (active) {
        if (auto* scale = GetSceneObject().FindComponent<engine::TweenScale>()) {
            scale->ResetToBeginning();
            scale->SetEnabled(true);
        }
    }
    // The button above is enabled in the opposite sense to the effect, and switching off changes
    // nothing else.
    if (engine::Button* button = GetSceneObject().FindComponentInParent<engine::Button>(true)) {
        button->SetEnabled(!active);
    }
}

}  // namespace game
