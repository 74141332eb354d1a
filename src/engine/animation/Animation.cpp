/*
 * Blends the clips playing on one object into a single pose and decides which named states run,
 * fade, wait or retire. The play, fade, queue and stop calls change only the flags, weights and
 * queue around m_States; transforms are written in WritePose, which Advance and Sample call.
 * Advance moves times and fades, starts due queue entries, writes the pose, stops ended states and
 * sends clip events last, and the later steps rely on that order. EnsureStates builds the states
 * on first use, and WritePose has Bind look up the target transforms whenever m_Bound is false.
 */
#include "engine/animation/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

DESCRIBE(Animation, Component) {
    FIELD(m_Clip);
    FIELD(m_Clips);
    FIELD(m_WrapMode);
    FIELD(m_PlayAutomatically);
    METHOD_AS(Play, bool(Animation::*)(std::string_view));
    METHOD_AS(Stop, void(Animation::*)());
    METHOD(Sample);
}

DESCRIBE_ENUM(QueueMode, CompleteOthers, PlayNow);

namespace {

constexpr const char* kQueuedSuffix = " - Queued Clone";
constexpr int kMostPassesPerStep = 4;  // events of a very short looping clip fire at most this often a frame

}  // namespace

void Animation::OnEnabled() {
    if (auto* system = World::Get().GetSystem<AnimationSystem>()) system->Add(*this);
    // Disabling leaves states enabled with their times, so a component switched back on carries
    // on; the default clip starts only if nothing plays.
    if (m_PlayAutomatically && m_Clip && !IsPlaying()) Play();
}

void Animation::OnDisabled() {
    if (auto* system = World::Get().GetSystem<AnimationSystem>()) system->Remove(*this);
}

void Animation::SetClip(std::shared_ptr<AnimationClip> clip) {
    m_Clip = std::move(clip);
    if (m_Clip && !FindState(m_Clip->GetName())) AddClip(m_Clip, m_Clip->GetName());
}

void Animation::SetWrapMode(WrapMode mode) {
    m_WrapMode = mode;
    EnsureStates();
    for (auto& state : m_States) state->SetWrapMode(mode);
}

void Animation::EnsureStates() {
    if (m_StatesMade) return;
    // Set before the AddClip calls below, since AddClip calls EnsureStates itself and would
    // otherwise recurse without end.
    m_StatesMade = true;
    if (m_Clip && !FindState(m_Clip->GetName())) AddClip(m_Clip, m_Clip->GetName());
    for (const auto& clip : m_Clips) {
        if (clip && !FindState(clip->GetName())) AddClip(clip, clip->GetName());
    }
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, std::string_view name) {
    EnsureStates();
    if (!clip) return;
    // Bindings are keyed by a clip's raw address, so a change of clips makes the next WritePose
    // build them anew.
    m_Bound = false;
    if (AnimationState* existing = FindState(name)) {
        existing->m_Clip = std::move(clip);
        return;
    }
    auto state = std::make_unique<AnimationState>(std::string(name), std::move(clip));
    state->SetWrapMode(m_WrapMode);
    m_States.push_back(std::move(state));
}

void Animation::RemoveClip(std::string_view name) {
    EnsureStates();
    // Comes first because it also drops queue entries and retires queued copies, which the erase
    // below would miss: copies carry a suffixed name.
    Stop(name);
    std::erase_if(m_States, [name](const auto& state) { return state->GetName() == name; });
    m_Bound = false;
}

int Animation::GetClipCount() const {
    return static_cast<int>(
        std::count_if(m_States.begin(), m_States.end(), [](const auto& state) { return state->m_QueuedFrom.empty(); }));
}

AnimationState* Animation::GetState(std::string_view name) {
    EnsureStates();
    return FindState(name);
}

// Passes over queued copies, so a lookup by name lands on the lasting state, not on a temporary
// one.
AnimationState* Animation::FindState(std::string_view name) const {
    for (const auto& state : m_States) {
        if (state->m_QueuedFrom.empty() && state->GetName() == name) return state.get();
    }
    return nullptr;
}

