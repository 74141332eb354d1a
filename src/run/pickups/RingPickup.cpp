/*
 * Scales and spins a ring of coins and, once the ring is picked up, pulls the coins to the player.
 * OnCreated stores the coins' places in the ring's space; OnEnabled puts them back there and
 * blocks their pickup, so one ring can be used again. OnPickup lifts the block and sets
 * isPickedUp, which OnFrame reads to attract the coins and OnDisabled reads to avoid leaving the
 * registry twice. The coins and localCoinPositions lists share their indexes.
 */
#include "run/pickups/RingPickup.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternions.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "run/pickups/CoinPickup.h"
#include "run/pickups/PickupManager.h"
#include "run/player/VrokController.h"

namespace game {

DESCRIBE(RingPickup, PickupBase) {
    FIELD(pickupMagnetStrength);
    FIELD(maxScaleDistance);
    FIELD(scaleTransitionDistance);
    FIELD(scaleCurve);
    FIELD(coinRoot);
    FIELD(rotateSpeed);
    FIELD(pickedUpRotateFactor);
    METHOD(ArrangeChildCoins);
}

namespace {
constexpr float kRingRadius = 1.5f;  // metres

/// The player's position and the metres it advanced this frame, over its top speed.
struct PlayerMotion {
    glm::vec3 position{0};
    float advancedOverMaxVelocity = 0;
};

PlayerMotion CurrentPlayerMotion() {
    PlayerMotion motion;
    if (const VrokController* player = VrokController::Instance().Get()) {
        const engine::Transform* vrok = player->m_VrokTransform.Get();
        motion.position = vrok ? vrok->GetPosition() : player->m_InterpolatedLanePosition;
        // At top speed this equals the frame time, at half speed half of it, so the ring's spin
        // slows and stops with the player.
        motion.advancedOverMaxVelocity = player->DrivingVelocityDelta() / player->m_MaxVelocity;
        return motion;
    }
    // A scene without a player controller: the collection box's centre stands for its position.
    if (PickupManager* manager = PickupManager::Instance().Get()) {
        if (engine::Transform* centre = manager->m_PickupCollection.Get()) motion.position = centre->GetPosition();
    }
    return motion;
}
}  // namespace

// With a scale distance of 20 and a transition of 10, the result stays 0 up to 30 m, is 0.5 at 35
// m and 1 from 40 m on.
float RingPickup::ScaleFade(float d) const {
    const float beyond = d - (maxScaleDistance + scaleTransitionDistance);
    // Without a transition the coins switch size at once instead of dividing by zero.
    if (scaleTransitionDistance <= 0) return beyond > 0 ? 1.0f : 0.0f;
    return engine::Mathf::Clamp01(beyond / scaleTransitionDistance);
}

void RingPickup::CollectCoins() {
    std::vector<CoinPickup*> found;
    GetSceneObject().GetComponentsInChildren(found, true);
    coins.clear();
    coinTrans.clear();
    for (CoinPickup* coin : found) {
        coins.emplace_back(coin);
        coinTrans.emplace_back(&coin->GetTransform());
    }
}

void RingPickup::OnCreated() {
    PickupBase::OnCreated();
    CollectCoins();
    localCoinPositions.clear();
    for (const auto& transform : coinTrans) {
        // Kept relative to the ring, so OnEnabled can restore the layout wherever the ring stands
        // by then.
        localCoinPositions.push_back(GetTransform().InverseTransformPoint(transform->GetPosition()));
    }
}

void RingPickup::OnEnabled() {
    PickupBase::OnEnabled();
    for (size_t i = 0; i < coins.size() && i < localCoinPositions.size(); ++i) {
        CoinPickup* coin = coins[i].Get();
        if (!coin) continue;
        // Attraction may have carried the coin off during the last use.
        coin->GetTransform().SetPosition(GetTransform().TransformPoint(localCoinPositions[i]));
        coin->m_BehaviourFlags |= IgnoredByPickup;
        coin->GetSceneObject().SetActive(true);
    }
    isPickedUp = false;
}

void RingPickup::OnPickup() {
    isPickedUp = true;
    for (const auto& coin : coins) {
        if (CoinPickup* live = coin.Get()) live->m_BehaviourFlags &= ~IgnoredByPickup;
    }
    // Names the base version because the ring's own OnDisabled does nothing once isPickedUp is
    // set.
    PickupBase::OnDisabled();  // out of the registry, while the ring and its coins stay
}

void RingPickup::OnDisabled() {
    if (!isPickedUp) PickupBase::OnDisabled();
}

void RingPickup::OnFrame() {
    const PlayerMotion player = CurrentPlayerMotion();
    if (engine::Transform* root = coinRoot.Get()) {
        const float speed = isPickedUp ? rotateSpeed * pickedUpRotateFactor : rotateSpeed;
        root->Rotate(glm::vec3(0, 0, -(speed * player.advancedOverMaxVelocity)));
    }
    const float d = glm::distance(GetTransform().GetPosition(), player.position);
    // The fade is turned round: the curve is read at 1 near the player and at 0 far away.
    const float scale = scaleCurve.Evaluate(1 - ScaleFade(d));
    const glm::quat rotation = GetTransform().GetRotation();
    for (const auto& coin : coins) {
        CoinPickup* live = coin.Get();
        if (!live) continue;
        live->GetTransform().SetLocalScale(glm::vec3(scale));
        if (isPickedUp && live->GetSceneObject().IsActiveInHierarchy()) {
            live->Attract(player.position, pickupMagnetStrength);
        }
        // Undoes the root's spin for the coin itself, so coins circle but keep the ring's facing.
        live->GetTransform().SetRotation(rotation);
    }
}

void RingPickup::ArrangeChildCoins() {
    CollectCoins();
    const auto count = static_cast<float>(coins.size());
    for (size_t i = 0; i < coins.size(); ++i) {
        CoinPickup* coin = coins[i].Get();
        if (!coin) continue;
        const auto index = static_cast<float>(i);
        coin->GetSceneObject().SetName(fmt::format("Coin {}", i));
        // Four coins get 0, 45, 90 and 135.
        coin->localRotOffset = index * 180 / count;
        // Coin 0 sits at the top and the rest follow towards positive x: of four coins, the second
        // has an angle of -90 degrees and lands at (1.5, 0).
        const float a = -(index * 360 / count) * engine::Mathf::kDeg2Rad;
        coin->GetTransform().SetLocalPosition(glm::vec3(-kRingRadius * std::sin(a), kRingRadius * std::cos(a), 0));
    }
}

}  // namespace game
