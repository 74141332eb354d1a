/*
 * Each frame maps the camera's distance through alphaCurve and writes the result as the alpha of a
 * private material copy, so the reference material itself is not changed.
 */
#include "spline/props/PipeFogCapFader.h"

#include <glm/geometric.hpp>

#include "engine/reflect/MathFieldTraits.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

DESCRIBE(PipeFogCapFader, engine::Component) {
    FIELD(referenceMaterial);
    FIELD(alphaCurve);
    FIELD(maxDistance);
    FIELD(minDistance);
    FIELD(testCamera);
}

void PipeFogCapFader::OnFrame() {
    if (alphaCurve.Length() == 0 || !referenceMaterial) return;
    engine::Camera* camera = engine::Camera::GetMain();
    if (!camera) camera = testCamera.Get();
    if (!camera) return;
    if (!materialInstance) {
        materialInstance = std::make_shared<engine::Material>(*referenceMaterial);
        m_Renderer = GetComponent<engine::MeshRenderer>();
        if (engine::MeshRenderer* renderer = m_Renderer.Get()) renderer->SetSharedMaterial(materialInstance);
    }
    const float distance = glm::distance(camera->GetTransform().GetPosition(), GetTransform().GetPosition());
    // With maxDistance 100 and minDistance 20, a distance of 60 gives (60 - 100) / (20 - 100) =
    // 0.5. Nothing clamps the ratio here, so the curve can be read below 0 or above 1.
    const float alpha = alphaCurve.Evaluate((distance - maxDistance) / (minDistance - maxDistance));
    // Read from the reference every frame, so a later change of its colour reaches the copy.
    const glm::vec4 colour = referenceMaterial->GetColor();
    materialInstance->SetColor({colour.x, colour.y, colour.z, alpha});
}

}  // namespace game
