#pragma once
#include <memory>

#include "engine/math/AnimationCurve.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

/// Fades a pipe's fog cap by the camera's distance: clear far away, solid up close.
class PipeFogCapFader final : public engine::Component {
    DESCRIBED(PipeFogCapFader);

public:
    void OnFrame() override;
    void OnDestroyed() override { materialInstance.reset(); }

    std::shared_ptr<engine::Material> referenceMaterial;
    /// Alpha over the closeness: 0 at `maxDistance`, 1 at `minDistance`.
    engine::AnimationCurve alphaCurve;
    float maxDistance = 0;  // metres
    float minDistance = 0;  // metres
    /// Used when the scene has no main camera.
    engine::Ref<engine::Camera> testCamera;
    /// The cap's own copy of the reference material.
    std::shared_ptr<engine::Material> materialInstance;

private:
    engine::Ref<engine::MeshRenderer> m_Renderer;
};

}  // namespace game
