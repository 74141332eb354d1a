#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/containers/OrderedMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Task.h"
#include "spline/pool/IThemedAssetPool.h"
#include "spline/pool/ProgressCallback.h"
#include "spline/pool/TrackAssetPoolGroup.h"

namespace engine {
class YieldTimer;
}

namespace game {

/// The asset pools of every theme. A take searches the current theme context from its strongest theme to its
/// weakest, so a night theme's version of an asset wins over the day one. A track node pushes its context while
/// its views take and return instances.
class ThemePoolGroup final : public engine::Component, public IThemedAssetPool {
    DESCRIBED(ThemePoolGroup);

public:
    /// A new child object "PoolGroup:<theme>" with the theme's group. A theme made twice throws.
    TrackAssetPoolGroup& CreatePoolGroup(std::string_view themeName);
    bool TryGetAssetPoolGroup(std::string_view themeName, TrackAssetPoolGroup*& group) const;
    const engine::OrderedMap<std::string, engine::Ref<TrackAssetPoolGroup>>& GetThemedPoolEnumerator() const {
        return m_ThemedPools;
    }
    std::vector<TrackAssetPoolGroup*> GetThemedPoolGroups() const;
    int32_t themedPoolCount() const { return static_cast<int32_t>(m_ThemedPools.size()); }

    /// Contexts are held by identity and pushed and popped in pairs.
    void PushThemeContext(const ResourceMan::Context& context) { m_ContextStack.push_back(&context); }
    /// Popping an empty stack throws `std::logic_error`.
    void PopThemeContext();
    /// An empty stack throws `std::logic_error`.
    const ResourceMan::Context& currentContext() const override;
    int32_t stateStackCount() const { return static_cast<int32_t>(m_ContextStack.size()); }

    void ResetAllTargetInstances();
    /// Each theme's update in turn, to its end; progress runs over all themes.
    engine::Task UpdatePoolInstanceCounts(TrackAssetPoolGroup::UpdateType type,
                                          std::shared_ptr<engine::YieldTimer> timer, ProgressCallback progress);

    bool TryTake(std::string_view path, AssetToken*& token) override;
    /// A theme of the context with no group throws; otherwise the strongest theme with a pool for the path
    /// answers true, with a token when that pool has a free instance.
    bool TryTakeWithContext(std::string_view path, const ResourceMan::Context& context, AssetToken*& token);
    void Take(std::string_view path, AssetToken*& token) override;

private:
    engine::OrderedMap<std::string, engine::Ref<TrackAssetPoolGroup>> m_ThemedPools;
    std::vector<const ResourceMan::Context*> m_ContextStack;
};

}  // namespace game
