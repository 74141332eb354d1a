/*
 * Computes every placement for the piece's spline when the view is bound, then holds a pooled
 * model only for those near the player. Placements sit in fixed arrays sharing one index, and a
 * non-null token in a slot is the sole record that its model is held. Range updates compare stored
 * distances with the player's and take or return slot by slot. Removal hands back the held models
 * before it forgets the pool and the data, so a binding must come before updates and a removal
 * after them.
 */
#include "trackobjects/scatter/ScatterSplineTrackView.h"

#include <limits>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "spline/baked/IBakedSpline.h"
#include "spline/pool/AssetToken.h"
#include "spline/pool/IThemedAssetPool.h"
#include "track/piece/TrackBase.h"

namespace game {

DESCRIBE(ScatterSplineTrackView, engine::Component) {}

void ScatterSplineTrackView::OnCreated() {
    // Each view scatters differently, and differently from run to run.
    const int seed = engine::Random::Global().Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    // The cast wraps negative seeds into the unsigned range, so -1 becomes 4294967295 and no seed
    // is lost.
    m_Random = engine::Random(static_cast<uint32_t>(seed));
    if (m_Placements == nullptr) m_Placements = std::make_unique<Placements>();
}

ITrackObjectData* ScatterSplineTrackView::iData() const {
    return m_Data.Get();
}

void ScatterSplineTrackView::OnAppliedToTrackV2(TrackBase& track, IThemedAssetPool& assetPool, TrackLayerCache*,
                                                ITrackObjectData& data, float, float, float layerScale) {
    auto* scatterData = dynamic_cast<ScatterSplineData*>(&data);
    // Data of the wrong type is rejected before any member changes.
    if (scatterData == nullptr) throw std::invalid_argument("ScatterSplineTrackView needs ScatterSplineData");
    if (m_Placements == nullptr) m_Placements = std::make_unique<Placements>();
    m_Data = engine::Ref<ScatterSplineData>(scatterData);
    m_GlobalAssetPool = &assetPool;
    m_TrackLayerScale = layerScale;
    m_OffsetSpline = scatterData->GetOffsetSpline(track.GetCachedSpline(scatterData->splineName()));
    // Zeroed before the spline check, so a failed lookup leaves the update loop with nothing to
    // visit.
    m_TargetModelCount = 0;
    if (m_OffsetSpline == nullptr) {
        engine::Log::Error("{} could not find spline:'{}' on track:{}", GetSceneObject().GetName(),
                           scatterData->splineName(), track.GetSceneObject().GetName());
        return;
    }
    Placements& p = *m_Placements;
    // Only the first m_TargetModelCount entries of the arrays belong to this binding; the loops
    // below must stop there.
    m_TargetModelCount = scatterData->ScatterAlongSpline(p.positions.data(), p.rotations.data(), p.localScales.data(),
                                                         p.localDistances.data(), *m_OffsetSpline, 0,
                                                         m_OffsetSpline->Length(), m_Random);
}

void ScatterSplineTrackView::UpdateAssetsInRangeV2(float distViewToVrok, float assetRangeAhead,
                                                   float assetRangeBehind) {
    if (m_Data.Get() == nullptr) return;
    const Placements& p = *m_Placements;
    for (int32_t i = 0; i < m_TargetModelCount; ++i) {
        // Positive means ahead of the player, and both limits are inclusive. With the player at
        // 50, 100 ahead and 20 behind, a placement at 140 (diff 90) is held and one at 25 (diff
        // -25) is returned.
        const float diff = p.localDistances[static_cast<size_t>(i)] - distViewToVrok;
        const bool inRange = -assetRangeBehind <= diff && diff <= assetRangeAhead;
        const bool held = p.modelTokens[static_cast<size_t>(i)] != nullptr;
        if (inRange && !held) {
            Take(i);
        } else if (!inRange && held) {
            Return(i);
        }
    }
}

void ScatterSplineTrackView::Take(int32_t i) {
    Placements& p = *m_Placements;
    const auto index = static_cast<size_t>(i);
    m_GlobalAssetPool->Take(m_Data->modelPath, p.modelTokens[index]);
    AssetToken* token = p.modelTokens[index];
    if (token == nullptr) return;  // the pool says why; tried again next update
    if (engine::SceneObject* model = token->assetSceneObject()) {
        model->SetActive(true);
        // The parent is set first because the local scale is relative to it, and the later writes
        // replace whatever pose the reparenting left.
        model->GetTransform().SetParent(&GetTransform(), true);
        model->GetTransform().SetPositionAndRotation(p.positions[index], p.rotations[index]);
        model->GetTransform().SetLocalScale(p.localScales[index]);
    }
    // Counts held tokens, even one without a scene object, to match the decrement in Return.
    ++m_ActualModelCount;
}

void ScatterSplineTrackView::Return(int32_t i) {
    // A reference to the slot itself, so clearing it marks the placement as free to be taken
    // again.
    AssetToken*& token = m_Placements->modelTokens[static_cast<size_t>(i)];
    token->Return();
    token = nullptr;
    --m_ActualModelCount;
}

bool ScatterSplineTrackView::HasAssetsInRange(float distToVrok, float rangeAhead, float rangeBehind,
                                              TrackLayer::RangeType rangeType) {
    ScatterSplineData* scatterData = m_Data.Get();
    return scatterData != nullptr &&
           TrackLayer::IsInRange(*scatterData, m_TrackLayerScale, distToVrok, rangeAhead, rangeBehind, rangeType);
}

void ScatterSplineTrackView::OnRemovalFromTrackV2() {
    if (m_ActualModelCount > 0) {
        // Must run while the target count and tokens are still intact; the resets below would hide
        // the held slots.
        for (int32_t i = 0; i < m_TargetModelCount; ++i) {
            if (m_Placements->modelTokens[static_cast<size_t>(i)] != nullptr) Return(i);
        }
    }
    m_Data = {};
    m_GlobalAssetPool = nullptr;
    m_OffsetSpline.reset();
    m_TargetModelCount = 0;
}

}  // namespace game
