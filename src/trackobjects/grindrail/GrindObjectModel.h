#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "spline/pool/IAssetTokenMessages.h"
#include "trackobjects/base/TrackObjectModel.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace game {

/// A rail's model. A trick may swap the material of chosen meshes; the authored ones come back whenever the model
/// goes back to its pool.
class GrindObjectModel : public TrackObjectModel, public IAssetTokenMessages {
    DESCRIBED(GrindObjectModel);

public:
    /// The meshes whose material a trick can replace.
    std::vector<engine::Ref<engine::MeshRenderer>> trickMeshTargets;
    /// The shared trick material slot.
    static std::shared_ptr<engine::Material>& trickMaterials();
    /// The targets' shared materials as the model was created.
    std::vector<std::shared_ptr<engine::Material>> originalMaterials;

    void OnCreated() override;
    /// Every target gets `material` as its own.
    void ApplyTrickMaterial(const std::shared_ptr<engine::Material>& material);
    void RestoreOriginalMaterials();

    void OnTakenFromPool() override {}
    void OnReturnToPool() override { RestoreOriginalMaterials(); }
};

}  // namespace game
