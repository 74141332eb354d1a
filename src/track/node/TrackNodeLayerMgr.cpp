/*
 * Streams one layer's objects on a track piece through a fixed table of view slots, borrowing the
 * views from pools keyed by view type. SetLayer has to run first: it looks up how the layer fits
 * the piece and derives the slot count, which stays 0 when there is nothing to show and leaves the
 * later loops with no work. Each streaming update compares the slots' positions with the player's,
 * then takes, returns or refreshes their views. The destruction pass writes marks into the same
 * table, and streaming reads them to keep those objects away until ClearLayer resets them.
 */
#include "track/node/TrackNodeLayerMgr.h"

#include <fmt/format.h>

#include <limits>

#include "core/wispcat/DebugUtil.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "run/boost/BoostPickupController.h"
#include "run/flow/GameController.h"
#include "spline/pool/AssetPool.h"
#include "spline/pool/AssetToken.h"
#include "spline/pool/ObjectPoolGroup.h"
#include "spline/pool/ThemePoolGroup.h"
#include "track/builder/TrackBuilder.h"
#include "track/endless/EndlessTrackController.h"
#include "track/matrix/TrackLayerCache.h"
#include "track/matrix/TrackLayerMeta.h"
#include "track/node/TrackNode.h"
#include "track/node/TrackOptimiser.h"
#include "trackobjects/ITrackObjectData.h"
#include "trackobjects/base/ITrackObjectTrackView.h"

namespace game {

DESCRIBE(TrackNodeLayerMgr, engine::Component) {
    FIELD(parentNode);
}

namespace {

// Serves as a range without a practical limit.
constexpr float kLargestDistance = std::numeric_limits<float>::max();

}  // namespace

// Returns 0 when no layer is held, when the index is -1 or when it lies past the cached
// configurations. Callers that divide by the result rely on a non-zero slot count, which SetLayer
// sets only from a non-zero object count.
int32_t TrackNodeLayerMgr::ObjectsPerRepetition() const {
    if (layerMeta == nullptr || layerConfigIdx < 0 ||
        layerConfigIdx >= static_cast<int32_t>(layerMeta->configCaches.size())) {
        return 0;
    }
    return static_cast<int32_t>(layerMeta->GetConfigCache(layerConfigIdx).orderedTrackObjectData.size());
}

// Starts from a cleared state, so each early return below leaves the slot count at 0 and the
// streaming and destruction loops idle, even though layerMeta stays set and HasLayer answers true.
void TrackNodeLayerMgr::SetLayer(TrackLayerMeta* meta, const ResourceMan::Context* context, int32_t configIdx) {
    ClearLayer();
    layerMeta = meta;
    m_Context = context;
    layerConfigIdx = configIdx;
    if (meta == nullptr) return;

    const int32_t configCount = meta->layerTemplate != nullptr ? meta->layerTemplate->configurationCount()
                                                               : static_cast<int32_t>(meta->configCaches.size());
    // An index past the end is only logged here. If the cached configurations do not reach it
    // either, ObjectsPerRepetition gives 0 and the layer ends up with no slots.
    if (configIdx != -1 && configIdx >= configCount) {
        engine::Log::Error("Provided Layer Config:{} is out of range of Layer's configuration count:{} Layer:{}",
                           configIdx, configCount, meta->layerPath);
    }
    const TrackNode* node = parentNode.Get();
    const std::string_view trackPath =
        node != nullptr ? std::string_view(node->trackTemplatePath()) : std::string_view();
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
        // Drops whatever the failed lookup may have left behind, so that layerTrackCache reports
        // no fit.
        m_Fit = nullptr;
        return;  // no fit: the layer is held but shows nothing
    }
    // One slot per object and repetition: a fit of 5 iterations with 12 objects each needs 60
    // slots.
    const int32_t views = m_Fit->iterations * ObjectsPerRepetition();
    // The slot arrays have a fixed size, so a layer that needs more is refused whole instead of
    // being cut off partway through a repetition.
    if (views > kMaxViews) {
        engine::Log::Error("Layer {} needs {} views on {}, more than the {} a layer manager holds", meta->layerPath,
                           views, trackPath, kMaxViews);
        return;
    }
    m_MaxLayerViews = views;
    // The views stream in under this object: room for all of them at once, not a growth step for each doubling.
    GetSceneObject().ReserveChildren(static_cast<size_t>(views));
}

