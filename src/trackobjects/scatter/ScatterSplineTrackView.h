#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "engine/math/MathTypes.h"
#include "engine/math/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "trackobjects/base/ITrackObjectTrackView.h"
#include "trackobjects/scatter/ScatterSplineData.h"

namespace game {

class AssetToken;
class IBakedSpline;

/// Scatters a decoration model along its spline once per binding, with its own generator, then holds one pooled
/// model per placement while the player is near it.
class ScatterSplineTrackView final : public engine::Component, public ITrackObjectTrackView {
    DESCRIBED(ScatterSplineTrackView);

public:
    static constexpr size_t kMaxObjects = ScatterSplineData::kMaxObjects;

    void OnCreated() override;

    engine::Transform& transform() const override { return GetTransform(); }
    engine::SceneObject& sceneObject() const override { return GetSceneObject(); }
    ITrackObjectData* iData() const override;
    void OnAppliedToTrackV2(TrackBase& track, IThemedAssetPool& assetPool, TrackLayerCache* layerCache,
                            ITrackObjectData& data, float distanceOffset, float distanceMax, float layerScale) override;
    void OnRemovalFromTrackV2() override;
    void UpdateAssetsInRangeV2(float distViewToVrok, float assetRangeAhead, float assetRangeBehind) override;
    bool HasAssetsInRange(float distToVrok, float rangeAhead, float rangeBehind,
                          TrackLayer::RangeType rangeType) override;

    int32_t targetModelCount() const { return m_TargetModelCount; }
    int32_t actualModelCount() const { return m_ActualModelCount; }
    float localDistance(int32_t i) const { return m_Placements->localDistances[static_cast<size_t>(i)]; }
    engine::Random& random() { return m_Random; }

private:
    void Take(int32_t i);
    void Return(int32_t i);

    /// The fixed placement arrays, made once per view.
    struct Placements {
        std::array<engine::Vector3, kMaxObjects> positions;
        std::array<engine::Quaternion, kMaxObjects> rotations;
        std::array<engine::Vector3, kMaxObjects> localScales;
        std::array<float, kMaxObjects> localDistances;
        std::array<AssetToken*, kMaxObjects> modelTokens{};
    };

    engine::Ref<ScatterSplineData> m_Data;
    float m_TrackLayerScale = 1;
    std::unique_ptr<Placements> m_Placements;
    int32_t m_TargetModelCount = 0;
    int32_t m_ActualModelCount = 0;
    IThemedAssetPool* m_GlobalAssetPool = nullptr;
    /// Borrowed from the piece or made for the offset; shared either way.
    std::shared_ptr<IBakedSpline> m_OffsetSpline;
    engine::Random m_Random;
};

}  // namespace game
