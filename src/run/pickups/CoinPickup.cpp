/*
 * Keeps a coin in the pickup manager's coin list from creation to destruction, while the base
 * class lists it as a live collectable only between enable and disable. A disabled coin therefore
 * still follows a switch of look.
 */
#include "run/pickups/CoinPickup.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "run/pickups/PickupManager.h"

namespace game {

DESCRIBE(CoinPickup, PickupBase) {
    FIELD(coinTransform);
    FIELD(glowRenderer);
    FIELD(coinModel);
    FIELD(footballModel);
    FIELD(localRotOffset);
    METHOD(SetFootballMode);
}

void CoinPickup::OnCreated() {
    PickupBase::OnCreated();
    // Lets code that holds only a PickupBase reach the coin without a cast.
    m_CoinPickup = this;
    if (engine::MeshRenderer* glow = glowRenderer.Get()) glowTrans = &glow->GetTransform();
    SetFootballMode(false);
    if (PickupManager* manager = PickupManager::Instance().Get()) manager->RegisterCoin(*this);
}

void CoinPickup::OnDestroyed() {
    // At shutdown the manager may already be gone.
    if (PickupManager* manager = PickupManager::Instance().Get()) manager->DeregisterCoin(*this);
}

void CoinPickup::OnEnabled() {
    PickupBase::OnEnabled();
    if (engine::Transform* model = coinTransform.Get()) {
        const glm::vec3 position = model->GetPosition();
        // Height is dropped: a model at (3, 1, 4) gives 5. It is measured once per enable, so
        // later movement leaves the phase alone.
        distance = glm::length(glm::vec3(position.x, 0, position.z));
    }
}

void CoinPickup::OnDisabled() {
    PickupBase::OnDisabled();
}

void CoinPickup::SetFootballMode(bool football) {
    if (engine::SceneObject* model = footballModel.Get()) model->SetActive(football);
    if (engine::SceneObject* model = coinModel.Get()) model->SetActive(!football);
}

}  // namespace game
