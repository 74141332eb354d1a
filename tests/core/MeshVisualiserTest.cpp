/*
 * Builds previews from small scene trees and checks which models are collected and what reaches
 * the draw list. Each test makes a tree with MeshObject, hands its root to BuildSceneObject with
 * the root's world-to-local matrix, then reads the models or draws them and steps the world.
 * DestroyMeshes comes last and has to empty the preview without touching the tree it was built
 * from.
 */
#include "core/preview/MeshVisualiser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Gizmos.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTestScene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "spline/props/ProxyTemplate.h"
#include "support/TestWorld.h"

namespace {

// Makes a child with a filter and a renderer, the pair a drawable object needs. A null mesh is
// allowed and leaves the filter empty, which the first test uses to provoke the warning.
engine::Ref<engine::SceneObject> MeshObject(std::string_view name, engine::Ref<engine::SceneObject> parent,
                                            std::shared_ptr<engine::Mesh> mesh) {
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create(name, parent);
    object->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    object->AddComponent<engine::MeshRenderer>();
    return object;
}

TEST(MeshVisualiser, CollectsEnabledMeshesAndPlaceholdersRelativeToTheRoot) {
    test::TestWorld world;
    auto mesh = std::make_shared<engine::Mesh>();
    // This tree stands outside the root, so its mesh can only enter the preview through the proxy
    // that names it as template.
    engine::Ref<engine::SceneObject> stoodFor = engine::SceneObject::Create("Crate");
    MeshObject("Body", stoodFor, mesh);

    engine::Ref<engine::SceneObject> root = engine::SceneObject::Create("Root");
    // The root is moved off the origin so that a matrix left in world space would show: the x
    // checked below would be 10 instead of 0.
    root->GetTransform().SetPosition(engine::Vector3(10, 0, 0));
    MeshObject("Shown", root, mesh)->GetTransform().SetLocalPosition(engine::Vector3(0, 0, 2));
    // Has a mesh but a disabled renderer, so it must add no model; with "Empty" adding none
    // either, two of the four children remain.
    MeshObject("Off", root, mesh)->FindComponent<engine::MeshRenderer>()->SetEnabled(false);
    MeshObject("Empty", root, nullptr);
    engine::Ref<engine::SceneObject> proxy = engine::SceneObject::Create("Proxy", root);
    proxy->GetTransform().SetLocalPosition(engine::Vector3(0, 0, 5));
    proxy->AddComponent<game::ProxyTemplate>()->m_Template = stoodFor;

    game::MeshVisualiser preview;
    preview.BuildSceneObject(*root, root->GetTransform().GetWorldToLocal());
    ASSERT_EQ(preview.models.size(), 2u);
    // Column 3 of a glm matrix is its translation. Model 0 is "Shown" at z 2, and model 1 is the
    // proxy's "Body" at z 5, so the order follows the children.
    EXPECT_NEAR(preview.models[0].matrix[3].z, 2, 1e-5);
    EXPECT_NEAR(preview.models[0].matrix[3].x, 0, 1e-5);
    EXPECT_NEAR(preview.models[1].matrix[3].z, 5, 1e-5);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning,
                                     "[TrackBuilder] Mesh Filter is missing mesh in ProxyTemplate's template:Empty"));

    preview.DestroyMeshes();
    EXPECT_TRUE(preview.models.empty());
}

TEST(MeshVisualiser, DrawsEverySubmeshForEachCameraAndKeepsTheTemplatesMeshes) {
    test::TestWorld world = test::MakeDrawingWorld();
    // Three submeshes, two materials: the third draws with the default material.
    std::shared_ptr<engine::Mesh> mesh = test::MakeCube();
    std::vector<uint32_t> all = mesh->GetSubMeshes()[0].indices;
    // Cuts the cube's index list into its first 12 indices, the next 12 and the rest, so that one
    // mesh yields three draw items.
    mesh->SetSubMeshes(
        {{{all.begin(), all.begin() + 12}}, {{all.begin() + 12, all.begin() + 24}}, {{all.begin() + 24, all.end()}}});
    auto red = std::make_shared<engine::Material>();
    auto blue = std::make_shared<engine::Material>();
    engine::Ref<engine::SceneObject> root = engine::SceneObject::Create("Template");
    MeshObject("Body", root, mesh)->FindComponent<engine::MeshRenderer>()->SetSharedMaterials({red, blue});
    // With the template switched off its own renderer draws nothing, so the three items counted
    // below come from the preview alone.
    root->SetActive(false);

    game::MeshVisualiser preview;
    preview.BuildSceneObject(*root, root->GetTransform().GetWorldToLocal());
    test::MakeCamera({0, 0, 0});
    preview.DrawMeshes(glm::translate(engine::Matrix4(1), engine::Vector3(0, 0, 10)));
    world.Step();

    const engine::DrawList& list = world->GetSystem<engine::RenderSystem>()->GetDrawLists().at(0);
    ASSERT_EQ(list.ItemCount(), 3u);
    std::vector<const engine::Material*> materials;
    for (size_t i = 0; i < list.ItemCount(); ++i) {
        // "Body" and its root both sit at the origin, so the model matrix is exactly the
        // translation passed to DrawMeshes.
        EXPECT_EQ(glm::vec3(list.Sorted(i).model[3]), glm::vec3(0, 0, 10));
        materials.push_back(list.Sorted(i).material);
    }
    EXPECT_NE(std::find(materials.begin(), materials.end(), red.get()), materials.end());
    EXPECT_NE(std::find(materials.begin(), materials.end(), blue.get()), materials.end());
    // No DrawMeshes call precedes this step, so the list must come out empty.
    world.Step();
    EXPECT_EQ(world->GetSystem<engine::RenderSystem>()->GetDrawLists().at(0).ItemCount(), 0u)
        << "a preview is drawn for one frame";

    preview.DestroyMeshes();
    EXPECT_TRUE(preview.models.empty());
    // The preview shares the template's mesh, so clearing the models must leave both the filter's
    // mesh and its three submeshes in place.
    EXPECT_EQ(root->Find("Body")->FindComponent<engine::MeshFilter>()->GetSharedMesh(), mesh);
    EXPECT_EQ(mesh->GetSubMeshCount(), 3u);
}

}  // namespace
