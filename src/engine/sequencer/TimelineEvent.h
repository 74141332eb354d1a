#pragma once
#include "engine/reflect/Describe.h"

namespace engine {

class Cutscene;

/// Something that happens at a time of a cutscene, for a while or at once. Derive and override the hooks: the
/// cutscene calls them as its time passes, is set, or stops. Elapsed times are seconds since the event fired.
class TimelineEvent {
    DESCRIBED_ROOT(TimelineEvent);

public:
    /// The cutscene's time reached the event.
    virtual void OnFire(Cutscene& cutscene) {}
    /// Each time the cutscene's time moves while the event runs, and once as it fires.
    virtual void OnUpdate(Cutscene& cutscene, float elapsed) {}
    /// The cutscene's time passed the event's end.
    virtual void OnEnd(Cutscene& cutscene) {}
    /// The cutscene stopped after the event fired.
    virtual void OnStop(Cutscene& cutscene) {}
    /// The cutscene's time was set back before the event fired.
    virtual void OnUndo(Cutscene& cutscene) {}
    /// The cutscene paused or resumed while the event ran.
    virtual void OnPause(Cutscene& cutscene) {}
    virtual void OnResume(Cutscene& cutscene) {}

    /// Seconds into the cutscene.
    float GetFireTime() const { return m_FireTime; }
    void SetFireTime(float seconds) { m_FireTime = seconds; }
    /// Seconds that the event runs; 0 ends it as it fires.
    float GetDuration() const { return m_Duration; }
    void SetDuration(float seconds) { m_Duration = seconds; }
    float GetEndTime() const { return m_FireTime + m_Duration; }

    /// Where the event stands in its cutscene.
    enum class Phase : uint8_t { Waiting, Running, Done };
    Phase GetPhase() const { return m_Phase; }

protected:
    float m_FireTime = 0;
    float m_Duration = 0;

private:
    friend class Cutscene;
    Phase m_Phase = Phase::Waiting;
};

}  // namespace engine
