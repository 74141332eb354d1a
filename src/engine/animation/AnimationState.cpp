/*
 * Keeps the clock, speed and weight of one playing clip and turns the clock into a place in that
 * clip. SetTime stores the time unwrapped; wrapping happens on reading, in ClipTimeAt and
 * GetTimeToEnd, which both ask GetEffectiveWrapMode. A state without a clip has length 0, and the
 * length tests then keep fmod and the divisions away from zero.
 */
#include "engine/animation/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationClip.h"

namespace engine {

namespace {

float Finite(float value) {
    return std::isfinite(value) ? value : 0.0f;
}

}  // namespace

AnimationState::AnimationState(std::string name, std::shared_ptr<AnimationClip> clip)
    : m_Name(std::move(name)), m_Clip(std::move(clip)) {}

float AnimationState::GetLength() const {
    return m_Clip ? m_Clip->GetLength() : 0.0f;
}

void AnimationState::SetTime(float seconds) {
    m_Time = Finite(seconds);
}

float AnimationState::GetNormalizedTime() const {
    const float length = GetLength();
    return length > 0 ? m_Time / length : 0.0f;
}

void AnimationState::SetNormalizedTime(float fraction) {
    m_Time = Finite(fraction) * GetLength();
}

void AnimationState::SetSpeed(float speed) {
    m_Speed = Finite(speed);
}

void AnimationState::SetWeight(float weight) {
    m_Weight = std::max(Finite(weight), 0.0f);
    m_FadeRate = 0;
    m_StopWhenFaded = false;
}

WrapMode AnimationState::GetEffectiveWrapMode() const {
    if (m_WrapMode != WrapMode::Default) return m_WrapMode;
    if (m_Clip && m_Clip->GetWrapMode() != WrapMode::Default) return m_Clip->GetWrapMode();
    return WrapMode::Once;
}

float AnimationState::ClipTimeAt(float time) const {
    const float length = GetLength();
    if (length <= 0) return 0;
    switch (GetEffectiveWrapMode()) {
        case WrapMode::Loop: {
            // fmod keeps the sign of the time: at length 2, -0.5 stays -0.5 and is lifted to 1.5.
            // A time of exactly 2 gives 0.
            const float wrapped = std::fmod(time, length);
            return wrapped < 0 ? wrapped + length : wrapped;
        }
        case WrapMode::PingPong: {
            float wrapped = std::fmod(time, 2 * length);
            if (wrapped < 0) wrapped += 2 * length;
            // The second half of the double pass runs backwards: at length 2, time 3 gives 4 - 3 =
            // 1.
            return wrapped <= length ? wrapped : 2 * length - wrapped;
        }
        default:
            return std::clamp(time, 0.0f, length);
    }
}

float AnimationState::GetTimeToEnd() const {
    const float length = GetLength();
    const float speed = std::abs(m_Speed);
    if (length <= 0) return 0;
    if (speed == 0) return INFINITY;
    float left = 0;
    switch (GetEffectiveWrapMode()) {
        case WrapMode::Loop:
        case WrapMode::PingPong: {
            const float pass = std::fmod(m_Time, length);
            // At length 2 and time 5, one second is left going forwards and one going backwards.
            // On a boundary a whole pass is left either way, hence <= in the backward case.
            left = m_Speed >= 0 ? length - (pass < 0 ? pass + length : pass) : (pass <= 0 ? pass + length : pass);
            break;
        }
        default:
            left = m_Speed >= 0 ? length - m_Time : m_Time;
            break;
    }
    return std::max(left, 0.0f) / speed;
}

}  // namespace engine