// The order matters: giving back the views and resetting the marks both loop up to
// m_MaxLayerViews, so that count may only drop to 0 after them. Calling this with no layer held
// does nothing harmful, as both loops are then empty.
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

// Stops as soon as the active count reaches 0, so a long layer with a few views near its start is
// not scanned to the end. Destroyed marks are kept.
void TrackNodeLayerMgr::ReturnAllViewObjects() {
    for (int32_t viewId = 0; viewId < m_MaxLayerViews && m_ActiveViewCount > 0; ++viewId) {
        if (views[static_cast<size_t>(viewId)] != nullptr) RemoveView(viewId);
    }
}

// Clears the marks of the slots in use only, so it has to run while m_MaxLayerViews still holds
// the old layer's count.
void TrackNodeLayerMgr::ResetViewStates() {
    for (int32_t viewId = 0; viewId < m_MaxLayerViews; ++viewId) {
        viewStates[static_cast<size_t>(viewId)] = ViewState::None;
    }
    m_WaitingReported.reset();
}

// An empty slot is accepted and ignored, which lets the destruction code call this without
// checking for a view first. The Destroyed mark is left as it is.
void TrackNodeLayerMgr::RemoveView(int32_t viewId) {
    const auto slot = static_cast<size_t>(viewId);
    if (views.at(slot) == nullptr) return;
    ITrackObjectTrackView* view = views[slot];
    AssetToken* token = viewTokens[slot];
    // The slot is emptied and the count lowered before the view is told, so code reached from the
    // removal call already finds the slot free and cannot return the same token twice. The view
    // detaches before its token goes back, because from then on the pool may hand it out again.
    views[slot] = nullptr;
    viewTokens[slot] = nullptr;
    --m_ActiveViewCount;
    view->OnRemovalFromTrackV2();
    if (token != nullptr) token->Return();
}

// Repetitions share the same data objects, so the slot number is reduced to an index within one
// repetition: with 3 objects, slot 7 gives object 1. Null means that no usable configuration is
// held.
ITrackObjectData* TrackNodeLayerMgr::GetDataForViewId(int32_t viewId) const {
    const int32_t perRepetition = ObjectsPerRepetition();
    if (perRepetition == 0) return nullptr;
    return layerMeta->GetConfigCache(layerConfigIdx)
        .orderedTrackObjectData[static_cast<size_t>(viewId % perRepetition)];
}

float TrackNodeLayerMgr::RepeatLength(bool alwaysRepeatByDynamicLength) const {
    const TrackLayer* layer = layerMeta != nullptr ? layerMeta->layerTemplate : nullptr;
    if (layer == nullptr) return 1.0f;
    return alwaysRepeatByDynamicLength || layer->isRefTrackDynamic() ? static_cast<float>(layer->dynamicLength())
                                                                     : 1.0f;
}

// Needs a slot of a held layer, since the data is used without a null check. On a piece that is
// not dynamic the object's own local z is the answer, with no scale or repetition added. On a
// dynamic piece, with 3 objects per repetition, slot 7 lies in repetition 2; with a repeat length
// of 20, a spline distance of 5 and a scale of 1.5 it sits at 1.5 * (2 * 20 + 5) = 67.5.
float TrackNodeLayerMgr::GetPositionForViewId(int32_t viewId, bool alwaysRepeatByDynamicLength) const {
    ITrackObjectData& data = *GetDataForViewId(viewId);
    const TrackNode* node = parentNode.Get();
    if (node == nullptr || !node->isDynamicTrack) return data.GetDataObject().GetTransform().GetLocalPosition().z;
    const int32_t repetition = viewId / ObjectsPerRepetition();  // whole repetitions before this view
    return m_Fit->scale *
           (static_cast<float>(repetition) * RepeatLength(alwaysRepeatByDynamicLength) + data.layerSplineDist());
}

