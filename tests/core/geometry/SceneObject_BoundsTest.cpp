/*
 * Checks the boxes computed around a model's meshes and colliders, in a chosen space and with or
 * without inactive parts. The fixture creates a root object and a shared unit cube mesh; `AddCube`
 * hangs parts under the root, and each test asks for the bounds of chosen components or of the
 * whole root.
 */
#include "core/geometry/SceneObject_Bounds.h"

#include <glm/gtc/matrix_transform.hpp>

#include "core/CoreTest.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace {

namespace SB = game::SceneObject_Bounds;

/// A model of unit cubes at chosen places under one root.
class SceneObjectBoundsTest : public test::CoreTest {
protected:
    engine::MeshFilter* AddCube(std::string_view name, const glm::vec3& position, bool withMesh = true) {
        engine::Ref<engine::SceneObject> part = engine::SceneObject::Create(name, m_Root);
        part->GetTransform().SetPosition(position);
        auto* filter = part->AddComponent<engine::MeshFilter>().Get();
        // Without a mesh the filter still exists, which is the case that `MeshBounds` must report
        // and skip.
        if (withMesh) filter->SetSharedMesh(m_Cube);
        part->AddComponent<engine::MeshRenderer>();
        return filter;
    }

    engine::Ref<engine::SceneObject> m_Root = engine::SceneObject::Create("Model");
    std::shared_ptr<engine::Mesh> m_Cube = [] {
        auto mesh = std::make_shared<engine::Mesh>();
        // Two opposite corners are enough to give the mesh unit bounds; nothing here draws it.
        mesh->SetVertices({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}});
        return mesh;
    }();
};

// A spans x from -0.5 to 0.5 and B from 3.5 to 4.5, giving width 5 around 2, and the matrix lifts
// the result by 10. If the part at (9, 9, 9) were counted, it would stretch the box.
TEST_F(SceneObjectBoundsTest, MeshBoundsInAChosenSpaceSkipsMissingMeshes) {
    engine::MeshFilter* const filters[] = {AddCube("A", {0, 0, 0}), AddCube("B", {4, 0, 0}),
                                           AddCube("Empty", {9, 9, 9}, false)};
    const engine::Bounds box = SB::MeshBounds(filters, glm::translate(glm::mat4(1), glm::vec3(0, 10, 0)));
    EXPECT_EQ(box.Center(), glm::vec3(2, 10, 0));
    EXPECT_EQ(box.Size(), glm::vec3(5, 1, 1));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Mesh Filter:Empty has missing mesh on sceneobject:Empty"));
}

TEST_F(SceneObjectBoundsTest, BoundsOfTheRenderersWithOrWithoutInactiveParts) {
    AddCube("A", {0, 0, 0});
    // When counted, this part extends y from -0.5 to 6.5: height 7 around 3. When inactive parts
    // are left out, only the cube at the origin remains.
    AddCube("Far", {0, 6, 0})->GetSceneObject().SetActive(false);
    const engine::Bounds active = SB::Bounds(*m_Root, game::EncapsulateFlags::MeshFilters, false);
    EXPECT_EQ(active.Size(), glm::vec3(1));
    const engine::Bounds all = SB::Bounds(*m_Root, game::EncapsulateFlags::MeshFilters, true);
    EXPECT_EQ(all.Center(), glm::vec3(0, 3, 0));
    EXPECT_EQ(all.Size(), glm::vec3(1, 7, 1));
    // The model has no colliders, so the result is an empty box at the origin, not an error.
    const engine::Bounds nothing = SB::Bounds(*m_Root, game::EncapsulateFlags::Colliders, true);
    EXPECT_EQ(nothing.Size(), glm::vec3(0));
    EXPECT_EQ(nothing.Center(), glm::vec3(0));
}

TEST_F(SceneObjectBoundsTest, CollidersByTheirOwnBoxes) {
    engine::Ref<engine::SceneObject> crate = engine::SceneObject::Create("Crate", m_Root);
    crate->GetTransform().SetPosition({5, 0, 0});
    auto box = crate->AddComponent<engine::BoxCollider>();
    // The collider's own centre is added to the object's position, so the box sits at (5, 1, 0).
    box->SetCenter({0, 1, 0});
    box->SetSize({2, 2, 2});
    engine::BoxCollider* const colliders[] = {box.Get()};
    const engine::Bounds around = SB::ColliderBounds(colliders, glm::mat4(1));
    EXPECT_EQ(around.Center(), glm::vec3(5, 1, 0));
    EXPECT_EQ(around.Size(), glm::vec3(2));

    engine::Ref<engine::SceneObject> ball = engine::SceneObject::Create("Ball", m_Root);
    ball->GetTransform().SetPosition({-5, 0, 0});
    ball->AddComponent<engine::SphereCollider>();
    AddCube("Mesh", {0, 0, 0});
    // The flags combine. The crate covers x 4 to 6, y 0 to 2 and z -1 to 1, and sets the whole
    // maximum and the low z. The ball, with its default radius of 0.5 at x = -5, sets the low x of
    // -5.5. The mesh lies inside those limits.
    const engine::Bounds both =
        SB::Bounds(*m_Root, game::EncapsulateFlags::MeshFilters | game::EncapsulateFlags::Colliders, false);
    EXPECT_EQ(both.Min(), glm::vec3(-5.5f, -0.5f, -1));
    EXPECT_EQ(both.Max(), glm::vec3(6, 2, 1));
}

}  // namespace