bool Animation::Play() {
    if (!m_Clip) return false;
    // Makes the default clip's state again if RemoveClip took it away, so the lookup by name
    // succeeds.
    SetClip(m_Clip);
    return Play(m_Clip->GetName());
}

bool Animation::Play(std::string_view name) {
    EnsureStates();
    AnimationState* state = FindState(name);
    if (!state) {
        Log::Warning("[Animation] {} has no state \"{}\" to play", GetName(), name);
        return false;
    }
    m_Queue.clear();
    StartState(*state, 0);
    RemoveFinishedCopies();
    return true;
}

bool Animation::CrossFade(std::string_view name, float fadeLength) {
    // Written as a negation so that NaN, like zero or less, means a plain Play.
    if (!(fadeLength > 0)) return Play(name);
    EnsureStates();
    AnimationState* state = FindState(name);
    if (!state) {
        Log::Warning("[Animation] {} has no state \"{}\" to fade to", GetName(), name);
        return false;
    }
    m_Queue.clear();
    StartState(*state, fadeLength);
    RemoveFinishedCopies();
    return true;
}

// Sends one state towards weight 1 and every other enabled one towards 0. Time is left alone:
// StopState already rewound a stopped state, and a running one keeps its place.
AnimationState& Animation::StartState(AnimationState& state, float fade) {
    for (auto& other : m_States) {
        if (other.get() == &state || !other->m_Enabled) continue;
        if (fade > 0 && other->m_Weight > 0) {
            other->m_FadeTarget = 0;
            // Based on the present weight, so a half-faded state still reaches 0 in `fade`
            // seconds: weight 0.6 over 0.3 s falls by 2 per second.
            other->m_FadeRate = other->m_Weight / fade;
            other->m_StopWhenFaded = true;
        } else {
            StopState(*other);
        }
    }
    // A stopped state still holds the weight of its last play, so it is set afresh; one still
    // fading out rises from its present weight without a jump.
    if (!state.m_Enabled) {
        state.m_Enabled = true;
        state.m_Weight = fade > 0 ? 0.0f : 1.0f;
    }
    state.m_StopWhenFaded = false;
    state.m_FadeTarget = 1;
    // Covers only the missing part: from weight 0.4 over 0.3 s the rate is 0.6 / 0.3 = 2 per
    // second.
    state.m_FadeRate = fade > 0 ? std::max(1 - state.m_Weight, 0.0f) / fade : 0.0f;
    if (fade <= 0) state.m_Weight = 1;
    return state;
}

bool Animation::PlayQueued(std::string_view name, QueueMode mode) {
    return CrossFadeQueued(name, 0, mode);
}

bool Animation::CrossFadeQueued(std::string_view name, float fadeLength, QueueMode mode) {
    EnsureStates();
    AnimationState* source = FindState(name);
    if (!source) {
        Log::Warning("[Animation] {} has no state \"{}\" to queue", GetName(), name);
        return false;
    }
    const float fade = fadeLength > 0 ? fadeLength : 0.0f;
    if (mode == QueueMode::PlayNow) {
        m_Queue.clear();
        StartCopy(*source, fade);
    } else {
        m_Queue.push_back({std::string(name), fade});
        StartQueuedIfDue();
    }
    RemoveFinishedCopies();
    return true;
}

// States already fading out don't hold up the queue. With a fade of 0.3 s, a state with 0.25 s
// left counts as done, so the two overlap; without a fade it must reach its end.
bool Animation::OthersDone(const AnimationState* except, float fade) const {
    constexpr float kSlack = 1e-5f;  // seconds: a state exactly at its end counts as done
    for (const auto& state : m_States) {
        if (state.get() == except || !state->m_Enabled || state->m_StopWhenFaded) continue;
        if (state->GetTimeToEnd() > fade + kSlack) return false;
    }
    return true;
}

