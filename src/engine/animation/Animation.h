#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationState.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Transform;

/// When a queued state begins.
enum class QueueMode {
    CompleteOthers,  ///< once every other state has ended (or, for a cross-fade, is within the fade of its end)
    PlayNow,         ///< at once
};

/// Plays clips on its object and the children below it through named states: play, cross-fade, queue, stop and
/// sample. The blended pose is written in the after-frame phase of each frame, before the OnFrameEnd hooks.
class Animation : public Component {
    DESCRIBED(Animation);

public:
    static constexpr float kDefaultFade = 0.3f;  // seconds

    void OnEnabled() override;
    void OnDisabled() override;

    /// The default clip, played by Play() and at start when playing automatically.
    const std::shared_ptr<AnimationClip>& GetClip() const { return m_Clip; }
    void SetClip(std::shared_ptr<AnimationClip> clip);
    /// The wrap mode of new states whose clip has none.
    WrapMode GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(WrapMode mode);
    bool GetPlayAutomatically() const { return m_PlayAutomatically; }
    void SetPlayAutomatically(bool play) { m_PlayAutomatically = play; }

    /// Adds a state named `name` for the clip; an existing state of that name takes the new clip.
    void AddClip(std::shared_ptr<AnimationClip> clip, std::string_view name);
    void RemoveClip(std::string_view name);
    int GetClipCount() const;
    /// The state of that name, or null. Valid until the state is removed.
    AnimationState* GetState(std::string_view name);
    /// Every state, those started from the queue included.
    const std::vector<std::unique_ptr<AnimationState>>& GetStates() const { return m_States; }

    /// Plays the default clip. False when there is none.
    bool Play();
    /// Plays the state at full weight and stops every other; a state already playing keeps its time.
    bool Play(std::string_view name);
    /// Fades the state in over `fadeLength` seconds and every other out, stopping each at weight 0.
    bool CrossFade(std::string_view name, float fadeLength = kDefaultFade);
    /// Plays a copy of the state after the others: it counts as playing under the state's name.
    bool PlayQueued(std::string_view name, QueueMode mode = QueueMode::CompleteOthers);
    /// As PlayQueued, fading in over `fadeLength` seconds before the others end.
    bool CrossFadeQueued(std::string_view name, float fadeLength = kDefaultFade,
                         QueueMode mode = QueueMode::CompleteOthers);
    /// Stops and rewinds every state and drops the queue.
    void Stop();
    /// Stops and rewinds the state, its queued copies and its entries in the queue.
    void Stop(std::string_view name);
    /// Sets every state's time, or one's, to 0.
    void Rewind();
    void Rewind(std::string_view name);
    /// Writes the pose of the playing states as they stand now, without advancing them.
    void Sample();

    /// Whether the state, or a copy of it started from the queue, plays.
    bool IsPlaying(std::string_view name) const;
    /// Whether any state plays.
    bool IsPlaying() const;

    /// Finds the objects that the clips drive again, after the hierarchy below has changed.
    void Rebind() { m_Bound = false; }

    /// Advances every playing state by `deltaTime` seconds, starts what the queue allows, writes the blended
    /// pose and then makes the calls of the clip events passed. Called by the animation system each frame.
    void Advance(float deltaTime);

private:
    struct Queued {
        std::string name;
        float fade = 0;  // 0: plays without a fade
    };
    /// One property of one transform that some clip drives; the blend gathers into it.
    struct Slot {
        Ref<Transform> target;
        AnimatedProperty property = AnimatedProperty::Position;
        glm::vec4 sum{0};
        float weight = 0;
    };
    struct ClipBinding {
        const AnimationClip* clip = nullptr;
        std::vector<int> slots;  // per channel; -1 where the target is missing
    };
    struct PendingEvent {
        const AnimationEvent* event = nullptr;
        std::shared_ptr<AnimationClip> clip;  // keeps the event alive through the calls
    };

    void EnsureStates();
    AnimationState* FindState(std::string_view name) const;
    AnimationState& StartState(AnimationState& state, float fade);
    bool StartQueuedIfDue();
    void StartCopy(const AnimationState& source, float fade);
    bool OthersDone(const AnimationState* except, float fade) const;
    void StopState(AnimationState& state);
    void RemoveFinishedCopies();
    void Bind();
    const ClipBinding* BindingOf(const AnimationClip& clip);
    void WritePose();
    void GatherEvents(const AnimationState& state, float from, float to);

    std::shared_ptr<AnimationClip> m_Clip;
    std::vector<std::shared_ptr<AnimationClip>> m_Clips;
    WrapMode m_WrapMode = WrapMode::Default;
    bool m_PlayAutomatically = true;

    std::vector<std::unique_ptr<AnimationState>> m_States;
    /// Copies whose queued play ended, kept with their texts for the next queued play to reuse.
    std::vector<std::unique_ptr<AnimationState>> m_SpareCopies;
    std::vector<Queued> m_Queue;
    std::vector<Slot> m_Slots;
    std::vector<ClipBinding> m_Bindings;
    std::vector<PendingEvent> m_PendingEvents;
    bool m_Bound = false;
    bool m_StatesMade = false;
};

}  // namespace engine