// Anything other than a floor object needs a boost that currently shows sky coins as well as a
// running endless controller; if one of them is absent, the object stays hidden.
bool TrackNodeLayerMgr::IsSkyObjectShown(ITrackObjectData& data, float distToVrok) const {
    const eTrackObjectSkyMode mode = data.skyMode();
    if (mode == eTrackObjectSkyMode::Floor) return true;
    const BoostPickupController* boost = BoostPickupController::Instance().Get();
    if (boost == nullptr || !boost->shouldShowSkyCoins()) return false;
    const GameController* game = GameController::Instance().Get();
    const EndlessTrackController* controller = game != nullptr ? game->endlessController.Get() : nullptr;
    if (controller == nullptr || m_Fit == nullptr) return false;
    // The object's span in run distance against the boost's flight.
    const float placement = controller->runner.m_DistanceUnscaled - distToVrok;
    const float start = placement + data.poolingRangeMin() * m_Fit->scale;
    const float end = placement + data.poolingRangeMax() * m_Fit->scale;
    const float boostStart = boost->startDistanceUnscaled();
    const float boostEnd = boost->endDistanceUnscaled();
    if (mode == eTrackObjectSkyMode::SkyComplete) return start >= boostStart && end <= boostEnd;
    // Spans that only touch still overlap.
    return end >= boostStart && start <= boostEnd;
}

// Fills an empty slot with a pooled view and binds it to the object. On failure the slot stays
// empty: an exhausted pool is tried again at the next update, whereas an object whose binding
// throws is marked Destroyed and not tried again.
void TrackNodeLayerMgr::TakeView(int32_t viewId, ITrackObjectData& data, ThemePoolGroup& globalAssetPools,
                                 int32_t repetition) {
    TrackNode* node = parentNode.Get();
    TrackBase* piece = node != nullptr ? node->trackInstance.Get() : nullptr;
    if (piece == nullptr) return;
    // The same type the layer counted when the view pools were sized.
    const std::string_view viewType = data.ViewType();
    const engine::TypeInfo* type = viewType.empty() ? nullptr : engine::TypeInfo::Find(viewType);
    TrackBuilder* builder = node->parentBuilder.Get();
    ObjectPoolGroup* viewPools = builder != nullptr ? builder->layerObjectPools.Get() : nullptr;
    AssetPool* pool = nullptr;
    if (type == nullptr || viewPools == nullptr || !viewPools->TryGetAssetPool(*type, pool)) {
        engine::Log::Error("Object Pool does not exist for type:{} from object:{} from Layer:{}", viewType,
                           data.GetDataObject().GetName(), layerMeta != nullptr ? layerMeta->layerPath : "");
        return;
    }
    AssetToken* taken = nullptr;
    try {
        taken = &pool->Take();
    } catch (const std::exception& error) {
        // An exhausted pool: the object waits for a view to come free, and says so once while it waits.
        const auto slot = static_cast<size_t>(viewId);
        if (m_WaitingReported.test(slot)) return;
        m_WaitingReported.set(slot);
        engine::Log::Error("{} (object:{} from Layer:{})", error.what(), data.GetDataObject().GetName(),
                           layerMeta != nullptr ? layerMeta->layerPath : "");
        return;
    }
    // A successful take clears the report flag, so a later shortage for this slot is logged again.
    m_WaitingReported.reset(static_cast<size_t>(viewId));
    AssetToken& token = *taken;
    // A token whose asset is not a track-object view goes straight back, since nothing in the slot
    // table would remember to return it.
    auto* view = dynamic_cast<ITrackObjectTrackView*>(token.asset());
    if (view == nullptr) {
        token.Return();
        engine::Log::Error("Object Pool for type:{} holds no track-object views (object:{})", viewType,
                           data.GetDataObject().GetName());
        return;
    }
    const auto slot = static_cast<size_t>(viewId);
    // Counted before binding, so that a bind that throws leaves a view that is given back like any other.
    views[slot] = view;
    viewTokens[slot] = &token;
    ++m_ActiveViewCount;
    view->transform().SetParent(&GetTransform(), false);
    view->sceneObject().SetActive(true);
    // The optimiser is told only once a view has really been taken, so failed attempts are not
    // reported to it as enabled objects.
    if (TrackOptimiser* optimiser = TrackOptimiser::Instance().Get()) optimiser->OnTrackObjectEnabled(data);
    // The same repetition length that places the object, so that the view and the streaming agree on where it is.
    const float repeat = node->isDynamicTrack ? RepeatLength(false) : 0.0f;
    try {
        view->OnAppliedToTrackV2(*piece, globalAssetPools, m_Fit, data,
                                 repeat * m_Fit->scale * static_cast<float>(repetition), kLargestDistance,
                                 m_Fit->scale);
    } catch (const std::exception& error) {
        SkipBrokenObject(viewId, data, error);
    }
}

