/*
 * Builds the pieces of a drawing test: a world with its systems on, a coloured cube mesh, and
 * scene objects that carry a renderer or a camera. The world has to come first, since the object
 * makers create their scene objects without naming a world. One cube can serve several renderers,
 * as it is set as a shared mesh. The object makers return plain references, and the objects live
 * on in the world after the local Ref is gone.
 */
#pragma once
// Small scenes for the drawing tests: a cube mesh, renderers and cameras placed in one line each.
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/TestWorld.h"

namespace test {

/// A world with the engine's systems, the drawing among them.
inline TestWorld MakeDrawingWorld() {
    TestWorld::Options options;
    options.withSystems = true;
    return TestWorld(options);
}

/// A unit cube around its centre, 12 triangles, faces wound counter-clockwise from outside.
inline std::shared_ptr<engine::Mesh> MakeCube(const glm::vec4& color = glm::vec4(1)) {
    std::vector<glm::vec3> vertices, normals;
    std::vector<uint32_t> indices;
    for (int axis = 0; axis < 3; ++axis) {
        for (int sign = -1; sign <= 1; sign += 2) {
            glm::vec3 n(0);
            n[axis] = static_cast<float>(sign);
            glm::vec3 u(0), v(0);
            u[(axis + 1) % 3] = 1;
            v[(axis + 2) % 3] = 1;
            // Unswapped, u cross v is the positive axis, as y cross z gives x. That points against
            // n on the negative sides, and the swap turns it against n on the positive ones too,
            // so both wind alike.
            if (sign > 0) std::swap(u, v);
            const auto base = static_cast<uint32_t>(vertices.size());
            for (glm::vec2 c : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
                // Offsets are halved, so the cube spans -0.5 to 0.5: for axis 0 and sign -1 the
                // first corner is (-0.5, -0.5, -0.5). Faces share no vertices, which makes 24,
                // because a corner needs a different normal on each of its three faces.
                vertices.push_back((n + u * c.x + v * c.y) * 0.5f);
                normals.push_back(n);
            }
            for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
        }
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetColors(std::vector<glm::vec4>(vertices.size(), color));
    mesh->SetTriangles(indices);
    return mesh;
}

inline engine::MeshRenderer& MakeRenderer(const glm::vec3& position, std::shared_ptr<engine::Mesh> mesh,
                                          std::shared_ptr<engine::Material> material, const char* name = "Box") {
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create(name);
    object->GetTransform().SetPosition(position);
    object->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    engine::MeshRenderer& renderer = *object->AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterial(std::move(material));
    return renderer;
}

/// Looking along +z from `position`, clearing to a solid colour.
inline engine::Camera& MakeCamera(const glm::vec3& position, const char* name = "Camera") {
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create(name);
    object->GetTransform().SetPosition(position);
    engine::Camera& camera = *object->AddComponent<engine::Camera>();
    camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
    return camera;
}

}  // namespace test
