#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/containers/OrderedMap.h"
#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Task.h"
#include "spline/kit/ClosestSplineResult.h"
#include "spline/pool/ObjectPoolGroup.h"
#include "spline/pool/ProgressCallback.h"
#include "spline/pool/ThemePoolGroup.h"
#include "spline/pool/TrackAssetPoolGroup.h"
#include "spline/resources/ResourceManContext.h"
#include "track/builder/TrackBuilderData.h"
#include "track/layer/DecorationLevel.h"
#include "track/node/TrackNode.h"
#include "track/node/TrackNodePool.h"
#include "track/queue/TrackQueueItem.h"

namespace engine {
class Transform;
class YieldTimer;
}  // namespace engine

namespace game {

class TrackLayerMatrix;

/// Owns what the endless track needs at run time (a pool of ready-built nodes per piece, the layer matrices) and
/// keeps the chain of nodes laid out around the player.
class TrackBuilder : public engine::Component {
    DESCRIBED(TrackBuilder);

public:
    /// The matrices of one theme context.
    struct ThemedLayerMatrices {
        const ResourceMan::Context* theme = nullptr;
        engine::Ref<TrackLayerMatrix> baseMesh;
        engine::Ref<TrackLayerMatrix> decorations;
        /// The scene object holding this theme's matrices.
        engine::Ref<engine::Transform> group;

        /// Both matrices against `theme`; throws `ValidationException`.
        void RunValidation() const;
    };

    static constexpr float kAssetRangeMultiplier = 0.9f;
    static constexpr float kObjectRangeMultiplier = 1.0f;
    static constexpr int32_t kTipCapacity = 16;
    /// Pools hold this many times the largest need, so an uneven spread of objects still finds instances.
    static constexpr int32_t assetPoolMultiplier = 2;
    static constexpr int32_t objectPoolMultiplier = 2;

    engine::Ref<TrackBuilderData> data;
    /// Shared by all themes; may be absent.
    engine::Ref<TrackLayerMatrix> laneItemMatrix;
    /// Shared by all themes; may be absent.
    engine::Ref<TrackLayerMatrix> boostLayerMatrix;
    DecorationLevel decorationLevel = DecorationLevel::Fastest;
    /// The nodes of the chain, in the order they were added.
    std::vector<engine::Ref<TrackNode>> activeTracks;
    /// One pool per set entry with instances, in set order.
    std::vector<engine::Ref<TrackNodePool>> trackPools;
    /// Template path to pool.
    std::unique_ptr<engine::OrderedMap<std::string, engine::Ref<TrackNodePool>>> trackPoolsDict;
    /// Themes whose pools were last brought up to date; none while an update runs.
    std::optional<std::vector<const ResourceMan::Context*>> loadedAssetThemes;
    /// Per theme context, keyed by the context object itself.
    engine::OrderedMap<const ResourceMan::Context*, ThemedLayerMatrices> themedLayerMatrices;
    /// Asset pools per theme name.
    engine::Ref<ThemePoolGroup> layerAssetPools;
    /// Track-object view pools per view type.
    engine::Ref<ObjectPoolGroup> layerObjectPools;
    /// Nothing fills this list; `NextFromQueue` reads it.
    std::vector<TrackQueueItem> queue;
    int32_t queuePos = 0;
    float objectRangeAhead = 200;
    float objectRangeBehind = 100;
    float assetRangeAhead = 100;
    float assetRangeBehind = 50;

    TrackBuilder();

    engine::Transform& trackPoolsGroup();
    engine::Transform& layerMatrixGroup();
    engine::Transform& activePooledTrackGroup();

    /// Node pools, then the layer matrices against them, then what the pools must hold for those matrices.
    engine::Task BuildAll(const ResourceMan::Context& coreContext, std::vector<const ResourceMan::Context*> allContexts,
                          std::vector<const ResourceMan::Context*> contextsToLoad, DecorationLevel level,
                          std::shared_ptr<engine::YieldTimer> timer, ProgressCallback progress);
    /// The shared matrices, then each context's own.
    engine::Task LoadAllLayerMatrices(const ResourceMan::Context& coreContext,
                                      std::vector<const ResourceMan::Context*> allContexts, DecorationLevel level,
                                      std::shared_ptr<engine::YieldTimer> timer, ProgressCallback progress);
    /// The lane-item and boost matrices, loaded in the core context; nothing when either path is empty.
    void LoadCoreLayerMatrices(const std::vector<const ResourceMan::Context*>& allContexts,
                               const ResourceMan::Context& coreContext, DecorationLevel level);
    /// The base-mesh and decoration matrices of one context; missing data throws after logging.
    void LoadThemedTrackLayerMatrices(const std::vector<const ResourceMan::Context*>& allContexts,
                                      const ResourceMan::Context& context);
    /// The requirement pass of every matrix over the builder's ranges.
    engine::Task BuildPoolRequirements(std::shared_ptr<engine::YieldTimer> timer, ProgressCallback progress);
    /// Pools sized for exactly these themes: targets, a shrink pass, an unload, a grow pass.
    engine::Task UpdatePoolsForThemes(std::vector<const ResourceMan::Context*> contexts,
                                      std::shared_ptr<engine::YieldTimer> timer, ProgressCallback progress);
    /// Creates the pools these contexts need and sets every target to the multiplied largest need.
    engine::Task UpdatePoolTargetInstanceCounts(std::vector<const ResourceMan::Context*> contexts,
                                                int32_t assetMultiplier, int32_t objectMultiplier,
                                                std::shared_ptr<engine::YieldTimer> timer, ProgressCallback progress);

