/*
 * Plays named animations made of an optional In piece, a main clip with weighted variations, and
 * an optional Out piece. BuildGroups sorts the authored list into groups by base name,
 * PreLoadAnimation registers the clips and builds each shuffle bag, and PlayAnimation then strings
 * the pieces together with fades and queues. m_CurrentAnimation remembers what was last asked for,
 * so that the next request can play its Out piece first. Preloading has to come before playing,
 * because a request whose state does not exist on the animation component is ignored.
 */
#include "run/animation/AnimationManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationState.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/reflect/Enum.h"
#include "engine/scene/SceneObject.h"

namespace game {

DESCRIBE_ENUM(AnimationManager::ePLayType, Play, CrossFade, Queue, CrossFadeQueue);

DESCRIBE_NAMED(AnimationManager::AnimationItem, void, "AnimationManager.AnimationItem") {
    FIELD(m_Name);
    FIELD(m_Clip);
    FIELD(m_BlendTime);
    FIELD(m_Loop);
    FIELD(m_Speed);
    FIELD(m_variantWeighting);
    FIELD(linkedAnimName);
}

DESCRIBE(AnimationManager, engine::Component) {
    FIELD(m_AnimationList);
    METHOD(PlayAnimationInstant);
    METHOD(PreLoadAnimation);
    METHOD(Stop);
    METHOD(DebugPlaying);
}

namespace {

// Only text is lowered, so the prefix must be passed in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// A variation keeps its own name, clip and weighting; loop mode, speed and blend time come from
// the main item, so whichever clip is picked behaves the same in a sequence.
void TakeTiming(AnimationManager::AnimationItem& variation, const AnimationManager::AnimationItem& main) {
    variation.m_Loop = main.m_Loop;
    variation.m_Speed = main.m_Speed;
    variation.m_BlendTime = main.m_BlendTime;
}

}  // namespace

// Changes the items, not the running states: the new speed reaches a state the next time
// PlayAnimation starts that item.
void AnimationManager::AnimationGrouping::SetAnimGroupSpeed(float speed) {
    for (const Item& item : {animIn, anim, animOut}) {
        if (item) item->m_Speed = speed;
    }
    for (const Item& variation : variations) variation->m_Speed = speed;
}

AnimationManager::Item AnimationManager::AnimationGrouping::GetAnimFromSuffix(std::string_view suffix) const {
    if (StartsWithNoCase(suffix, "in")) return animIn;
    if (StartsWithNoCase(suffix, "out")) return animOut;
    return anim;
}

// Returns true when the group has no item left.
bool AnimationManager::AnimationGrouping::removeAnim(const Item& item) {
    const auto found = std::find(variations.begin(), variations.end(), item);
    if (found != variations.end()) {
        // Weights and variations are parallel lists, so the weight at the same index goes too. It
        // goes first, while found still gives that index.
        variationWeighting.erase(variationWeighting.begin() + (found - variations.begin()));
        variations.erase(found);
    } else {
        for (Item* slot : {&animIn, &anim, &animOut, &activeAnim}) {
            if (*slot == item) slot->reset();
        }
    }
    return !animIn && !anim && !animOut && variations.empty();
}

// Only what follows the last underscore is looked at, and only its beginning, ignoring case.
// Run_Variant2 gives Run as a variant and Run_In gives Run as the In piece, while Run_Fast is a
// main item under its full name. The returned base is a view into the name passed in, so it must
// not outlive it.
std::pair<std::string_view, AnimationManager::ItemKind> AnimationManager::SplitName(std::string_view name) {
    const size_t last = name.rfind('_');
    if (last == std::string_view::npos) return {name, ItemKind::Main};
    const std::string_view suffix = name.substr(last + 1);
    const std::string_view base = name.substr(0, last);
    if (StartsWithNoCase(suffix, "variant")) return {base, ItemKind::Variant};
    if (StartsWithNoCase(suffix, "in")) return {base, ItemKind::In};
    if (StartsWithNoCase(suffix, "out")) return {base, ItemKind::Out};
    return {name, ItemKind::Main};
}

void AnimationManager::OnCreated() {
    m_Animation = GetSceneObject().GetComponent<engine::Animation>();
}

void AnimationManager::OnStarted() {
    BuildGroups();
}

void AnimationManager::BuildGroups() {
    // The list is emptied at the end of a build, so a second call, such as PreLoadAnimation after
    // OnStarted, returns here and keeps the groups instead of clearing them.
    if (m_AnimationList.empty()) return;
    m_AnimationDictionary.clear();
    for (const AnimationItem& authored : m_AnimationList) {
        auto item = std::make_shared<AnimationItem>(authored);
        auto [base, kind] = SplitName(item->m_Name);
        std::unique_ptr<AnimationGrouping>& group = m_AnimationDictionary[std::string(base)];
        if (!group) group = std::make_unique<AnimationGrouping>();
        AddToGroup(*group, item, kind);
    }
    // Links are resolved in a second pass because the linked group may be authored later in the
    // list. The linked name is looked up as a base name, and an unknown one leaves the group
    // without a link.
    for (auto& [base, group] : m_AnimationDictionary) {
        if (group->anim && !group->anim->linkedAnimName.empty()) {
            group->linkedAnim = FindAnimation(group->anim->linkedAnimName);
        }
    }
    m_AnimationList.clear();
}

void AnimationManager::AddToGroup(AnimationGrouping& group, const Item& item, ItemKind kind) {
    switch (kind) {
        case ItemKind::Variant:
            // Covers a variation listed after its main item; the Main case below covers those
            // listed before it, so authoring order does not matter.
            if (group.anim) TakeTiming(*item, *group.anim);
            group.variations.push_back(item);
            group.variationWeighting.push_back(item->m_variantWeighting);
            return;
        case ItemKind::In:
        case ItemKind::Out:
            (kind == ItemKind::In ? group.animIn : group.animOut) = item;
            // An In or Out piece becomes the active item only while there is none; the main item
            // takes the place whenever it arrives.
            if (!group.activeAnim) group.activeAnim = item;
            return;
        case ItemKind::Main:
            group.anim = item;
            group.activeAnim = item;
            for (const Item& variation : group.variations) TakeTiming(*variation, *item);
            return;
    }
}

// Fills a fixed number of slots with picks: 0 stands for the main item and i + 1 for variation i.
// Each slot starts at 0, so the main item's share needs no writing.
void AnimationManager::BuildShuffleBag(AnimationGrouping& group) {
    if (group.variations.empty()) {
        group.weightShuffle.reset();
        return;
    }
    float total = group.anim ? group.anim->m_variantWeighting : 0;
    for (const Item& variation : group.variations) total += variation->m_variantWeighting;
    auto slots = std::make_shared<std::vector<int32_t>>(kShuffleSlots, 0);
    if (total > 0) {
        const auto share = [total](float weight) {
            // Shares are rounded down and the slots left over stay 0, going to the main item. With
            // weights of 1 for the main item and two variations, each variation gets a third of
            // the slots rounded down. If the weights add up to 0, this is skipped and each slot
            // picks the main item.
            return static_cast<int32_t>(std::floor(weight / total * static_cast<float>(kShuffleSlots)));
        };
        // Variations are written after the main item's share, and the bound in the loop stops them
        // running past the last slot.
        int32_t next = group.anim ? share(group.anim->m_variantWeighting) : 0;
        for (size_t i = 0; i < group.variations.size(); ++i) {
            const int32_t count = share(group.variations[i]->m_variantWeighting);
            for (int32_t k = 0; k < count && next < kShuffleSlots; ++k)
                (*slots)[static_cast<size_t>(next++)] = static_cast<int32_t>(i) + 1;
        }
    }
    group.weightShuffle = std::make_unique<ShuffleBag<int32_t>>(slots, engine::Random::Global().NextUInt());
}

// Chooses the clip for one play. A pick left here by a linked group is used once in place of a
// draw, then reset to -1.
AnimationManager::Item AnimationManager::GetRandomAnim(AnimationGrouping& group) {
    if (!group.weightShuffle) {
        group.nextAnimVariation = -1;
        return group.anim;
    }
    int32_t pick = group.nextAnimVariation;
    group.nextAnimVariation = -1;
    if (pick < 0) pick = group.weightShuffle->Next();
    // Hands the same pick to the linked group, so its next play matches: after pick 2 here, the
    // linked group also plays its second variation.
    if (group.linkedAnim) group.linkedAnim->nextAnimVariation = pick;
    if (pick == 0) return group.anim;
    // Pick 1 is variations[0]. A pick beyond the list, possible when the linked group has fewer
    // variations, gives null, which PlayAnimation turns into a false return.
    if (static_cast<size_t>(pick) <= group.variations.size()) return group.variations[static_cast<size_t>(pick) - 1];
    return nullptr;
}

void AnimationManager::PreLoadAnimation() {
    BuildGroups();
    engine::Animation* animation = m_Animation.Get();
    for (auto& [base, group] : m_AnimationDictionary) {
        std::vector<Item> items{group->animIn, group->anim, group->animOut};
        items.insert(items.end(), group->variations.begin(), group->variations.end());
        if (animation) {
            for (const Item& item : items) {
                // Items whose state already exists are passed over, so preloading again neither
                // adds nor starts them a second time.
                if (!item || !item->m_Clip || HasState(item->m_Name)) continue;
                animation->AddClip(item->m_Clip, item->m_Name);
                if (engine::AnimationState* state = animation->GetState(item->m_Name)) state->SetWrapMode(item->m_Loop);
                animation->Play(item->m_Name);
            }
        }
        // Until this has run, a group has no bag and GetRandomAnim returns just its main item.
        BuildShuffleBag(*group);
    }
}

// Starts one item and returns false, with nothing changed, if the item, the component or its state
// is missing. Loop mode and speed are written to the state on each start, which is how later edits
// to the item take effect.
bool AnimationManager::PlayAnimation(ePLayType type, std::string_view name, const Item& animItem) {
    engine::Animation* animation = m_Animation.Get();
    if (!animItem || !animation) return false;
    engine::AnimationState* state = animation->GetState(animItem->m_Name);
    if (!state) return false;
    state->SetWrapMode(animItem->m_Loop);
    state->SetSpeed(animItem->m_Speed);
    // With nothing playing there is nothing to fade from or queue behind, so any type becomes a
    // plain Play.
    if (!animation->IsPlaying()) type = ePLayType::Play;
    switch (type) {
        case ePLayType::Play:
            animation->Play(animItem->m_Name);
            break;
        case ePLayType::CrossFade:
            animation->CrossFade(animItem->m_Name, animItem->m_BlendTime);
            break;
        case ePLayType::Queue:
            animation->PlayQueued(animItem->m_Name);
            break;
        case ePLayType::CrossFadeQueue:
            animation->CrossFadeQueued(animItem->m_Name, animItem->m_BlendTime);
            break;
    }
    return true;
}

// Plays the group's main item alone: no In or Out piece, no random variation, and
// m_CurrentAnimation is left as it was. A suffixed name such as Run_In therefore still plays the
// main item of Run.
bool AnimationManager::PlayAnimation(ePLayType type, std::string_view name) {
    AnimationGrouping* group = FindAnimation(SplitName(name).first);
    return group && PlayAnimation(type, name, group->anim);
}

// Runs the full sequence for a name: the Out piece of the current animation if it has one, the new
// In piece, then the main item or a variation. An instant request skips the old Out piece and
// starts with Play instead of a fade.
void AnimationManager::PlayAnimation(std::string_view animName, bool playInstant) {
    engine::Animation* animation = m_Animation.Get();
    AnimationGrouping* group = FindAnimation(SplitName(animName).first);
    if (!animation || !group) return;
    if (AnimationGrouping* current = FindAnimation(SplitName(m_CurrentAnimation).first)) {
        // A pick handed over through a link counts only when coming straight from the group that
        // links here; from any other group it is stale and dropped.
        if (group->nextAnimVariation >= 0 && group != current->linkedAnim) group->nextAnimVariation = -1;
        // If neither the main clip nor a variation is still running, the old animation is over, so
        // forgetting its name keeps its Out piece from being played late.
        if (!GroupPlaying(*current)) m_CurrentAnimation.clear();
    }
    if (!HasState(animName)) return;
    // Repeating the request for the animation already under way stops its state, and the code
    // below starts it again.
    if (GroupPlaying(*group) && m_CurrentAnimation == animName) animation->Stop(animName);

    // A copy: the name asked for may be the current one, which changes below.
    m_Starting.assign(animName);
    const std::string_view name = m_Starting;
    const bool hasIn = HasSuffixedState(name, "_In");
    Item main;
    // Nothing to play out, or no time for it: the new animation starts at once, through its In
    // piece if there is one, with the main item queued behind.
    if (playInstant || !HasSuffixedState(m_CurrentAnimation, "_Out")) {
        m_CurrentAnimation = name;
        const ePLayType start = playInstant ? ePLayType::Play : ePLayType::CrossFade;
        if (hasIn) {
            PlayAnimation(start, name, group->animIn);
            main = GetRandomAnim(*group);
            PlayAnimation(ePLayType::CrossFadeQueue, name, main);
        } else {
            main = GetRandomAnim(*group);
            PlayAnimation(start, name, main);
        }
    } else {
        // The old name is still needed to find its Out piece, so m_CurrentAnimation changes only
        // afterwards. Leaving Slide for Run, for example, fades to Slide_Out and then queues Run's
        // pieces behind it.
        if (AnimationGrouping* current = FindAnimation(SplitName(m_CurrentAnimation).first)) {
            PlayAnimation(ePLayType::CrossFade, m_CurrentAnimation, current->animOut);
        }
        m_CurrentAnimation = name;
        main = GetRandomAnim(*group);
        if (hasIn) {
            PlayAnimation(ePLayType::Queue, name, group->animIn);
            PlayAnimation(ePLayType::Queue, name, main);
        } else {
            PlayAnimation(ePLayType::CrossFadeQueue, name, main);
        }
    }
    const engine::AnimationState* state = animation->GetState(name);
    // A clip that plays once has a known end, so its Out piece is queued straight away; a looping
    // one waits for the next request to play it. The loop mode is read from the main state even if
    // a variation was picked, as variations share the main item's setting.
    if (main && state && state->GetWrapMode() == engine::WrapMode::Once && HasSuffixedState(name, "_Out")) {
        PlayAnimation(ePLayType::Queue, name, group->animOut);
    }
}

void AnimationManager::Stop() {
    if (engine::Animation* animation = m_Animation.Get()) {
        animation->SetWrapMode(engine::WrapMode::Default);
        animation->Stop();
    }
    // Clearing the name means the next PlayAnimation does not treat the stopped animation as one
    // to play out.
    m_CurrentAnimation.clear();
}

float AnimationManager::GetAnimationLength(std::string_view name) const {
    const engine::AnimationState* state = GetAnimationState(name);
    return state ? state->GetLength() : 0;
}

bool AnimationManager::IsPlayingAnyAnim() const {
    const engine::Animation* animation = m_Animation.Get();
    return animation && animation->IsPlaying();
}

bool AnimationManager::IsPlaying(std::string_view name) const {
    const engine::Animation* animation = m_Animation.Get();
    return animation && animation->IsPlaying(name);
}

engine::AnimationState* AnimationManager::GetAnimationState(std::string_view name) const {
    engine::Animation* animation = m_Animation.Get();
    return animation ? animation->GetState(name) : nullptr;
}

bool AnimationManager::HasState(std::string_view name) const {
    return GetAnimationState(name) != nullptr;
}

// Builds the name in one member buffer that is reused between calls, which saves allocating a
// string for each lookup but means every call overwrites the last name.
bool AnimationManager::HasSuffixedState(std::string_view name, std::string_view suffix) const {
    m_Suffixed.assign(name).append(suffix);
    return HasState(m_Suffixed);
}

// Leaves out the In and Out pieces, unlike IsPlayingTypeOf, which checks them as well.
bool AnimationManager::GroupPlaying(const AnimationGrouping& group) const {
    if (group.anim && IsPlaying(group.anim->m_Name)) return true;
    return std::any_of(group.variations.begin(), group.variations.end(),
                       [this](const Item& variation) { return IsPlaying(variation->m_Name); });
}

bool AnimationManager::IsPlayingTypeOf(std::string_view base) const {
    const AnimationGrouping* group = FindAnimation(base);
    if (!group) return false;
    if (group->animIn && IsPlaying(group->animIn->m_Name)) return true;
    if (group->animOut && IsPlaying(group->animOut->m_Name)) return true;
    return GroupPlaying(*group);
}

// Expects a base name as SplitName gives it. The pointer belongs to the dictionary, so it must not
// be kept across a BuildGroups that has a new list to build from.
AnimationManager::AnimationGrouping* AnimationManager::FindAnimation(std::string_view base) const {
    const auto found = m_AnimationDictionary.find(base);
    return found == m_AnimationDictionary.end() ? nullptr : found->second.get();
}

// Gives the main item's clip only; a group made up of just variations or In and Out pieces yields
// null.
std::shared_ptr<engine::AnimationClip> AnimationManager::FindAnimationClip(std::string_view base) const {
    const AnimationGrouping* group = FindAnimation(base);
    return group && group->anim ? group->anim->m_Clip : nullptr;
}

void AnimationManager::DebugPlaying() const {
    const engine::Animation* animation = m_Animation.Get();
    if (!animation) return;
    for (const std::unique_ptr<engine::AnimationState>& state : animation->GetStates()) {
        if (animation->IsPlaying(state->GetName()))
            engine::Log::Info("[AnimationManager] playing {}", state->GetName());
    }
}

}  // namespace game
