#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "spline/pool/IAssetTokenMessages.h"
#include "trackobjects/base/ITrackView.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace game {

/// On a dynamite track object: something entering its trigger sets off the explosion and hides the mesh, which
/// shows again when the object is reused.
class DynamiteExplosionEffect final : public engine::Component, public IAssetTokenMessages, public ITrackView {
    DESCRIBED(DynamiteExplosionEffect);

public:
    void OnCreated() override;
    void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
    void OnTakenFromPool() override;
    void OnReturnToPool() override {}
    engine::Transform& transform() const override { return GetTransform(); }
    engine::SceneObject& sceneObject() const override { return GetSceneObject(); }

    /// The object name of the explosion child, as its template names it.
    std::string m_ExplosionName = "Explosion";

private:
    std::vector<engine::Ref<engine::MeshRenderer>> m_Meshes;
    std::vector<engine::Ref<engine::ParticleSystem>> m_Explosion;
};

}  // namespace game