// Starts entries strictly from the front. A copy just started counts as playing when the next
// entry is tested, so that entry waits its turn. An entry whose state has been removed is dropped,
// or it would block those behind it.
bool Animation::StartQueuedIfDue() {
    bool started = false;
    while (!m_Queue.empty()) {
        const Queued head = m_Queue.front();
        AnimationState* source = FindState(head.name);
        if (!source) {
            m_Queue.erase(m_Queue.begin());
            continue;
        }
        if (!OthersDone(nullptr, head.fade)) break;
        m_Queue.erase(m_Queue.begin());
        StartCopy(*source, head.fade);
        started = true;
    }
    return started;
}

// Plays a separate state, so a clip can be queued behind itself with its own time and weight.
// m_QueuedFrom ties the copy to its source and marks it for removal.
void Animation::StartCopy(const AnimationState& source, float fade) {
    std::unique_ptr<AnimationState> copy;
    std::string name;
    std::string queuedFrom;
    if (!m_SpareCopies.empty()) {
        copy = std::move(m_SpareCopies.back());
        m_SpareCopies.pop_back();
        // The strings are moved out before the object is overwritten, so their buffers can hold
        // the new texts without allocating again.
        name = std::move(copy->m_Name);
        queuedFrom = std::move(copy->m_QueuedFrom);
    }
    name.assign(source.GetName()).append(kQueuedSuffix);
    queuedFrom.assign(source.GetName());
    if (copy) {
        *copy = AnimationState(std::move(name), source.GetClip());
    } else {
        copy = std::make_unique<AnimationState>(std::move(name), source.GetClip());
    }
    copy->m_Speed = source.m_Speed;
    copy->m_WrapMode = source.m_WrapMode;
    copy->m_QueuedFrom = std::move(queuedFrom);
    AnimationState& added = *copy;
    m_States.push_back(std::move(copy));
    StartState(added, fade);
}

void Animation::StopState(AnimationState& state) {
    state.m_Enabled = false;
    state.m_Time = 0;
    state.m_FadeRate = 0;
    state.m_StopWhenFaded = false;
}

// Compacts in place and keeps the order: of three states with a finished copy at index 1, index 2
// moves to 1 and `kept` ends at 2.
void Animation::RemoveFinishedCopies() {
    size_t kept = 0;
    for (size_t i = 0; i < m_States.size(); ++i) {
        std::unique_ptr<AnimationState>& state = m_States[i];
        if (!state->m_QueuedFrom.empty() && !state->m_Enabled) {
            state->m_Clip.reset();
            m_SpareCopies.push_back(std::move(state));
        } else if (kept++ != i) {
            m_States[kept - 1] = std::move(state);
        }
    }
    m_States.resize(kept);
}

void Animation::Stop() {
    EnsureStates();
    m_Queue.clear();
    for (auto& state : m_States) StopState(*state);
    RemoveFinishedCopies();
}

void Animation::Stop(std::string_view name) {
    EnsureStates();
    std::erase_if(m_Queue, [name](const Queued& queued) { return queued.name == name; });
    for (auto& state : m_States) {
        if (state->GetName() == name || state->m_QueuedFrom == name) StopState(*state);
    }
    RemoveFinishedCopies();
}

void Animation::Rewind() {
    EnsureStates();
    for (auto& state : m_States) state->m_Time = 0;
}

void Animation::Rewind(std::string_view name) {
    EnsureStates();
    for (auto& state : m_States) {
        if (state->GetName() == name || state->m_QueuedFrom == name) state->m_Time = 0;
    }
}

void Animation::Sample() {
    EnsureStates();
    WritePose();
}

bool Animation::IsPlaying(std::string_view name) const {
    return std::any_of(m_States.begin(), m_States.end(), [name](const auto& state) {
        return state->m_Enabled && (state->GetName() == name || state->m_QueuedFrom == name);
    });
}

