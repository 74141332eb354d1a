#include "core/preview/MeshVisualiser.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Gizmos.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "spline/props/ProxyTemplate.h"
#include "support/TestWorld.h"

namespace {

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
    engine::Ref<engine::SceneObject> stoodFor = engine::SceneObject::Create("Crate");
    MeshObject("Body", stoodFor, mesh);

    engine::Ref<engine::SceneObject> root = engine::SceneObject::Create("Root");
    root->GetTransform().SetPosition(engine::Vector3(10, 0, 0));
    MeshObject("Shown", root, mesh)->GetTransform().SetLocalPosition(engine::Vector3(0, 0, 2));
    MeshObject("Off", root, mesh)->FindComponent<engine::MeshRenderer>()->SetEnabled(false);
    MeshObject("Empty", root, nullptr);
    engine::Ref<engine::SceneObject> proxy = engine::SceneObject::Create("Proxy", root);
    proxy->GetTransform().SetLocalPosition(engine::Vector3(0, 0, 5));
    proxy->AddComponent<game::ProxyTemplate>()->m_Template = stoodFor;

    game::MeshVisualiser preview;
    preview.BuildSceneObject(*root, root->GetTransform().GetWorldToLocal());
    ASSERT_EQ(preview.models.size(), 2u);
    EXPECT_NEAR(preview.models[0].matrix[3].z, 2, 1e-5);
    EXPECT_NEAR(preview.models[0].matrix[3].x, 0, 1e-5);
    EXPECT_NEAR(preview.models[1].matrix[3].z, 5, 1e-5);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning, "has no mesh"));

    preview.DestroyMeshes();
    EXPECT_TRUE(preview.models.empty());
}

}  // namespace
