/*
 * Moves a progress factor between 0 and 1 over time and hands its shaped form to the subclass
 * through OnUpdate. Each frame Advance spends the delay, steps the factor by a signed rate,
 * applies the loop or ping-pong rule and samples the result. The sign of m_AmountPerDelta is the
 * direction, so a new rate has to keep it. Clearing m_Started makes the next Advance begin the
 * delay afresh.
 */
#include "engine/widgets/Tween.h"

#include <cmath>

#include "engine/reflect/MathFieldTraits.h"
#include "engine/time/Time.h"

namespace engine {

DESCRIBE_ENUM(TweenMethod, Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut);
DESCRIBE_ENUM(TweenStyle, Once, Loop, PingPong);

DESCRIBE(Tween, Component) {
    FIELD(m_Method);
    FIELD(m_Style);
    FIELD(m_Curve);
    FIELD(m_Delay);
    FIELD(m_Duration);
    FIELD(m_SteeperCurves);
    FIELD(m_TweenGroup);
    FIELD(m_IgnoreTimeScale);
    FIELD(onFinished);
    METHOD(PlayForward);
    METHOD(PlayReverse);
    METHOD(Toggle);
    METHOD(ResetToBeginning);
    METHOD_AS(Play, void(Tween::*)(bool));
}

namespace {
// The bounce's arcs: each a parabola this steep; the first a touch steeper, so it peaks just over 1 as it always has.
constexpr float kBounceSteepness = 7.5625f;
constexpr float kFirstBounceSteepness = 7.5685f;
// A tween of no duration goes the whole way in one step, and a little past it so that it ends.
constexpr float kInstantAmountPerSecond = 1000.0f;
constexpr float kInstantStep = 1.001f;

// Four arcs that meet near 1, with low points of 0.75, 0.9375 and 0.984375 between them; an input
// of 1 lands on 1.
float Bounce(float value) {
    if (value < 0.363636f) return kFirstBounceSteepness * value * value;
    if (value < 0.727272f) {
        value -= 0.545454f;
        return kBounceSteepness * value * value + 0.75f;
    }
    if (value < 0.90909f) {
        value -= 0.818181f;
        return kBounceSteepness * value * value + 0.9375f;
    }
    value -= 0.9545454f;
    return kBounceSteepness * value * value + 0.984375f;
}

float Curve(const AnimationCurve& curve, float t) {
    return curve.Length() == 0 ? t : curve.Evaluate(t);
}
}  // namespace

float Tween::Shape(float factor) const {
    float value = std::clamp(factor, 0.0f, 1.0f);
    const float pi = glm::pi<float>();
    switch (m_Method) {
        case TweenMethod::Linear:
            break;
        case TweenMethod::EaseIn:
            value = 1 - std::sin(0.5f * pi * (1 - value));
            if (m_SteeperCurves) value *= value;
            break;
        case TweenMethod::EaseOut:
            value = std::sin(0.5f * pi * value);
            if (m_SteeperCurves) value = 1 - (1 - value) * (1 - value);
            break;
        case TweenMethod::EaseInOut: {
            const float twoPi = 2 * pi;
            // Flat at both ends: 0.25 becomes about 0.091, and the steeper form below pushes that
            // on to about 0.017.
            value = value - std::sin(value * twoPi) / twoPi;
            if (m_SteeperCurves) {
                value = value * 2 - 1;
                const float sign = value < 0 ? -1.0f : 1.0f;
                value = 1 - std::abs(value);
                value = 1 - value * value;
                value = sign * value * 0.5f + 0.5f;
            }
            break;
        }
        case TweenMethod::BounceIn:
            value = 1 - Bounce(1 - value);
            break;
        case TweenMethod::BounceOut:
            value = Bounce(value);
            break;
    }
    // The curve comes last and is not clamped, so the result may leave 0..1.
    return Curve(m_Curve, value);
}

// Keeps the factor. With a duration of 0, no delay and the Once style, the tween finishes and runs
// its list before this returns.
void Tween::Play(bool forward) {
    m_AmountPerDelta = std::abs(m_AmountPerDelta) * (forward ? 1.0f : -1.0f);
    if (!IsEnabled()) {
        SetEnabled(true);
        m_Started = false;
    }
    // The first step takes no time: it starts the delay and shows the value where the tween stands.
    Advance(0);
}

void Tween::Toggle() {
    // At factor 0 there is nothing to play back, so the tween goes forward whatever its direction
    // was.
    m_AmountPerDelta = m_Factor > 0 ? -m_AmountPerDelta : std::abs(m_AmountPerDelta);
    SetEnabled(true);
}

void Tween::ResetToBeginning() {
    m_Started = false;
    m_Factor = m_AmountPerDelta < 0 ? 1.0f : 0.0f;
}

void Tween::ResetToBeginningAndSample() {
    ResetToBeginning();
    Sample(m_Factor, false);
}

void Tween::Sample(float factor, bool isFinished) {
    OnUpdate(Shape(factor), isFinished);
}

void Tween::SetFactor(float factor) {
    m_Factor = std::isfinite(factor) ? std::clamp(factor, 0.0f, 1.0f) : 0.0f;
}

void Tween::SetDuration(float seconds) {
    m_Duration = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    const float amount = m_Duration > 0 ? 1.0f / m_Duration : kInstantAmountPerSecond;
    // Carries the direction over: 0.5 seconds gives 2 per second, or -2 in reverse.
    m_AmountPerDelta = m_AmountPerDelta < 0 ? -amount : amount;
}

void Tween::OnStarted() {
    SetDuration(m_Duration);
}

void Tween::OnFrame() {
    Advance(m_IgnoreTimeScale ? Time::UnscaledDelta() : Time::Delta());
}

void Tween::OnDisabled() {
    m_Started = false;
}

void Tween::Advance(float deltaTime) {
    // Derived again on each step, since m_Duration can be set without SetDuration, as Prepare
    // does.
    if (m_Duration > 0) {
        m_AmountPerDelta = (m_AmountPerDelta < 0 ? -1.0f : 1.0f) / m_Duration;
    }
    if (!m_Started) {
        m_Started = true;
        m_Waited = 0;
        deltaTime = 0;
    }
    if (m_Waited < m_Delay) {
        m_Waited += deltaTime;
        if (m_Waited < m_Delay) return;
        // Time beyond the delay still counts: with a delay of 0.5, 0.48 waited and a step of 0.05,
        // 0.03 goes to the motion.
        deltaTime = m_Waited - m_Delay;
    }
    m_Factor += m_Duration == 0 ? (m_AmountPerDelta < 0 ? -1.0f : 1.0f) * kInstantStep : m_AmountPerDelta * deltaTime;
    if (m_Style == TweenStyle::Loop) {
        // Keeps the overshoot, so the pace holds across the seam: 1.25 becomes 0.25, and in
        // reverse -0.25 becomes 0.75.
        if (m_Factor > 1) m_Factor -= std::floor(m_Factor);
        if (m_Factor < 0) m_Factor -= std::floor(m_Factor);
    } else if (m_Style == TweenStyle::PingPong) {
        if (m_Factor > 1) {
            // Reflects the overshoot: 1.2 becomes 0.8, now heading back.
            m_Factor = 1 - (m_Factor - std::floor(m_Factor));
            m_AmountPerDelta = -m_AmountPerDelta;
        } else if (m_Factor < 0) {
            m_Factor = -m_Factor;
            m_Factor -= std::floor(m_Factor);
            m_AmountPerDelta = -m_AmountPerDelta;
        }
    }
    // The factor must pass the end, not just reach it: at exactly 1 the tween samples once more as
    // unfinished and ends on a later step.
    const bool finished = m_Style == TweenStyle::Once && (m_Duration == 0 || m_Factor > 1 || m_Factor < 0);
    if (!finished) {
        Sample(m_Factor, false);
        return;
    }
    m_Factor = std::clamp(m_Factor, 0.0f, 1.0f);
    Sample(m_Factor, true);
    // Disabled before the list runs, so that an action which plays this tween again is not undone
    // afterwards.
    SetEnabled(false);
    // An action may finish another tween, so the outer one is put back afterwards.
    const Ref<Tween> previous = s_Current;
    s_Current = Ref<Tween>(this);
    BoundAction::Run(onFinished, Ref<Component>(this));
    s_Current = previous;
}

}  // namespace engine
