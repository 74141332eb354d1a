#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/BoundAction.h"

namespace engine {

/// The shape of a tween's progress over its duration.
enum class TweenMethod : uint8_t { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };
/// What a tween does at its end: stop, start over, or turn back.
enum class TweenStyle : uint8_t { Once, Loop, PingPong };
enum class TweenDirection : int8_t { Reverse = -1, Toggle = 0, Forward = 1 };

/// Animates something from a start value to an end value over a duration, after a delay, on scaled or unscaled
/// time. Subclasses say what: position, scale, rotation, alpha, colour (and the game adds its own).
///
/// Playing sets the direction, enables the tween and keeps its progress; resetting to the beginning is relative to
/// the direction; a finished tween disables itself and runs its finished list, in either direction, and the list
/// stays; disabling runs nothing. Playing a tween on an inactive object is allowed.
class Tween : public Component {
    DESCRIBED(Tween);

public:
    /// The tween whose finished list is running, or none.
    static Tween* Current() { return s_Current.Get(); }

    /// Plays forward or backward from where it stands.
    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    /// Plays the other way.
    void Toggle();
    /// Back to the start of the current direction (the end when reversed), without running anything.
    void ResetToBeginning();
    /// The same, and the animated value shows it at once.
    void ResetToBeginningAndSample();
    /// Shows the value at a point of the progress.
    void Sample(float factor, bool isFinished);

    float GetFactor() const { return m_Factor; }
    void SetFactor(float factor);
    TweenDirection GetDirection() const {
        return m_AmountPerDelta < 0 ? TweenDirection::Reverse : TweenDirection::Forward;
    }
    float GetDuration() const { return m_Duration; }
    void SetDuration(float seconds);
    float GetDelay() const { return m_Delay; }
    void SetDelay(float seconds) { m_Delay = std::max(seconds, 0.0f); }
    TweenMethod GetMethod() const { return m_Method; }
    void SetMethod(TweenMethod method) { m_Method = method; }
    TweenStyle GetStyle() const { return m_Style; }
    void SetStyle(TweenStyle style) { m_Style = style; }
    int GetGroup() const { return m_TweenGroup; }
    void SetGroup(int group) { m_TweenGroup = group; }
    bool GetIgnoreTimeScale() const { return m_IgnoreTimeScale; }
    void SetIgnoreTimeScale(bool ignore) { m_IgnoreTimeScale = ignore; }
    /// A shape of progress over 0..1, applied after the method; a curve without keys leaves it straight.
    void SetCurve(AnimationCurve curve) { m_Curve = std::move(curve); }
    /// Runs each time the tween finishes, in either direction; it stays for the next time.
    std::vector<BoundAction> onFinished;
    /// Replaces the finished list with one function.
    void SetOnFinished(Callback<> function) { BoundAction::Set(onFinished, BoundAction(std::move(function))); }
    void AddOnFinished(Callback<> function, bool oneShot = false) {
        BoundAction::Add(onFinished, BoundAction(std::move(function), oneShot));
    }

    /// Makes the start or the end the value shown now.
    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}

    void OnFrame() override;
    void OnStarted() override;
    void OnDisabled() override;

protected:
    /// Shows the value at `factor` (0 start, 1 end; curves may overshoot).
    virtual void OnUpdate(float factor, bool isFinished) = 0;
    /// Prepares a tween of type T on `object` for Begin: enabled, forward, at its start.
    template <class T>
    static T& Prepare(SceneObject& object, float duration);
    /// Ends a Begin: runs `tween` from `from` to `to`, or lands on `to` at once when it has no duration.
    template <class T, class V>
    static T& Aim(T& tween, const V& from, const V& to);
    void Advance(float deltaTime);

    TweenMethod m_Method = TweenMethod::Linear;
    TweenStyle m_Style = TweenStyle::Once;
    AnimationCurve m_Curve;
    float m_Delay = 0;
    float m_Duration = 1;
    bool m_SteeperCurves = false;
    int m_TweenGroup = 0;
    bool m_IgnoreTimeScale = true;

private:
    float Shape(float factor) const;

    float m_Factor = 0;
    float m_AmountPerDelta = 1;
    float m_Waited = 0;
    bool m_Started = false;

    static inline Ref<Tween> s_Current;
};

template <class T>
T& Tween::Prepare(SceneObject& object, float duration) {
    T* tween = object.FindComponent<T>();
    if (!tween) tween = object.AddComponent<T>().Get();
    tween->m_Started = false;
    tween->m_Duration = std::max(duration, 0.0f);
    tween->m_Factor = 0;
    tween->m_AmountPerDelta = std::abs(tween->m_AmountPerDelta);
    tween->m_Style = TweenStyle::Once;
    tween->SetEnabled(true);
    return *tween;
}

template <class T, class V>
T& Tween::Aim(T& tween, const V& from, const V& to) {
    tween.from = from;
    tween.to = to;
    if (tween.m_Duration <= 0) {
        tween.Sample(1, true);
        tween.SetEnabled(false);
    }
    return tween;
}

}  // namespace engine
