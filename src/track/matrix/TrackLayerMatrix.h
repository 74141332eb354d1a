#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/containers/OrderedMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Task.h"
#include "spline/pool/ProgressCallback.h"
#include "spline/resources/ResourceManContext.h"
#include "track/layer/DecorationLevel.h"
#include "track/matrix/AssetRequirement.h"
#include "track/matrix/TrackLayerMatrixData.h"
#include "track/matrix/TrackLayerMeta.h"
#include "track/matrix/TypeRequirement.h"

namespace engine {
class Transform;
class YieldTimer;
}  // namespace engine

namespace game {

class TrackNodePool;

/// The run-time form of a layer matrix: one meta per usable layer, indexed by layer path.
class TrackLayerMatrix : public engine::Component {
    DESCRIBED(TrackLayerMatrix);

public:
    /// Node pools by track template path.
    using PoolMap = engine::OrderedMap<std::string, TrackNodePool*>;
    /// Loads a layer template by resource path in the current theme context; null when absent.
    using LayerLoader = std::function<TrackLayer*(const std::string&)>;

    std::vector<std::unique_ptr<TrackLayerMeta>> layerMetas;
    engine::OrderedMap<std::string, TrackLayerMeta*> layerMetaDict;
    DecorationLevel level = DecorationLevel::Fastest;
    std::vector<AssetRequirement> assetReqs;
    std::vector<TypeRequirement> objReqs;

    /// The inactive child holding the layer copies.
    engine::Transform& layerInstanceGroup();

    /// Builds the metas and the index; layers load through the resource manager.
    void SetData(const std::vector<const ResourceMan::Context*>& allContexts, const TrackLayerMatrixData& data,
                 const PoolMap& pools, DecorationLevel decorationLevel);
    /// The same, with layers from `loader`.
    void SetData(const std::vector<const ResourceMan::Context*>& allContexts, const TrackLayerMatrixData& data,
                 const PoolMap& pools, DecorationLevel decorationLevel, const LayerLoader& loader);

    /// Validates every layer copy's assets against one context; throws `ValidationException`.
    void ValidateForTheme(const ResourceMan::Context& context);

    bool TryGetMeta(std::string_view layerPath, TrackLayerMeta*& meta) const;
    bool HasMeta(std::string_view layerPath) const { return layerMetaDict.Contains(layerPath); }
    /// The first meta of `layerMetas` with that path, or null.
    TrackLayerMeta* FindLayerEntry(std::string_view layerPath) const;
    /// A duplicate layer path throws.
    void GenerateDictionaries();
    const TrackLayerMatrixData::LayerEntry* FindLayerEntry(const TrackLayerMatrixData& data,
                                                           std::string_view layerPath) const;

    engine::Task BuildPoolRequirements(DecorationLevel decorationLevel, float viewableDistance, float objectDistance,
                                       std::shared_ptr<engine::YieldTimer> budget, ProgressCallback progress);
    void ResetPoolRequirements();
    static engine::OrderedMap<std::string, AssetRequirement> CombineAssetRequirements(
        const std::vector<TrackLayerMatrix*>& matrices);
    static engine::OrderedMap<std::string, TypeRequirement> CombineTypeRequirements(
        const std::vector<TrackLayerMatrix*>& matrices);

private:
    engine::Ref<engine::Transform> m_LayerInstanceGroup;
};

}  // namespace game