    /// Validation, one warmed node pool per set entry with instances, then the path map.
    engine::Task BuildTrackPools(std::shared_ptr<engine::YieldTimer> timer, ProgressCallback progress);
    /// A second entry of the same path throws.
    void ConstructTrackPoolMaps();
    /// The node pool of a template path, or null.
    TrackNodePool* TryGetPool(std::string_view trackPath) const;
    bool IsAssetThemeLoaded(const ResourceMan::Context& context) const;
    int32_t loadedAssetThemesCount() const;
    const ResourceMan::Context* GetLoadedAssetTheme(int32_t index) const;

    /// Takes a node of the item's piece and joins it at tip `tipIndex`; null when the item's theme is not ready.
    TrackNode* AddTrack(const TrackQueueItem& item, int32_t tipIndex);
    /// Moves `current` and culls all but `cullStartOffset` nodes behind it; none culls the whole chain.
    void SetCurrentNode(TrackNode* node, int32_t cullStartOffset);
    void CullActiveTracks();
    void CullBefore(TrackNode& node);
    void CullNode(TrackNode& node);
    int32_t FindLayersAhead() const;
    int32_t FindActiveLayerCount() const;
    TrackNode* FindActiveNodeWithTrack(const TrackBase& piece) const;
    /// The node holding world z; true when z lies inside it. Past the end: the last node, travel 1, false.
    bool FindClosestNodeFast(float z, TrackNode*& node, float& travel) const;
    TrackNode* FindClosestNode(const engine::Vector3& point, ClosestSplineResult& result) const;
    TrackNode* current() const { return m_Current.Get(); }
    /// Streams the chain from `travel` along the current node with the builder's own ranges.
    void UpdateFromCurrentNode(float travel, TrackNode::LayerMgrFlags layers);
    /// Adds the item of `queue` at `queuePos` at tip 0.
    TrackNode* NextFromQueue();

    /// Steps the view pools, then the asset pools with `kind`, toward their targets.
    engine::Task UpdatePoolActualInstanceCounts(TrackAssetPoolGroup::UpdateType kind,
                                                std::shared_ptr<engine::YieldTimer> timer, ProgressCallback progress);
    /// Shows every free pooled layer asset once at `presentPosition`, a whole frame whenever it yields.
    engine::Task InitialisePoolObjects(engine::Vector3 presentPosition, bool presentAllToCamera,
                                       std::shared_ptr<engine::YieldTimer> timer, ProgressCallback progress);
    /// Unreferenced assets unloaded, then a short real-time wait for the release to settle.
    engine::Task UnloadUnusedAssets(ProgressCallback progress);

    /// The chain, the node pools, the matrices and the asset and view pools, all at once.
    void DestroyAll();
    void DestroyTrackPool();
    void DestroyTrackLayerMatrices();
    void DestroyThemedTrackLayerMatrices();
    void DestroyThemedTrackLayersMatrices(const ResourceMan::Context* context);
    void DestroyAllPools();
    /// Throws when `object` is gone: the builder must then be rebuilt.
    static void ContextLostCheck(const engine::Referent* object);

private:
    /// The node pools by template path, as the matrices index them.
    engine::OrderedMap<std::string, TrackNodePool*> PoolsByPath() const;
    /// The k-th of the four jobs of a pool update: targets, shrink, unload, grow.
    // The steps of `UpdatePoolTargetInstanceCounts`.
    /// The lane-item and boost matrices with the record's base-mesh and decoration matrices, those that are loaded.
    std::vector<TrackLayerMatrix*> LayerMatricesOf(const ThemedLayerMatrices& record) const;
    /// Makes the layers' asset pools, or sets every target of the ones there back to none; likewise the object pools.
    void ResetLayerAssetPools();
    void ResetLayerObjectPools();
    /// The pool of a layer's model in the strongest theme of the context that holds it, made with its variations
    /// when new; null when no theme holds it.
    AssetPool* ThemedAssetPool(const ResourceMan::Context& context, const std::string& path);
    /// The pool of a track object view type, made with one reference object when new; an unknown type throws.
    AssetPool& ObjectPoolFor(const std::string& typeName);
    engine::Task PoolUpdateJob(int32_t job, const std::vector<const ResourceMan::Context*>& contexts,
                               std::shared_ptr<engine::YieldTimer> timer, ProgressCallback progress);
    TrackLayerMatrix& MakeMatrix(std::string_view name, engine::Transform& parent);
    engine::Transform& ResolveGroup(engine::Ref<engine::Transform>& cached, std::string_view name, bool inactive);

    engine::Ref<TrackNode> m_Current;
    std::vector<TrackNode*> m_ScratchAddTrackTips;
    std::vector<TrackNode*> m_ScratchCulled;
    engine::Ref<engine::Transform> m_TrackPoolGroup;
    engine::Ref<engine::Transform> m_LayerMatrixGroup;
    engine::Ref<engine::Transform> m_ActivePooledTrackGroup;
};

}  // namespace game
