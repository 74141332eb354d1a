/*
 * Drives timeline events and transform tracks from one time value. Starting, setting and advancing
 * the time all end in MoveTo, which undoes, fires, updates and ends events by their phase and then
 * poses the tracks. Hooks may call back into the cutscene or change its events, so each pass walks
 * a copy of the list and gives up once m_Moves shows that a hook played, paused, stopped or moved
 * the cutscene.
 */
#include "engine/sequencer/Cutscene.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/sequencer/SequencerSystem.h"

namespace engine {

DESCRIBE(Cutscene, Component) {
    FIELD(m_Duration);
    FIELD(m_Tracks);
    FIELD(m_Events);
    METHOD(Play);
    METHOD(Pause);
    METHOD(Stop);
    METHOD(SetTime);
}

void Cutscene::OnEnabled() {
    if (auto* system = World::Get().GetSystem<SequencerSystem>()) system->Add(*this);
}

void Cutscene::OnDisabled() {
    if (auto* system = World::Get().GetSystem<SequencerSystem>()) system->Remove(*this);
}

void Cutscene::AddEvent(std::shared_ptr<TimelineEvent> event) {
    if (!event) return;
    m_Events.push_back(std::move(event));
    m_Sorted = false;
}

void Cutscene::SortEvents() {
    if (m_Sorted) return;
    // Nulls go first, since the comparison dereferences both sides. The stable sort keeps events
    // with equal fire times in list order.
    std::erase(m_Events, nullptr);
    std::stable_sort(m_Events.begin(), m_Events.end(),
                     [](const auto& a, const auto& b) { return a->GetFireTime() < b->GetFireTime(); });
    m_Sorted = true;
}

// With m_Duration 0, a track ending at 4 and an event at 3 lasting 2 give 5. Null events are
// checked for because this can run before SortEvents.
float Cutscene::GetDuration() {
    if (m_Duration > 0) return m_Duration;
    float end = 0;
    for (CutsceneTransformTrack& track : m_Tracks) end = std::max(end, track.GetEndTime());
    for (const auto& event : m_Events) {
        if (event) end = std::max(end, event->GetEndTime());
    }
    return end;
}

// A hook that throws a std::exception is counted and logged, and the pass goes on. The Ref is
// asked before m_Moves is read, because the hook may have destroyed this object.
template <class Hook>
bool Cutscene::Run(TimelineEvent& event, const char* name, Hook&& hook) {
    const uint32_t moves = m_Moves;
    const Ref<Cutscene> self(this);
    try {
        hook(event);
    } catch (const std::exception& error) {
        World::Get().CountException();
        Log::Exception(error, fmt::format("{}.{} in the cutscene {}", event.GetType().Name(), name, GetName()));
    }
    return self.Get() && m_Moves == moves;
}

void Cutscene::Play() {
    SortEvents();
    // Resuming does not go through MoveTo, so running events hear OnResume but get no OnUpdate
    // until the time next moves.
    if (m_Playing && m_Paused) {
        m_Paused = false;
        ++m_Moves;
        for (const auto& event : std::vector(m_Events)) {
            if (event->m_Phase != TimelineEvent::Phase::Running) continue;
            if (!Run(*event, "OnResume", [this](TimelineEvent& e) { e.OnResume(*this); })) return;
        }
        return;
    }
    if (m_Playing) return;
    // After playing out, the time still stands at the duration and the events are Done; Stop
    // rewinds both so they can fire again.
    if (m_Time >= GetDuration() && m_Time > 0) Stop();
    m_Playing = true;
    m_Paused = false;
    // Moving to the current time fires events that are already due, such as one at 0, without
    // waiting for the next Advance.
    MoveTo(m_Time);
}

void Cutscene::Pause() {
    if (!m_Playing || m_Paused) return;
    m_Paused = true;
    // A pause made inside a MoveTo hook ends that pass. Due events it had not reached stay Waiting
    // and fire at the next move.
    ++m_Moves;
    for (const auto& event : std::vector(m_Events)) {
        if (event->m_Phase != TimelineEvent::Phase::Running) continue;
        if (!Run(*event, "OnPause", [this](TimelineEvent& e) { e.OnPause(*this); })) return;
    }
}

void Cutscene::Stop() {
    SortEvents();
    m_Playing = false;
    m_Paused = false;
    m_Time = 0;
    const uint32_t moves = ++m_Moves;
    for (const auto& event : std::vector(m_Events)) {
        if (event->m_Phase == TimelineEvent::Phase::Waiting) continue;
        // Set before the hook, so a nested Stop from the handler skips this event.
        event->m_Phase = TimelineEvent::Phase::Waiting;
        const Ref<Cutscene> self(this);
        try {
            event->OnStop(*this);
        } catch (const std::exception& error) {
            World::Get().CountException();
            Log::Exception(error, fmt::format("{}.OnStop in the cutscene {}", event->GetType().Name(), GetName()));
        }
        // Every fired event hears of the stop, unless a handler destroyed the cutscene or started it again.
        if (!self.Get() || m_Moves != moves) return;
    }
}

void Cutscene::SetTime(float seconds) {
    SortEvents();
    const float duration = GetDuration();
    // NaN and infinity go to 0, as clamping cannot make a usable time of NaN.
    MoveTo(std::isfinite(seconds) ? std::clamp(seconds, 0.0f, duration) : 0.0f);
}

void Cutscene::Advance(float deltaTime) {
    if (!IsPlaying()) return;
    const float duration = GetDuration();
    const float next = m_Time + deltaTime;
    if (next < duration) {
        MoveTo(next);
        return;
    }
    // MoveTo adds exactly one itself. From 7 the count must be 8 afterwards; a hook that pauses
    // makes it 9, and the cutscene is then not treated as finished.
    const uint32_t moves = m_Moves + 1;
    const Ref<Cutscene> self(this);
    MoveTo(duration);
    if (!self.Get() || m_Moves != moves) return;
    // Cleared before the event is raised, so a handler can call Play to start over.
    m_Playing = false;
    OnFinished.Raise();
}

void Cutscene::MoveTo(float time) {
    SortEvents();
    const float from = m_Time;
    m_Time = time;
    ++m_Moves;
    using Phase = TimelineEvent::Phase;
    const std::vector<std::shared_ptr<TimelineEvent>> events = m_Events;  // hooks may add or remove events

    if (time < from) {
        // Latest first, so changes are unwound in the opposite order to firing. An event exactly
        // at the new time stays fired: one at 2.0 survives a move to 2.0 but not to 1.9.
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            TimelineEvent& event = **it;
            if (event.m_Phase == Phase::Waiting || event.GetFireTime() <= time) continue;
            event.m_Phase = Phase::Waiting;
            if (!Run(event, "OnUndo", [this](TimelineEvent& e) { e.OnUndo(*this); })) return;
        }
        for (const auto& event : events) {
            // An event at 1 lasting 3 that has ended runs again when the time is set to 2. It gets
            // OnUpdate with 1 elapsed and later another OnEnd, but no second OnFire.
            if (event->m_Phase == Phase::Done && time < event->GetEndTime()) event->m_Phase = Phase::Running;
        }
    }

    for (const auto& shared : events) {
        TimelineEvent& event = *shared;
        if (event.m_Phase == Phase::Waiting && event.GetFireTime() <= time) {
            event.m_Phase = Phase::Running;
            if (!Run(event, "OnFire", [this](TimelineEvent& e) { e.OnFire(*this); })) return;
        }
        if (event.m_Phase != Phase::Running) continue;
        // A jump from 0 to 10 over an event at 2 lasting 1 still runs its whole life in this pass:
        // OnFire, OnUpdate with 1 rather than 8, then OnEnd.
        const float elapsed = std::min(time - event.GetFireTime(), event.GetDuration());
        if (!Run(event, "OnUpdate", [&](TimelineEvent& e) { e.OnUpdate(*this, elapsed); })) return;
        if (time >= event.GetEndTime()) {
            event.m_Phase = Phase::Done;
            if (!Run(event, "OnEnd", [this](TimelineEvent& e) { e.OnEnd(*this); })) return;
        }
    }

    // Reached only when no hook cut the pass short; otherwise the older time would be posed over
    // the newer one.
    for (CutsceneTransformTrack& track : m_Tracks) track.Pose(time);
}

}  // namespace engine
