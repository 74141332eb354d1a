#pragma once
#include "run/pickups/PickupBase.h"

namespace engine {
class MeshRenderer;
}  // namespace engine

namespace game {

/// A coin: a turning model with a glow that faces away from the camera, and a football look for a daily event.
/// The pickup manager turns it and sizes its glow each frame.
class CoinPickup final : public PickupBase {
    DESCRIBED(CoinPickup);

public:
    static constexpr float rotationSpeed = 180;  ///< degrees per second
    static constexpr float offsetFactor = 10;    ///< degrees per metre of `distance`

    void OnCreated() override;
    void OnDestroyed() override;
    void OnEnabled() override;
    void OnDisabled() override;

    /// Shows the football model and hides the coin model, or the reverse.
    void SetFootballMode(bool football);

    engine::Ref<engine::Transform> coinTransform;
    engine::Ref<engine::MeshRenderer> glowRenderer;
    engine::Ref<engine::SceneObject> coinModel;
    engine::Ref<engine::SceneObject> footballModel;
    engine::Ref<engine::Transform> glowTrans;
    /// Metres of the coin model from the world origin, across the ground; sets the phase of its turn.
    float distance = 0;
    float localRotOffset = 0;  // degrees
};

}  // namespace game
