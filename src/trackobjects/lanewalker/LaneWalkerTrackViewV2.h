#pragma once
#include "trackobjects/lanewalker/LaneWalkerTrackViewBaseV2.h"

namespace game {

class AssetToken;

/// The view of a single lane walker: one model that walks and one collision that waits at the intersection.
class LaneWalkerTrackViewV2 : public LaneWalkerTrackViewBaseV2 {
    DESCRIBED(LaneWalkerTrackViewV2);

public:
    void SetModelsActive(bool active) override;
    void UpdateModelPosition(UpdateType update, float distanceTravelled, float curveDistance, engine::KitSpline* curve,
                             float scaleZ) override;
    bool HasModels() const override { return m_ModelToken != nullptr; }
    void TakeModels() override;
    void ReturnModels() override;

    engine::SceneObject* modelObject() const;
    engine::SceneObject* collisionObject() const;

private:
    AssetToken* m_ModelToken = nullptr;
    AssetToken* m_CollisionToken = nullptr;
};

}  // namespace game
