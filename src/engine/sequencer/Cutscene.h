#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/sequencer/CutsceneTransformTrack.h"
#include "engine/sequencer/TimelineEvent.h"

namespace engine {

/// A timed sequence: transform tracks and timeline events over a duration, run by the scaled frame time after
/// the frame hooks. Playing runs it on from where it stands, pausing holds it, stopping rewinds it, and its time
/// can be set at any moment; events hear of all of it.
class Cutscene : public Component {
    DESCRIBED(Cutscene);

public:
    void OnEnabled() override;
    void OnDisabled() override;

    /// Runs on from the current time; from the start once it has played out. Resumes after a pause.
    void Play();
    /// Holds the time where it is.
    void Pause();
    /// Stops and rewinds to 0: every event that fired hears OnStop and waits again.
    void Stop();
    /// Moves to `seconds` (clamped to the duration), firing, ending and undoing events on the way and posing the
    /// tracks there.
    void SetTime(float seconds);
    float GetTime() const { return m_Time; }
    /// The authored duration, or when it is 0 the end of the last track or event.
    float GetDuration();
    void SetDuration(float seconds) { m_Duration = seconds; }

    /// Whether the time runs: not while paused, stopped or played out.
    bool IsPlaying() const { return m_Playing && !m_Paused; }
    bool IsPaused() const { return m_Playing && m_Paused; }

    const std::vector<CutsceneTransformTrack>& GetTracks() const { return m_Tracks; }
    void AddTrack(CutsceneTransformTrack track) { m_Tracks.push_back(std::move(track)); }
    const std::vector<std::shared_ptr<TimelineEvent>>& GetEvents() const { return m_Events; }
    /// Adds an event; events run in order of their fire times.
    void AddEvent(std::shared_ptr<TimelineEvent> event);

    /// Raised when the time reaches the end while playing.
    Event<> OnFinished;

    /// Moves the time on by `deltaTime` seconds while playing. Called by the sequencer system each frame.
    void Advance(float deltaTime);

private:
    void MoveTo(float time);
    void SortEvents();
    /// Runs one hook of an event; false when the cutscene was stopped, played, set or destroyed meanwhile.
    template <class Hook>
    bool Run(TimelineEvent& event, const char* name, Hook&& hook);

    float m_Duration = 0;
    std::vector<CutsceneTransformTrack> m_Tracks;
    std::vector<std::shared_ptr<TimelineEvent>> m_Events;

    float m_Time = 0;
    bool m_Playing = false;
    bool m_Paused = false;
    bool m_Sorted = false;
    uint32_t m_Moves = 0;  // counts every play, stop and time change, so a hook that makes one ends the pass
};

}  // namespace engine
