#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "spline/pool/OrderedMap.h"
#include "spline/resources/ResourceManContext.h"
#include "track/node/TrackNodePool.h"

namespace game {

class TrackLayerMatrix;

/// Keeps a chain of pooled track pieces ahead of the player and owns the layer matrices and node pools.
class TrackBuilder : public engine::Component {
    DESCRIBED(TrackBuilder);

public:
    /// The matrices of one theme context.
    struct ThemedLayerMatrices {
        const ResourceMan::Context* theme = nullptr;
        engine::Ref<TrackLayerMatrix> baseMesh;
        engine::Ref<TrackLayerMatrix> decorations;
    };

    /// Shared by all themes; may be absent.
    engine::Ref<TrackLayerMatrix> laneItemMatrix;
    /// Shared by all themes; may be absent.
    engine::Ref<TrackLayerMatrix> boostLayerMatrix;
    /// Per theme context, keyed by the context object itself.
    OrderedMap<const ResourceMan::Context*, ThemedLayerMatrices> themedLayerMatrices;
    /// Node pools by track template path; absent until the pools are built.
    std::unique_ptr<OrderedMap<std::string, engine::Ref<TrackNodePool>>> trackPoolsDict;

    /// The node pool of a track template path, or null.
    TrackNodePool* TryGetPool(std::string_view trackPath) const {
        if (!trackPoolsDict) return nullptr;
        const auto* pool = trackPoolsDict->Find(trackPath);
        return pool != nullptr ? pool->Get() : nullptr;
    }
};

}  // namespace game
