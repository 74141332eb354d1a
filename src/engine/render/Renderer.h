#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;
class Mesh;
class SkinnedMeshRenderer;

/// Draws a mesh with one material per submesh. Materials are shared (the asset itself) until the renderer asks for
/// its own copies with GetMaterial or GetMaterials; from then on changes to them touch this renderer alone.
class Renderer : public Component {
    DESCRIBED(Renderer);

public:
    ~Renderer() override;

    const std::vector<std::shared_ptr<Material>>& GetSharedMaterials() const { return m_Materials; }
    /// The first material, or null.
    std::shared_ptr<Material> GetSharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    /// This renderer's own copy of its first material, made on first use; null when it has none.
    std::shared_ptr<Material> GetMaterial();
    /// This renderer's own copies of every material.
    const std::vector<std::shared_ptr<Material>>& GetMaterials();
    /// Sets the first material; it counts as the renderer's own.
    void SetMaterial(std::shared_ptr<Material> material);

    bool GetReceiveShadows() const { return m_ReceiveShadows; }
    void SetReceiveShadows(bool receive) { m_ReceiveShadows = receive; }
    /// Whether some camera drew it in the last frame.
    bool IsVisible() const { return m_Visible; }

    /// The mesh drawn, or null.
    virtual const Mesh* GetDrawMesh() const = 0;
    /// This renderer as a skinned one, or null; cheaper than a cast in the draw list's loop.
    virtual SkinnedMeshRenderer* AsSkinned() { return nullptr; }
    /// The world-space box around what is drawn, as centre and half size; false when there is nothing to draw.
    virtual bool GetWorldBounds(glm::vec3& center, glm::vec3& extents) const;
    /// Called for each camera that is about to draw this renderer, before its mesh is read: geometry that faces
    /// the camera is built here.
    virtual void PrepareForCamera(const Camera& camera);
    /// Mesh space to world: the transform's, unless the geometry is built in a frame of its own.
    virtual glm::mat4 GetDrawMatrix() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class RenderSystem;

    std::vector<std::shared_ptr<Material>> m_Materials;
    std::vector<bool> m_OwnMaterials;  // per slot: a copy made for this renderer
    bool m_ReceiveShadows = true;
    bool m_Visible = false;
    int m_SystemIndex = -1;  // place in the render system's list while enabled
    int m_VisibleFrame = -1;
};

}  // namespace engine
