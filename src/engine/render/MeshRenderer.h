#pragma once
#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

/// Draws the mesh of the MeshFilter on its object.
class MeshRenderer final : public Renderer {
    DESCRIBED(MeshRenderer);

public:
    const Mesh* GetDrawMesh() const override;

private:
    friend class MeshFilter;

    // Found on first use, forgotten when that filter is destroyed; a plain pointer keeps the draw list's loop cheap.
    mutable MeshFilter* m_Filter = nullptr;
};

}  // namespace engine
