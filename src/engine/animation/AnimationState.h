#pragma once
#include <memory>
#include <string>

#include "engine/math/AnimationCurve.h"

namespace engine {

class AnimationClip;

/// One named way to play a clip on an `Animation`: where it stands, how fast it runs, how it wraps and how much
/// it counts in the blend. Owned by its Animation; valid while the state exists.
class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<AnimationClip> clip);

    const std::string& GetName() const { return m_Name; }
    const std::shared_ptr<AnimationClip>& GetClip() const { return m_Clip; }
    /// The clip's length in seconds.
    float GetLength() const;

    /// Seconds since the state began; beyond the length for a state that wraps.
    float GetTime() const { return m_Time; }
    void SetTime(float seconds);
    /// The time as a fraction of the length: 1 is one full pass.
    float GetNormalizedTime() const;
    void SetNormalizedTime(float fraction);

    float GetSpeed() const { return m_Speed; }
    void SetSpeed(float speed);
    /// Default takes the clip's mode, and Once when the clip has none.
    WrapMode GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(WrapMode mode) { m_WrapMode = mode; }
    /// The mode that applies: the state's own, else the clip's, else Once.
    WrapMode GetEffectiveWrapMode() const;

    float GetWeight() const { return m_Weight; }
    /// Sets the weight at once, ending any fade of it.
    void SetWeight(float weight);
    /// An enabled state plays: its time runs and it counts in the blend.
    bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }

    /// Where in the clip the state stands now, its wrap mode applied.
    float GetClipTime() const { return ClipTimeAt(m_Time); }
    float ClipTimeAt(float time) const;
    /// Seconds of play until the clip reaches its end, or the end of the current pass when it wraps.
    float GetTimeToEnd() const;

private:
    friend class Animation;

    std::string m_Name;
    std::shared_ptr<AnimationClip> m_Clip;
    float m_Time = 0;
    float m_Speed = 1;
    WrapMode m_WrapMode = WrapMode::Default;
    float m_Weight = 0;
    bool m_Enabled = false;

    // Run state of the owning Animation.
    float m_FadeTarget = 0;
    float m_FadeRate = 0;          // weight per second; 0 is no fade
    bool m_StopWhenFaded = false;  // a cross-fade away from this state ends it at weight 0
    std::string m_QueuedFrom;      // for a state started from the queue: the state it copies
};

}  // namespace engine
