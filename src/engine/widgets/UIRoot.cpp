/*
 * Converts between window pixels and a root's centred units, and ties the root's life to the
 * widget system. Enabling sets the scale before the root is registered, and disabling takes it off
 * the list again.
 */
#include "engine/widgets/UIRoot.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/widgets/UISystem.h"

namespace engine {

DESCRIBE(UIRoot, Component) {}

glm::vec2 UIRoot::GetScreenSize() const {
    const glm::ivec2 pixels = UISystem::Get().GetScreenPixels();
    const float aspect = static_cast<float>(pixels.x) / static_cast<float>(std::max(pixels.y, 1));
    return {static_cast<float>(kScreenHeight) * aspect, static_cast<float>(kScreenHeight)};
}

float UIRoot::GetUnitsPerPixel() const {
    return static_cast<float>(kScreenHeight) / static_cast<float>(std::max(UISystem::Get().GetScreenPixels().y, 1));
}

Corners UIRoot::GetLocalCorners() const {
    const glm::vec2 half = GetScreenSize() * 0.5f;
    // The corners run bottom left, top left, top right, bottom right.
    return {glm::vec3(-half.x, -half.y, 0), glm::vec3(-half.x, half.y, 0), glm::vec3(half.x, half.y, 0),
            glm::vec3(half.x, -half.y, 0)};
}

glm::vec2 UIRoot::PixelToUnits(glm::vec2 pixel) const {
    const glm::vec2 pixels(UISystem::Get().GetScreenPixels());
    // In a 1920x1080 window a unit is 1.5 pixels, so pixel (1920, 1080) lies at (640, 360).
    return (pixel - pixels * 0.5f) * GetUnitsPerPixel();
}

glm::vec2 UIRoot::UnitsToPixel(glm::vec2 units) const {
    const glm::vec2 pixels(UISystem::Get().GetScreenPixels());
    return units / GetUnitsPerPixel() + pixels * 0.5f;
}

UIRoot* UIRoot::Find(const Transform& transform) {
    for (const SceneObject* at = &transform.GetSceneObject(); at; at = at->GetParent()) {
        if (UIRoot* root = at->FindComponent<UIRoot>()) return root;
    }
    return nullptr;
}

void UIRoot::UpdateScale() {
    const glm::vec3 scale(kWorldHeight / static_cast<float>(kScreenHeight));
    Transform& transform = GetTransform();
    // Written only on a difference, since this runs for every root each time the draw list is
    // built.
    if (transform.GetLocalScale() != scale) transform.SetLocalScale(scale);
}

void UIRoot::OnEnabled() {
    UpdateScale();
    UISystem::Get().AddRoot(*this);
}

void UIRoot::OnDisabled() {
    // Looks the system up without UISystem::Get, which would create one if the world had none.
    if (World* world = World::Current()) {
        if (auto* system = world->GetSystem<UISystem>()) system->RemoveRoot(*this);
    }
}

}  // namespace engine
