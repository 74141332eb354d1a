/*
 * Looks up the object's MeshFilter once and caches it; while none is found it returns null and
 * searches again on each call.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"
#include "engine/scene/SceneObject.h"

namespace engine {

DESCRIBE(MeshRenderer, Renderer) {}

const Mesh* MeshRenderer::GetDrawMesh() const {
    if (!m_Filter) m_Filter = GetSceneObject().FindComponent<MeshFilter>();
    return m_Filter ? m_Filter->GetSharedMesh().get() : nullptr;
}

}  // namespace engine
