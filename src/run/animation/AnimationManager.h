#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/random/ShuffleBag.h"
#include "engine/math/AnimationCurve.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animation;
class AnimationClip;
class AnimationState;
}  // namespace engine

namespace game {

/// Plays a model's clips in groups: the current group's lead-out, then the new group's lead-in, then one of its
/// main clips chosen by weight. Items are named "<base>", "<base>_In", "<base>_Out" and "<base>_Variant<n>", and
/// each plays the animation state of its own name.
class AnimationManager final : public engine::Component {
    DESCRIBED(AnimationManager);

public:
    /// One authored clip.
    struct AnimationItem {
        DESCRIBED_RECORD(AnimationItem);

    public:
        std::string m_Name;
        std::shared_ptr<engine::AnimationClip> m_Clip;
        float m_BlendTime = 0.1f;  // seconds
        engine::WrapMode m_Loop = engine::WrapMode::Default;
        float m_Speed = 1;
        float m_variantWeighting = 1;
        /// The base name of a group that must play the same variation as this one.
        std::string linkedAnimName;
    };

    using Item = std::shared_ptr<AnimationItem>;

    /// The clips of one base name.
    struct AnimationGrouping {
        /// Sets the speed of every item; it applies when an item is next started.
        void SetAnimGroupSpeed(float speed);
        /// The lead-in for a suffix beginning with "in", the lead-out for "out", else the main item.
        Item GetAnimFromSuffix(std::string_view suffix) const;
        /// Takes `item` out of the group; whether the group is empty afterwards.
        bool removeAnim(const Item& item);

        Item animIn;
        Item anim;
        Item animOut;
        Item activeAnim;
        AnimationGrouping* linkedAnim = nullptr;
        int32_t nextAnimVariation = -1;
        std::vector<Item> variations;
        std::vector<float> variationWeighting;
        std::unique_ptr<ShuffleBag<int32_t>> weightShuffle;
    };

    enum class ePLayType { Play, CrossFade, Queue, CrossFadeQueue };

    /// Slots of the weighted bag.
    static constexpr int32_t kShuffleSlots = 10;

    void OnCreated() override;
    void OnStarted() override;
    /// Drives `animation` instead of the one beside it: the model's, when the manager is not on the model.
    void SetAnimation(engine::Ref<engine::Animation> animation) { m_Animation = animation; }

    /// Plays the group of `animName` with its transitions; `playInstant` cuts instead of fading.
    void PlayAnimation(std::string_view animName, bool playInstant);
    void PlayAnimationInstant(std::string_view animName) { PlayAnimation(animName, true); }
    /// Plays the main item of the group of `name` in the given way.
    bool PlayAnimation(ePLayType type, std::string_view name);
    /// Plays one item's state; false for no item or no state.
    bool PlayAnimation(ePLayType type, std::string_view name, const Item& animItem);
    /// Adds every item's clip as a state, plays each once so that the first real play costs nothing, and builds
    /// the weighted bags.
    void PreLoadAnimation();
    void Stop();
    float GetAnimationLength(std::string_view name) const;
    bool IsPlayingAnyAnim() const;
    bool IsPlaying(std::string_view name) const;
    engine::AnimationState* GetAnimationState(std::string_view name) const;
    bool IsPlayingTypeOf(std::string_view base) const;
    AnimationGrouping* FindAnimation(std::string_view base) const;
    bool AnimationExists(std::string_view base) const { return FindAnimation(base) != nullptr; }
    std::shared_ptr<engine::AnimationClip> FindAnimationClip(std::string_view base) const;
    void DebugPlaying() const;
    void ClearQueue() {}

    const std::string& CurrentAnimation() const { return m_CurrentAnimation; }

    /// The base name and the kind of an item's name; the base is a part of the name, and lives as long as it does.
    enum class ItemKind { Main, In, Out, Variant };
    static std::pair<std::string_view, ItemKind> SplitName(std::string_view name);

    std::vector<AnimationItem> m_AnimationList;

private:
    void BuildGroups();
    static void AddToGroup(AnimationGrouping& group, const Item& item, ItemKind kind);
    void BuildShuffleBag(AnimationGrouping& group);
    Item GetRandomAnim(AnimationGrouping& group);
    bool HasState(std::string_view name) const;
    /// Whether there is a clip named `name` followed by `suffix`.
    bool HasSuffixedState(std::string_view name, std::string_view suffix) const;
    bool GroupPlaying(const AnimationGrouping& group) const;

    std::string m_CurrentAnimation;
    // Names put together while an animation starts, in buffers that keep their room: a run starts one at each jump.
    std::string m_Starting;
    mutable std::string m_Suffixed;
    std::map<std::string, std::unique_ptr<AnimationGrouping>, std::less<>> m_AnimationDictionary;
    engine::Ref<engine::Animation> m_Animation;
};

}  // namespace game