bool Animation::IsPlaying() const {
    return std::any_of(m_States.begin(), m_States.end(), [](const auto& state) { return state->m_Enabled; });
}

void Animation::Advance(float deltaTime) {
    EnsureStates();
    // The pose isn't written while nothing plays, so transforms keep the last pose or what other
    // code gives them.
    if (!IsPlaying() && m_Queue.empty()) return;
    m_PendingEvents.clear();
    std::vector<AnimationState*> ended;
    for (auto& state : m_States) {
        if (!state->m_Enabled) continue;
        const float before = state->m_Time;
        state->m_Time += deltaTime * state->m_Speed;
        if (state->m_FadeRate > 0) {
            const float step = state->m_FadeRate * deltaTime;
            // Snaps to the target when no more than one step remains: weight 0.95 with target 1
            // and step 0.2 becomes 1, not 1.15.
            if (std::abs(state->m_FadeTarget - state->m_Weight) <= step) {
                state->m_Weight = state->m_FadeTarget;
                state->m_FadeRate = 0;
            } else {
                state->m_Weight += state->m_Weight < state->m_FadeTarget ? step : -step;
            }
        }
        if (state->m_StopWhenFaded && state->m_Weight <= 0) {
            StopState(*state);
            continue;
        }
        GatherEvents(*state, before, state->m_Time);
        const WrapMode wrap = state->GetEffectiveWrapMode();
        const bool clamps = wrap != WrapMode::Loop && wrap != WrapMode::PingPong && wrap != WrapMode::ClampForever;
        const float length = state->GetLength();
        if (clamps &&
            ((state->m_Speed >= 0 && state->m_Time >= length) || (state->m_Speed < 0 && state->m_Time <= 0))) {
            ended.push_back(state.get());
        }
    }
    // Ended states are still enabled here, so the queue can follow them and WritePose can show
    // their last pose if nothing replaced them. Starting a copy may grow m_States, but `ended`
    // points at the states themselves, which don't move.
    StartQueuedIfDue();
    WritePose();
    for (AnimationState* state : ended) StopState(*state);
    RemoveFinishedCopies();

    // The calls come last: they may play, stop or destroy anything, this component included.
    if (m_PendingEvents.empty()) return;
    std::vector<PendingEvent> calls;
    calls.swap(m_PendingEvents);
    // Looked up again before each call, so once a call destroys the component the remaining ones
    // are dropped.
    Ref<Animation> self(this);
    for (const PendingEvent& call : calls) {
        Animation* alive = self.Get();
        if (!alive) break;
        alive->GetSceneObject().SendMessage(call.event->function, call.event->argument);
    }
}

// Collects the events passed in this step, in raw time that keeps growing over loops. The window
// excludes `from` and includes `to`, so an event on the border of two steps fires once. Nothing
// fires while time stands still or runs backwards.
void Animation::GatherEvents(const AnimationState& state, float from, float to) {
    const AnimationClip* clip = state.GetClip().get();
    if (!clip || clip->GetEvents().empty() || !(to > from)) return;
    const float length = clip->GetLength();
    const WrapMode wrap = state.GetEffectiveWrapMode();
    // Whether playback crossed raw time `raw`; a state that starts at 0 fires its events at 0.
    auto crossed = [&](float raw) { return (raw > from || (from <= 0 && raw >= from)) && raw <= to; };
    auto note = [&](const AnimationEvent& event) { m_PendingEvents.push_back({&event, state.GetClip()}); };
    if ((wrap != WrapMode::Loop && wrap != WrapMode::PingPong) || length <= 0) {
        for (const AnimationEvent& event : clip->GetEvents()) {
            if (crossed(event.time)) note(event);
        }
        return;
    }
    // With a looping clip of 1 s and a step from 0.9 to 2.1, passes 0 to 2 are tried; an event at
    // 0.5 is tested at 0.5, 1.5 and 2.5, and only 1.5 fires.
    const float period = wrap == WrapMode::Loop ? length : 2 * length;
    const float firstPass = std::floor(from / period);
    const float lastPass = std::min(std::floor(to / period), firstPass + kMostPassesPerStep);
    for (float pass = firstPass; pass <= lastPass; ++pass) {
        for (const AnimationEvent& event : clip->GetEvents()) {
            if (crossed(pass * period + event.time)) note(event);
            // The way back passes an event again: at 0.3 in a 1 s clip it falls on 0.3 and 1.7.
            // Events at either end are left out, as both directions meet there and they would fire
            // twice.
            const bool mirrored = wrap == WrapMode::PingPong && event.time > 0 && event.time < length;
            if (mirrored && crossed(pass * period + 2 * length - event.time)) note(event);
        }
    }
}

