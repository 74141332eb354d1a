#pragma once
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

/// Holds the mesh that the MeshRenderer on the same object draws.
class MeshFilter final : public Component {
    DESCRIBED(MeshFilter);

public:
    const std::shared_ptr<Mesh>& GetSharedMesh() const { return m_Mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { m_Mesh = std::move(mesh); }
    /// This object's own copy of the mesh, made on first use, so that editing it leaves the asset alone.
    std::shared_ptr<Mesh> GetMesh();

private:
    void OnDestroyed() override;

    std::shared_ptr<Mesh> m_Mesh;
    bool m_OwnMesh = false;
};

}  // namespace engine
