#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/containers/OrderedMap.h"
#include "engine/math/Random.h"
#include "spline/resources/ResourceManContext.h"
#include "track/layer/LayerCategory.h"
#include "track/layer/TrackCategory.h"
#include "track/queue/EndlessTrackCriteriaData.h"
#include "track/queue/QueueFlags.h"
#include "track/queue/TrackQueue.h"

namespace game {

class TrackBuilder;
class TrackLayerCache;
class TrackLayerMatrix;
class TrackLayerMeta;

/// Chooses which pieces and layers come next: filters the matrices' layers by category, theme and fit and
/// appends matching items to a track queue. Keeps no state between calls; its scratch containers are reused.
class QueueConstructor {
public:
    /// Layers of one filter pass and their rejection reasons.
    using MetaList = std::vector<TrackLayerMeta*>;
    using RejectionList = std::vector<LayerRejection>;
    /// Track template path to the layer kinds that fit it. The paths are views of the matrices' own, which do not
    /// change while a queue is planned.
    using Availability = engine::OrderedMap<std::string_view, LayerType>;

    /// One query, spelled out.
    struct Query {
        float targetLength = -1;
        int32_t targetCount = -1;
        TrackCategory trackCatsRequire = TrackCategory::None;
        TrackCategory trackCatsExclude = TrackCategory::None;
        LayerType layersRequired = LayerType::LaneItems | LayerType::BaseMeshes;
        LayerCategory laneItemsRequire = LayerCategory::None;
        LayerCategory laneItemsExclude = LayerCategory::None;
        LayerCategory baseMeshesRequire = LayerCategory::None;
        LayerCategory baseMeshesExclude = LayerCategory::None;
        LayerCategory decorationsRequire = LayerCategory::None;
        LayerCategory decorationsExclude = LayerCategory::None;
        LayerCategory boostLayerRequire = LayerCategory::None;
        LayerCategory boostLayerExclude = LayerCategory::None;
        std::string laneItemPathContains;
        std::string baseMeshPathContains;
        ErrorReport errorReporting = ErrorReport::Any;

        bool IsLengthLimited() const { return targetLength != -1.0f; }
        bool IsCountLimited() const { return targetCount != -1; }
    };

    explicit QueueConstructor(int32_t scratchSize);

    /// Appends items to `queue`, adds their number to `tracksAdded` and returns their total approximate length.
    float EnqueueTracks(TrackQueue& queue, int32_t& tracksAdded, engine::Random& random, const TrackBuilder& builder,
                        const ResourceMan::Context& themeContext, const Query& query);
    /// The same with a criteria record's fields.
    float EnqueueTracks(TrackQueue& queue, int32_t& tracksAdded, engine::Random& random, const TrackBuilder& builder,
                        const ResourceMan::Context& themeContext, const EndlessTrackCriteriaData& criteria,
                        float targetLength, int32_t targetCount);

    /// The layer filter: `metas` gets the layers that pass, `rejections` one entry per layer looked at.
    static void PopulateMetaList(MetaList& metas, RejectionList& rejections, const TrackLayerMatrix* layers,
                                 const ResourceMan::Context& themeContext, LayerCategory layerRequire,
                                 LayerCategory layerExclude, TrackCategory trackRequire, TrackCategory trackExclude,
                                 LayerType layersRequired, const Availability* availability,
                                 std::string_view restrictToTrackPath, std::string_view layerPathFilter);
    /// Marks the pieces on which filtered layers fit with `flag`.
    static void ConstructTrackAvailabilityList(Availability& availability, const TrackLayerMatrix* layers,
                                               LayerType flag, LayerCategory layerRequire, LayerCategory layerExclude,
                                               TrackCategory trackRequire, TrackCategory trackExclude,
                                               std::string_view layerPathFilter);
    /// Appends the filter report of `layers` with `rejections`.
    static void CompileRejections(std::string& text, const TrackLayerMatrix* layers, const RejectionList& rejections);

    /// The layers that passed the last filter pass.
    const MetaList& metaListScratch() const { return m_MetaListScratch; }

private:
    enum class Listing { Short, Full, NoBoost, BaseMesh };
    static std::string Requirements(Listing listing, const ResourceMan::Context& themeContext, const Query& query,
                                    std::string_view restrictToTrackPath);
    int32_t DealLayers(TrackQueue& queue, int32_t firstItem, int32_t itemCount, const std::string& trackPath,
                       const TrackLayerMatrix* layers, engine::Random& random, std::string TrackQueueItem::* slot);

    /// One call of `EnqueueTracks`: where it queues, its matrices, and what it has queued so far.
    struct Pass {
        TrackQueue& queue;
        engine::Random& random;
        const ResourceMan::Context& themeContext;
        const Query& query;
        const TrackLayerMatrix* laneItems;
        const TrackLayerMatrix* boostLayers;
        const TrackLayerMatrix* baseMeshes;
        const TrackLayerMatrix* decorations;
        bool needLaneItems;
        bool needBaseMeshes;
        int32_t queued = 0;
        float total = 0;
    };
    /// The pieces on which the lane-item and base-mesh layers asked for fit, alone and together.
    void CombineAvailability(const Pass& pass);
    /// Queues pieces by their lane-item layers; false when none fits or no length is asked for.
    bool QueueLaneItemPieces(Pass& pass);
    /// Queues pieces drawn from the available ones, with no lane items; false when no length is asked for.
    bool QueueAnyPieces(Pass& pass, const TrackBuilder& builder);
    /// Deals base-mesh, decoration and boost layers to the queued pieces; false when a needed base mesh is missing.
    bool DealPieceLayers(Pass& pass, int32_t firstItem);

    MetaList m_MetaListScratch;
    RejectionList m_MetaListRejectionScratch;
    Availability m_LaneitemTrackAvailability;
    Availability m_BasemeshTrackAvailability;
    Availability m_CombinedTrackAvailability;
    std::vector<TrackLayerCache*> m_TrackLayerCacheAvailability;
    engine::OrderedMap<std::string_view, int32_t> m_TracksAddedScratch;
};

}  // namespace game
