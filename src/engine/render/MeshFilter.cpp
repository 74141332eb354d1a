/*
 * Shares one mesh asset until GetMesh is called, which swaps in a private copy.
 */
#include "engine/render/MeshFilter.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace engine {

DESCRIBE(MeshFilter, Component) {
    FIELD(m_Mesh);
}

void MeshFilter::OnDestroyed() {
    // A MeshRenderer caches a plain pointer to its filter; clearing it here keeps it from dangling
    // and makes the renderer search again.
    for (const auto& component : GetSceneObject().GetComponents()) {
        auto* renderer = dynamic_cast<MeshRenderer*>(component.get());
        if (renderer && renderer->m_Filter == this) renderer->m_Filter = nullptr;
    }
}

std::shared_ptr<Mesh> MeshFilter::GetMesh() {
    if (m_Mesh && !m_OwnMesh) {
        m_Mesh = std::make_shared<Mesh>(*m_Mesh);
        m_OwnMesh = true;
    }
    return m_Mesh;
}

}  // namespace engine
