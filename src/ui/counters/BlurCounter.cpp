/*
 * Animates a number on a label with two tasks started together: one steps the figure and its blur
 * copies, the other switches from a starting sound to a looping one. They share the counting flag,
 * which keeps the sound task alive. Natural and instant completion both end in
 * `ShowCompleteScore`, which stops the tasks and restores the resting look.
 */
#include "ui/counters/BlurCounter.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/widgets/Label.h"
#include "ui/localisation/LocalisationManager.h"

namespace game {

DESCRIBE(BlurCounter, engine::Component) {
    FIELD(m_PrimaryLabel);
    FIELD(m_BlurLabels);
    FIELD(m_AlphaNormal);
    FIELD(m_AlphaCounting);
    FIELD(m_ScoreCountStart);
    FIELD(m_ScoreCountLoop);
    METHOD(ShowValue);
}

void BlurCounter::CountUp(int32_t fromValue, int32_t toValue, float overTime, engine::Callback<> onComplete,
                          int32_t steps) {
    // Refused before any state changes, so `onComplete` is not called in this case.
    if (!m_PrimaryLabel) {
        engine::Log::Error("Unable to count value without a primary value label.");
        return;
    }
    m_OnComplete = std::move(onComplete);
    m_FromValue = fromValue;
    m_ToValue = toValue;
    m_OverTime = overTime;
    m_Steps = steps;
    // Set before the tasks start, because the sound task runs only while it is true.
    m_Counting = true;
    StartTask(Count());
    StartTask(CountSound());
}

void BlurCounter::CompleteCountInstant(bool useCallback) {
    if (!useCallback) m_OnComplete = {};
    ShowCompleteScore();
}

// The stored end value is untouched, so a later `CompleteCountInstant` shows the last count's
// target, not this figure.
void BlurCounter::ShowValue(int32_t value) {
    if (engine::Label* label = m_PrimaryLabel.Get()) label->SetAlpha(m_AlphaNormal);
    SetText(value);
    for (const auto& blur : m_BlurLabels) {
        if (blur) blur->GetSceneObject().SetActive(false);
    }
}

void BlurCounter::SetText(int32_t value) {
    engine::Label* label = m_PrimaryLabel.Get();
    if (!label) return;
    label->SetText(LocalisationManager::Number(value));
}

engine::Task BlurCounter::Count() {
    if (engine::Label* label = m_PrimaryLabel.Get()) label->SetAlpha(m_AlphaCounting);
    for (const auto& blur : m_BlurLabels) {
        if (blur) blur->GetSceneObject().SetActive(true);
    }
    int32_t value = m_FromValue;
    // A count that has nothing to do ends before its step size, which would divide by a zero step count, is read.
    const float steps = static_cast<float>(std::min(m_ToValue, kMaxSteps));
    const float ratio = value < m_ToValue ? static_cast<float>(m_ToValue) / steps : 1.0f;
    // The step is sized from the target alone and rounded up: 0 to 120 gives 120 / 50 = 2.4, so 3
    // a step and 40 steps, while 60 to 120 takes 20 steps of the same size.
    const auto increment = static_cast<int32_t>(std::ceil(std::max(ratio, 1.0f)));
    const float wait = m_OverTime / steps;
    // Each step keeps to its own moment on the count's clock: a step shorter than a frame would otherwise wait a
    // whole frame or two, and the count would run far past its time.
    float elapsed = 0, due = 0;
    while (value < m_ToValue) {
        // Added in 64 bits, so a target near the top of the 32-bit range cannot overflow before
        // the clamp.
        value = static_cast<int32_t>(std::min(int64_t{value} + increment, int64_t{m_ToValue}));
        SetText(value);
        if (engine::Label* label = m_PrimaryLabel.Get()) {
            for (const auto& blur : m_BlurLabels) {
                if (blur) blur->SetText(label->GetText());
            }
        }
        due += wait;
        // Steps already due pass without waiting. With 0.01 s a step and 0.033 s frames, the first
        // step waits one frame, the second and third follow at once, and the fourth waits again.
        while (elapsed < due) {
            co_yield engine::NextFrame;
            elapsed += engine::Time::Delta();
        }
    }
    ShowCompleteScore();
}

engine::Task BlurCounter::CountSound() {
    if (engine::AudioSource* start = m_ScoreCountStart.Get()) start->GetSceneObject().SetActive(true);
    float elapsed = 0;
    while (m_Counting) {
        elapsed += engine::Time::Delta();
        engine::AudioSource* start = m_ScoreCountStart.Get();
        const float startLength = start && start->GetClip() ? start->GetClip()->GetLength() : 0;
        // Without a starting clip the length is 0, so the loop sounds from the first pass.
        if (elapsed >= startLength) {
            if (start) start->GetSceneObject().SetActive(false);
            if (engine::AudioSource* loop = m_ScoreCountLoop.Get()) loop->GetSceneObject().SetActive(true);
        }
        co_yield engine::NextFrame;
    }
}

void BlurCounter::ShowCompleteScore() {
    // This also ends the sound task, which therefore cannot switch its sources off itself; the
    // lines below do it.
    StopAllTasks();
    if (engine::AudioSource* start = m_ScoreCountStart.Get()) start->GetSceneObject().SetActive(false);
    if (engine::AudioSource* loop = m_ScoreCountLoop.Get()) loop->GetSceneObject().SetActive(false);
    SetText(m_ToValue);
    if (engine::Label* label = m_PrimaryLabel.Get()) label->SetAlpha(m_AlphaNormal);
    for (const auto& blur : m_BlurLabels) {
        if (blur) blur->GetSceneObject().SetActive(false);
    }
    m_Counting = false;
    // The callback stays: a later instant completion with its callback calls it again.
    if (m_OnComplete) {
        // Called through a copy, because the callback may start another count and so replace
        // `m_OnComplete` while it is still running.
        const engine::Callback<> onComplete = m_OnComplete;
        onComplete();
    }
}

}  // namespace game