void Animation::Bind() {
    m_Slots.clear();
    m_Bindings.clear();
    m_Bound = true;
    for (const auto& state : m_States) {
        if (state->GetClip()) BindingOf(*state->GetClip());
    }
}

// Gives each channel the index of a slot, in channel order. Clips that drive the same property of
// the same transform share a slot, which is what lets WritePose blend them. The returned pointer
// holds only until another binding is added.
const Animation::ClipBinding* Animation::BindingOf(const AnimationClip& clip) {
    for (const ClipBinding& binding : m_Bindings) {
        if (binding.clip == &clip) return &binding;
    }
    ClipBinding binding;
    binding.clip = &clip;
    for (const AnimationChannel& channel : clip.GetChannels()) {
        Transform* target = AnimationClip::FindTarget(GetSceneObject(), channel.path);
        int index = -1;
        if (target) {
            const Handle handle = Ref<Transform>(target).GetHandle();
            for (size_t i = 0; i < m_Slots.size(); ++i) {
                if (m_Slots[i].target.GetHandle() == handle && m_Slots[i].property == channel.property) {
                    index = static_cast<int>(i);
                }
            }
            if (index < 0) {
                index = static_cast<int>(m_Slots.size());
                m_Slots.push_back({Ref<Transform>(target), channel.property});
            }
        }
        binding.slots.push_back(index);
    }
    m_Bindings.push_back(std::move(binding));
    return &m_Bindings.back();
}

// Takes a weighted average per slot: x = 2 at weight 0.75 and x = 6 at weight 0.25 give 3. Because
// the sum is divided by the total weight, a lone state at weight 0.5 still shows its full pose.
void Animation::WritePose() {
    if (!m_Bound) Bind();
    for (Slot& slot : m_Slots) {
        slot.sum = glm::vec4(0);
        slot.weight = 0;
    }
    for (const auto& state : m_States) {
        if (!state->m_Enabled || state->m_Weight <= 0 || !state->GetClip()) continue;
        const AnimationClip& clip = *state->GetClip();
        const std::vector<int>& slots = BindingOf(clip)->slots;
        const float time = state->GetClipTime();
        const float weight = state->m_Weight;
        for (size_t i = 0; i < slots.size(); ++i) {
            if (slots[i] < 0) continue;
            Slot& slot = m_Slots[static_cast<size_t>(slots[i])];
            glm::vec4 value = clip.GetChannels()[i].Evaluate(time);
            // q and -q are the same rotation, but adding them cancels out, so the value is flipped
            // to the side of the sum so far.
            if (slot.property == AnimatedProperty::Rotation && slot.weight > 0 && glm::dot(slot.sum, value) < 0) {
                value = -value;
            }
            slot.sum += value * weight;
            slot.weight += weight;
        }
    }
    for (Slot& slot : m_Slots) {
        // No playing state drives this slot, so its transform is left alone and the division by
        // zero is avoided.
        if (slot.weight <= 0) continue;
        if (Transform* target = slot.target.Get()) AnimationClip::Apply(*target, slot.property, slot.sum / slot.weight);
    }
}

}  // namespace engine
