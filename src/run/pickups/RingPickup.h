#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/AnimationCurve.h"
#include "run/pickups/PickupBase.h"

namespace game {

/// A ring of coins that the player flies through. Its coins cannot be collected before the ring; once it is, they
/// fly to the player, magnet or not. The template carries `DontDisableOnCollect`, so the ring stays active.
class RingPickup final : public PickupBase {
    DESCRIBED(RingPickup);

public:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnPickup() override;

    /// Authoring: names the child coins, spreads them on a circle of radius 1.5 and phases their turns.
    void ArrangeChildCoins();

    float pickupMagnetStrength = 150;
    float maxScaleDistance = 0;         // metres
    float scaleTransitionDistance = 0;  // metres
    engine::AnimationCurve scaleCurve;
    engine::Ref<engine::Transform> coinRoot;
    float rotateSpeed = 0;
    float pickedUpRotateFactor = 4;
    std::vector<engine::Ref<CoinPickup>> coins;
    std::vector<engine::Ref<engine::Transform>> coinTrans;
    std::vector<glm::vec3> localCoinPositions;
    bool isPickedUp = false;

private:
    void CollectCoins();
    /// 0 near the player, 1 once `d` is past the scale distance and its transition.
    float ScaleFade(float d) const;
};

}  // namespace game
