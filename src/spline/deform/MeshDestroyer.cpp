#include "spline/deform/MeshDestroyer.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/SceneObject.h"

namespace game {

DESCRIBE(MeshDestroyer, engine::Component) {}

void MeshDestroyer::OnDestroyed() {
    // The filter on the same object holds the mesh too; both let go, and the last holder frees it.
    if (engine::MeshFilter* filter = GetSceneObject().FindComponent<engine::MeshFilter>()) {
        if (filter->GetSharedMesh() == meshToDestroy) filter->SetSharedMesh(nullptr);
    }
    meshToDestroy.reset();
}

}  // namespace game
