#include "track/node/TrackNodeLayerMgr.h"

#include <fmt/format.h>

#include <limits>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "spline/pool/ThemePoolGroup.h"
#include "track/matrix/TrackLayerCache.h"
#include "track/matrix/TrackLayerMeta.h"
#include "track/node/TrackNode.h"
#include "track/node/TrackOptimiser.h"
#include "trackobjects/ITrackObjectData.h"

namespace game {

DESCRIBE(TrackNodeLayerMgr, engine::Component) {
    FIELD(parentNode);
}

namespace {

constexpr float kLargestDistance = std::numeric_limits<float>::max();

}  // namespace

int32_t TrackNodeLayerMgr::ObjectsPerRepetition() const {
    if (layerMeta == nullptr || layerConfigIdx < 0 ||
        layerConfigIdx >= static_cast<int32_t>(layerMeta->configCaches.size())) {
        return 0;
    }
    return static_cast<int32_t>(layerMeta->GetConfigCache(layerConfigIdx).orderedTrackObjectData.size());
}

void TrackNodeLayerMgr::SetLayer(TrackLayerMeta* meta, const ResourceMan::Context* context, int32_t configIdx) {
    ClearLayer();
    layerMeta = meta;
    m_Context = context;
    layerConfigIdx = configIdx;
    if (meta == nullptr) return;

    const int32_t configCount = meta->layerTemplate != nullptr ? meta->layerTemplate->configurationCount()
                                                               : static_cast<int32_t>(meta->configCaches.size());
    if (configIdx != -1 && configIdx >= configCount) {
        engine::Log::Error("Provided Layer Config:{} is out of range of Layer's configuration count:{} Layer:{}",
                           configIdx, configCount, meta->layerPath);
    }
    const TrackNode* node = parentNode.Get();
    const std::string trackPath = node != nullptr ? node->trackTemplatePath() : std::string();
    SkippedReason reasons = SkippedReason::None;
    if (!meta->TryGetTrackLayerCache(trackPath, m_Fit, reasons)) {
        const std::string reason =
            reasons == SkippedReason::Unknown
                ? std::string(
                      " Unknown. Layer & Track combination hasn't been specified in LayerMatrix, OR "
                      "Track/Layer combination has been excluded, check log for warnings and errors on "
                      "startup.")
                : "Reason: " + ToString(reasons) +
                      " Check there are valid Track & Layer combinations in the Track Layer matrix";
        engine::Log::Error("Cannot set layer to track - {} \n TrackTemplate: {} \n Layer: {} \n ThemeContext: {}",
                           reason, trackPath, meta->layerPath, context != nullptr ? context->toString : "");
        m_Fit = nullptr;
        return;  // no fit: the layer is held but shows nothing
    }
    const int32_t views = m_Fit->iterations * ObjectsPerRepetition();
    if (views > kMaxViews) {
        engine::Log::Error("Layer {} needs {} views on {}, more than the {} a layer manager holds", meta->layerPath,
                           views, trackPath, kMaxViews);
        return;
    }
    m_MaxLayerViews = views;
}

void TrackNodeLayerMgr::ClearLayer() {
    ReturnAllViewObjects();
    ResetViewStates();
    m_MaxLayerViews = 0;
    m_ActiveViewCount = 0;
    layerMeta = nullptr;
    m_Fit = nullptr;
    m_Context = nullptr;
    layerConfigIdx = -1;
}

void TrackNodeLayerMgr::ReturnAllViewObjects() {
    for (int32_t viewId = 0; viewId < m_MaxLayerViews && m_ActiveViewCount > 0; ++viewId) {
        if (views[static_cast<size_t>(viewId)] != nullptr) RemoveView(viewId);
    }
}

void TrackNodeLayerMgr::ResetViewStates() {
    for (int32_t viewId = 0; viewId < m_MaxLayerViews; ++viewId) {
        viewStates[static_cast<size_t>(viewId)] = ViewState::None;
    }
}

void TrackNodeLayerMgr::RemoveView(int32_t viewId) {
    const auto slot = static_cast<size_t>(viewId);
    if (views.at(slot) == nullptr) return;
    // TODO(trackobjects): views[slot]->OnRemovalFromTrackV2(), then give viewTokens[slot] back to its pool.
    views[slot] = nullptr;
    viewTokens[slot] = nullptr;
    --m_ActiveViewCount;
}

ITrackObjectData* TrackNodeLayerMgr::GetDataForViewId(int32_t viewId) const {
    const int32_t perRepetition = ObjectsPerRepetition();
    if (perRepetition == 0) return nullptr;
    return layerMeta->GetConfigCache(layerConfigIdx)
        .orderedTrackObjectData[static_cast<size_t>(viewId % perRepetition)];
}

float TrackNodeLayerMgr::GetPositionForViewId(int32_t viewId, bool alwaysRepeatByDynamicLength) const {
    ITrackObjectData& data = *GetDataForViewId(viewId);
    const TrackNode* node = parentNode.Get();
    if (node == nullptr || !node->isDynamicTrack) return data.GetDataObject().GetTransform().GetLocalPosition().z;
    const TrackLayer& layer = *layerMeta->layerTemplate;
    const float repeat =
        alwaysRepeatByDynamicLength || layer.isRefTrackDynamic() ? static_cast<float>(layer.dynamicLength()) : 1.0f;
    const auto repetition = static_cast<float>(viewId / ObjectsPerRepetition());
    return m_Fit->scale * (repetition * repeat + data.layerSplineDist());
}

bool TrackNodeLayerMgr::IsSkyObjectShown(ITrackObjectData& data, float distToVrok) const {
    // TODO(trackobjects): objects whose skyMode() is not Floor show only while BoostPickupController's
    // shouldShowSkyCoins() holds and their span (m_DistanceUnscaled - distToVrok plus scale times the pooling range)
    // meets the boost's span (SkyPartial) or lies inside it (SkyComplete); every object is a floor object until the
    // data carries its sky mode.
    return true;
}

void TrackNodeLayerMgr::TakeView(int32_t viewId, ITrackObjectData& data, ThemePoolGroup& globalAssetPools,
                                 int32_t repetition) {
    // TODO(trackobjects): the view type is TrackObjectTrackViewFactory::Instance().ViewTypeForData(data); with no
    // type or no view pool of it in parentNode->parentBuilder->layerObjectPools, log "Object Pool does not exist for
    // type:{0} from object:{1} from Layer:{2}" and skip the object. Otherwise take a token, count the view live
    // before binding (a throwing bind must not leave the count short), parent it under this manager, activate it,
    // tell the optimiser, and bind it with OnAppliedToTrackV2(piece, globalAssetPools, m_Fit, data,
    // R * scale * repetition, the largest float, scale).
}

void TrackNodeLayerMgr::UpdateViewAssetsInRange(ThemePoolGroup& globalAssetPools, float vrokDistAlongTrack,
                                                float objectRangeAhead, float objectRangeBehind, float assetRangeAhead,
                                                float assetRangeBehind, TrackLayer::RangeType rangeType) {
    if (m_MaxLayerViews == 0) return;
    assetRangeAhead = std::min(assetRangeAhead, objectRangeAhead);
    assetRangeBehind = std::min(assetRangeBehind, objectRangeBehind);
    TrackOptimiser* optimiser = TrackOptimiser::Instance().Get();
    const auto& objects = layerMeta->GetConfigCache(layerConfigIdx).orderedTrackObjectData;
    const int32_t perRepetition = static_cast<int32_t>(objects.size());

    for (int32_t viewId = 0; viewId < m_MaxLayerViews; ++viewId) {
        const auto slot = static_cast<size_t>(viewId);
        ITrackObjectData& data = *objects[static_cast<size_t>(viewId % perRepetition)];
        const float dist = vrokDistAlongTrack - GetPositionForViewId(viewId);
        const bool inRange =
            viewStates[slot] != ViewState::Destroyed &&
            TrackLayer::IsInRange(data, m_Fit->scale, dist, objectRangeAhead, objectRangeBehind, rangeType) &&
            IsSkyObjectShown(data, dist);
        if (inRange && views[slot] == nullptr) {
            if (optimiser == nullptr || optimiser->CanEnableThisFrame(data)) {
                TakeView(viewId, data, globalAssetPools, viewId / perRepetition);
            }
        } else if (!inRange && views[slot] != nullptr) {
            if (optimiser == nullptr || optimiser->CanDisableThisFrame(data)) {
                if (optimiser != nullptr) optimiser->OnTrackObjectDisabled(data);
                RemoveView(viewId);
            }
        }
        if (views[slot] != nullptr && data.GetDataObject().IsActiveSelf()) {
            // TODO(trackobjects): views[slot]->UpdateAssetsInRangeV2(dist, assetRangeAhead, assetRangeBehind).
        }
    }
}

void TrackNodeLayerMgr::DestroyViewsInRange(float vrokDistAlongTrack, float destroyRangeAhead, float destroyRangeBehind,
                                            TrackLayer::RangeType rangeType, DestroyType destroyType) {
    for (int32_t viewId = 0; viewId < m_MaxLayerViews; ++viewId) {
        const auto slot = static_cast<size_t>(viewId);
        if (viewStates[slot] == ViewState::Destroyed) continue;
        ITrackObjectData& data = *GetDataForViewId(viewId);
        // TODO(trackobjects): skip data.indestructable() and sky objects; UnderBoost spares visibleDuringBoost(),
        // BoostLandingPoint destroys only destroyOnBoostEnd(); SkateboardCollision excludes nothing more.
        const float dist = vrokDistAlongTrack - GetPositionForViewId(viewId, true);
        bool hit = false;
        if (views[slot] != nullptr) {
            // TODO(trackobjects): the live view decides: views[slot]->HasAssetsInRange(dist, destroyRangeAhead,
            // destroyRangeBehind, rangeType).
            hit = TrackLayer::IsInRange(data, m_Fit->scale, dist, destroyRangeAhead, destroyRangeBehind, rangeType);
        } else {
            // Everything behind counts.
            hit = TrackLayer::IsInRange(data, m_Fit->scale, dist, destroyRangeAhead, kLargestDistance, rangeType);
        }
        if (!hit) continue;
        viewStates[slot] = ViewState::Destroyed;
        RemoveView(viewId);
        DestroyGroup(data.contiguousGroup());
    }
}

void TrackNodeLayerMgr::DestroyGroup(std::string_view contiguousGroup) {
    if (contiguousGroup.empty() || m_MaxLayerViews == 0) return;
    const std::vector<int32_t>* members =
        layerMeta->GetConfigCache(layerConfigIdx).GetDataIndexesForGroup(contiguousGroup);
    if (members == nullptr) return;
    const int32_t perRepetition = ObjectsPerRepetition();
    for (int32_t first = 0; first < m_MaxLayerViews; first += perRepetition) {
        for (int32_t member : *members) {
            const int32_t viewId = first + member;
            const auto slot = static_cast<size_t>(viewId);
            if (viewStates[slot] == ViewState::Destroyed) continue;
            viewStates[slot] = ViewState::Destroyed;
            RemoveView(viewId);
        }
    }
}

void TrackNodeLayerMgr::DebugLogDestroytems(std::string_view message, const engine::SceneObject& source) const {
    engine::Log::Info("{} ({})", message, source.GetName());
}

void TrackNodeLayerMgr::DebugLogDestroytems(std::string_view message, int32_t viewId) const {
    // TODO(trackobjects): name the slot's view object when it has one.
    if (const ITrackObjectData* data = GetDataForViewId(viewId)) DebugLogDestroytems(message, data->GetDataObject());
}

}  // namespace game