void TrackNodeLayerMgr::SkipBrokenObject(int32_t viewId, ITrackObjectData& data, const std::exception& error) {
    engine::Log::Error("[Track] Skipping {} in layer {}: {}", data.GetDataObject().GetName(),
                       layerMeta != nullptr ? layerMeta->layerPath : "", error.what());
    // Kept out of the stream for as long as the layer is held, so that the fault is reported once.
    viewStates[static_cast<size_t>(viewId)] = ViewState::Destroyed;
    RemoveView(viewId);
}

// Walks the slots once per update. The early return also guards the code after it: a non-zero slot
// count implies a held layer, a fit and at least one object per repetition, so the modulo and the
// scale are valid.
void TrackNodeLayerMgr::UpdateViewAssetsInRange(ThemePoolGroup& globalAssetPools, float vrokDistAlongTrack,
                                                float objectRangeAhead, float objectRangeBehind, float assetRangeAhead,
                                                float assetRangeBehind, TrackLayer::RangeType rangeType) {
    if (m_MaxLayerViews == 0) return;
    // Assets are never requested further out than the objects themselves: an asset range of 80
    // with an object range of 50 becomes 50.
    assetRangeAhead = std::min(assetRangeAhead, objectRangeAhead);
    assetRangeBehind = std::min(assetRangeBehind, objectRangeBehind);
    TrackOptimiser* optimiser = TrackOptimiser::Instance().Get();
    const auto& objects = layerMeta->GetConfigCache(layerConfigIdx).orderedTrackObjectData;
    const int32_t perRepetition = static_cast<int32_t>(objects.size());

    for (int32_t viewId = 0; viewId < m_MaxLayerViews; ++viewId) {
        const auto slot = static_cast<size_t>(viewId);
        ITrackObjectData& data = *objects[static_cast<size_t>(viewId % perRepetition)];
        // Positive when the player has passed the object, negative while it is still ahead.
        const float dist = vrokDistAlongTrack - GetPositionForViewId(viewId);
        const bool inRange =
            viewStates[slot] != ViewState::Destroyed &&
            TrackLayer::IsInRange(data, m_Fit->scale, dist, objectRangeAhead, objectRangeBehind, rangeType) &&
            IsSkyObjectShown(data, dist);
        if (inRange && views[slot] == nullptr) {
            // When the optimiser refuses, the slot is left unchanged and the next update asks
            // again. The same holds for returning a view below.
            if (optimiser == nullptr || optimiser->CanEnableThisFrame(data)) {
                TakeView(viewId, data, globalAssetPools, viewId / perRepetition);
            }
        } else if (!inRange && views[slot] != nullptr) {
            if (optimiser == nullptr || optimiser->CanDisableThisFrame(data)) {
                if (optimiser != nullptr) optimiser->OnTrackObjectDisabled(data);
                RemoveView(viewId);
            }
        }
        // The slot is read again because the steps above may have filled or emptied it. A view
        // taken just now gets its first asset update in this same pass, and one whose return was
        // put off is still updated.
        if (views[slot] != nullptr && views[slot]->sceneObject().IsActiveSelf()) {
            try {
                views[slot]->UpdateAssetsInRangeV2(dist, assetRangeAhead, assetRangeBehind);
            } catch (const std::exception& error) {
                SkipBrokenObject(viewId, data, error);
            }
        }
    }
}

