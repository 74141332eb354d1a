/*
 * Maps theme names to pool groups that live as components on child objects, and keeps a stack of
 * theme contexts that decides where a take looks. `TryTake` reads the top context and passes it to
 * `TryTakeWithContext`, which searches the groups; `Take` wraps that and turns its two kinds of
 * failure into log messages. A context therefore has to be pushed before either is called. The
 * instance counts of all themes are updated by one coroutine that runs each group's own.
 */
#include "spline/pool/ThemePoolGroup.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/YieldTimer.h"
#include "spline/resources/ResourceManContext.h"

namespace game {

DESCRIBE(ThemePoolGroup, engine::Component) {}

TrackAssetPoolGroup& ThemePoolGroup::CreatePoolGroup(std::string_view themeName) {
    // Checked before anything is created, so a duplicate theme leaves no second child object.
    if (m_ThemedPools.Contains(themeName)) {
        throw std::invalid_argument(fmt::format("ThemePoolGroup: the theme {} has a pool group already", themeName));
    }
    engine::Ref<engine::SceneObject> object =
        engine::SceneObject::Create(fmt::format("PoolGroup:{}", themeName), &GetSceneObject());
    engine::Ref<TrackAssetPoolGroup> group = object->AddComponent<TrackAssetPoolGroup>();
    m_ThemedPools.Add(std::string(themeName), group);
    return *group;
}

bool ThemePoolGroup::TryGetAssetPoolGroup(std::string_view themeName, TrackAssetPoolGroup*& group) const {
    const engine::Ref<TrackAssetPoolGroup>* found = m_ThemedPools.Find(themeName);
    // An entry whose reference is empty answers false, just like an unknown theme.
    group = found ? found->Get() : nullptr;
    return group != nullptr;
}

std::vector<TrackAssetPoolGroup*> ThemePoolGroup::GetThemedPoolGroups() const {
    std::vector<TrackAssetPoolGroup*> groups;
    groups.reserve(m_ThemedPools.size());
    for (const auto& [name, group] : m_ThemedPools) groups.push_back(group.Get());
    return groups;
}

void ThemePoolGroup::PopThemeContext() {
    if (m_ContextStack.empty()) throw std::logic_error("ThemePoolGroup: PopThemeContext with no context pushed");
    m_ContextStack.pop_back();
}

// The stack holds plain pointers, so whoever pushed a context must keep it alive until it is
// popped.
const ResourceMan::Context& ThemePoolGroup::currentContext() const {
    if (m_ContextStack.empty()) throw std::logic_error("ThemePoolGroup: no theme context has been pushed");
    return *m_ContextStack.back();
}

void ThemePoolGroup::ResetAllTargetInstances() {
    for (auto& [name, group] : m_ThemedPools) group->ResetAllTargetInstances();
}

engine::Task ThemePoolGroup::UpdatePoolInstanceCounts(TrackAssetPoolGroup::UpdateType type,
                                                      std::shared_ptr<engine::YieldTimer> timer,
                                                      ProgressCallback progress) {
    const auto count = static_cast<float>(m_ThemedPools.size());
    for (size_t i = 0; i < m_ThemedPools.size(); ++i) {
        TrackAssetPoolGroup& group = *m_ThemedPools.At(i).second;
        ProgressCallback overall;
        if (progress) {
            // Each theme fills an equal share of the whole, however many steps it has: with 4
            // themes, the third (i = 2) at 0.5 reports (2 + 0.5) / 4 = 0.625. Without a callback
            // `overall` stays empty, and the group skips reporting.
            overall = [progress, i, count](float p) { progress((static_cast<float>(i) + p) / count); };
        }
        engine::Task inner = group.UpdateInstanceCounts(type, timer, std::move(overall));
        co_yield std::move(inner);
    }
}

bool ThemePoolGroup::TryTake(std::string_view path, AssetToken*& token) {
    return TryTakeWithContext(path, currentContext(), token);
}

bool ThemePoolGroup::TryTakeWithContext(std::string_view path, const ResourceMan::Context& context,
                                        AssetToken*& token) {
    token = nullptr;
    // The last item of a context is its strongest theme: with 3 items the search goes 2, 1, 0. A
    // theme without a group throws only when the search reaches it, so a stronger theme that has
    // the path hides the gap.
    for (int32_t i = context.count() - 1; i >= 0; --i) {
        const engine::Ref<TrackAssetPoolGroup>* group = m_ThemedPools.Find(context.Item(i));
        if (!group || !*group) {
            std::string built;
            for (const auto& [name, pools] : m_ThemedPools) fmt::format_to(std::back_inserter(built), "{}, ", name);
            throw std::runtime_error(fmt::format(
                "Fatal error; Asset:{} requested of theme:{} but this theme context doesn't exist in the built "
                "ThemePoolGroups:{}",
                path, context.toString, built));
        }
        AssetPool* pool = nullptr;
        if (!(*group)->TryGetAssetPool(path, pool)) continue;
        // An exhausted pool still ends the search: the answer is true with a null token, and no
        // weaker theme's version is taken instead.
        if (pool->freeInstances() > 0) token = &pool->Take();
        return true;
    }
    return false;
}

void ThemePoolGroup::Take(std::string_view path, AssetToken*& token) {
    token = nullptr;
    if (path.empty()) {
        engine::Log::Error("[TrackBuilder] ThemePoolGroup.Take: Expected non-null AssetPath to Take");
        return;
    }
    // False means that no theme has a pool for the path; true with a null token means the pool had
    // nothing free. Exceptions, from an empty context stack or a theme without a group, are not
    // caught here and reach the caller.
    if (!TryTake(path, token)) {
        engine::Log::Error("[TrackBuilder] ThemePoolGroup: Expected: {} to be built. Current context:{}", path,
                           currentContext().toString);
    } else if (!token) {
        engine::Log::Error(
            "[TrackBuilder] ThemePoolGroup: Asset Pool exhausted for Asset:{} in theme: {} You need to increase pool "
            "sizes, or check assets are being returned",
            path, currentContext().toString);
    }
}

}  // namespace game