// Only floor objects that are not indestructable can be hit, and two of the destroy types narrow
// this further by the object's own flags. Slots without a view are tested too, so an object that
// has not streamed in yet can be marked and will then not appear.
void TrackNodeLayerMgr::DestroyViewsInRange(float vrokDistAlongTrack, float destroyRangeAhead, float destroyRangeBehind,
                                            TrackLayer::RangeType rangeType, DestroyType destroyType) {
    for (int32_t viewId = 0; viewId < m_MaxLayerViews; ++viewId) {
        const auto slot = static_cast<size_t>(viewId);
        if (viewStates[slot] == ViewState::Destroyed) continue;
        ITrackObjectData& data = *GetDataForViewId(viewId);
        if (data.indestructable() || data.skyMode() != eTrackObjectSkyMode::Floor) continue;
        if (destroyType == DestroyType::UnderBoost && data.visibleDuringBoost()) continue;
        if (destroyType == DestroyType::BoostLandingPoint && !data.destroyOnBoostEnd()) continue;
        const float dist = vrokDistAlongTrack - GetPositionForViewId(viewId, true);
        bool hit = false;
        // A live view answers for its own assets, while an empty slot can be judged only by the
        // object's data.
        if (views[slot] != nullptr) {
            hit = views[slot]->HasAssetsInRange(dist, destroyRangeAhead, destroyRangeBehind, rangeType);
        } else {
            // Everything behind counts.
            hit = TrackLayer::IsInRange(data, m_Fit->scale, dist, destroyRangeAhead, kLargestDistance, rangeType);
        }
        if (!hit) continue;
        // Marking first means DestroyGroup skips this slot when it reaches the object among its
        // group's members.
        viewStates[slot] = ViewState::Destroyed;
        RemoveView(viewId);
        DestroyGroup(data.contiguousGroup());
    }
}

// Destroys the named group in every repetition, not just the one that was hit, and without testing
// the members' own range or flags. With 4 objects per repetition, 12 slots and members 1 and 2, it
// marks slots 1, 2, 5, 6, 9 and 10. An empty name means the object belongs to no group.
void TrackNodeLayerMgr::DestroyGroup(std::string_view contiguousGroup) {
    if (contiguousGroup.empty() || m_MaxLayerViews == 0) return;
    const std::vector<int32_t>* members =
        layerMeta->GetConfigCache(layerConfigIdx).GetDataIndexesForGroup(contiguousGroup);
    if (members == nullptr) return;
    const int32_t perRepetition = ObjectsPerRepetition();
    // The step cannot be 0, because a non-zero slot count was computed from this same object
    // count.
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
    DebugUtil::Log(message, &source);
}

// Names the live view's object as the source if there is one, otherwise the data object behind the
// slot. With neither, nothing is logged.
void TrackNodeLayerMgr::DebugLogDestroytems(std::string_view message, int32_t viewId) const {
    const auto slot = static_cast<size_t>(viewId);
    if (slot < views.size() && views[slot] != nullptr) {
        DebugLogDestroytems(message, views[slot]->sceneObject());
        return;
    }
    if (const ITrackObjectData* data = GetDataForViewId(viewId)) DebugLogDestroytems(message, data->GetDataObject());
}

}  // namespace game
